/*
 * Builds survey records whose right answer is known and runs the engine on them. Points go in
 * first: each fills the truth, its orientation and a station record, the free ones displaced, and
 * all three are addressed by the station number less one. Observe then computes from the truth
 * alone, and the records collect in a private list that is copied between two blank elements
 * before a run. Afterwards the station records can be measured against the truth in a local
 * horizon. Band and Grid drive the same steps from fixed seeds.
 */
#include "adjustengine/testing/TestNetwork.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

#include <proj.h>

#include "adjustengine/Move3.h"

namespace adjustengine::testing {

struct TestNetwork::Proj {
  PJ_CONTEXT* context = proj_context_create();
  PJ* cart = nullptr;
  // The conversion was created in this context, so it is destroyed before it.
  ~Proj() {
    proj_destroy(cart);
    proj_context_destroy(context);
  }
};

TestNetwork::TestNetwork(int dimension, const std::filesystem::path& workDirectory)
    : workDirectory_(workDirectory), proj_(std::make_unique<Proj>()) {
  std::ostringstream definition;
  // The default six digits would write the axis as 6.37814e+06 and the inverse flattening as
  // 298.257; seventeen carry a double through text unchanged.
  definition.precision(17);
  definition << "+proj=cart +a=" << kSemiMajorAxis << " +rf=" << kInverseFlattening;
  proj_->cart = proj_create(proj_->context, definition.str().c_str());
  if (proj_->cart == nullptr) throw std::runtime_error("PROJ cart unavailable");
  settings.Set(_SETTINGS::NetworkName, "Survey Network");
  settings.Set(_SETTINGS::WorkDirectory, workDirectory.string());
  settings.Set(_SETTINGS::LogFileName, "AdjLog.txt");
  settings.Set(_SETTINGS::ErrorFileName, "AdjErr.txt");
  settings.Set(_SETTINGS::VarianceFileName, "AdjVar.txt");
  settings.Set(_SETTINGS::Dimension, int32_t(dimension));
  settings.Set(_SETTINGS::WTestLevel, 0.0005);
  settings.Set(_SETTINGS::VarianceTestLevel, 0.007);
  settings.Set(_SETTINGS::SemiMajorAxis, kSemiMajorAxis);
  settings.Set(_SETTINGS::InverseFlattening, kInverseFlattening);
}

// Defaulted here, where Proj is complete: unique_ptr needs the full type to destroy it.
TestNetwork::TestNetwork(TestNetwork&&) noexcept = default;
TestNetwork::~TestNetwork() = default;

// PROJ takes longitude first, the reverse of this class's order, with the angles in radians;
// GeodeticOf swaps them back.
Eigen::Vector3d TestNetwork::Geocentric(double latitude, double longitude, double height) const {
  PJ_COORD c = proj_trans(proj_->cart, PJ_FWD, proj_coord(longitude, latitude, height, 0));
  return {c.xyz.x, c.xyz.y, c.xyz.z};
}

Eigen::Vector3d TestNetwork::GeodeticOf(const Eigen::Vector3d& x) const {
  PJ_COORD c = proj_trans(proj_->cart, PJ_INV, proj_coord(x.x(), x.y(), x.z(), 0));
  return {c.lpz.phi, c.lpz.lam, c.lpz.z};
}

// Rows are the east, north and up unit vectors, so the matrix turns a geocentric difference into
// local components and its transpose turns them back. At latitude and longitude 0, east is (0, 1,
// 0) and up is (1, 0, 0).
Eigen::Matrix3d TestNetwork::Horizon(double phi, double lambda) {
  Eigen::Matrix3d r;
  r << -std::sin(lambda), std::cos(lambda), 0,                                              //
      -std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi),  //
      std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi);
  return r;
}

int TestNetwork::AddPoint(const std::string& name, double latitude, double longitude, double height,
                          Hold hold) {
  truth.emplace_back(latitude, longitude, height);
  orientation.push_back(0.3 * double(truth.size()));
  _STATION record;
  record.Set(_STATION::Name, name);
  record.Set(_STATION::Fixed62, int32_t(18));
  record.Set(_STATION::ValueFlags, int32_t(7));
  record.Set(_STATION::StationKind, _STATION::kSetupPoint);
  // Indexed by Hold, so the order must follow the enum; the leading 0 stands for None, which takes
  // the free branch below and is not looked up.
  static constexpr int32_t codes[] = {0, _STATION::kHoldPosition, _STATION::kHoldHeight,
                                      _STATION::kHoldPositionAndHeight};
  if (hold == Hold::None) {
    record.Set(_STATION::Status, _STATION::kFree);
    // In 2-D the heights are given, so they stay true there.
    double up = settings.Get(_SETTINGS::Dimension) == 2 ? 0.0 : 0.5;
    // The shift is laid out in the point's own horizon and goes through geocentric coordinates, so
    // it is in metres on the ground at any latitude rather than a fixed angle.
    Eigen::Vector3d moved =
        GeodeticOf(Geocentric(latitude, longitude, height) +
                   Horizon(latitude, longitude).transpose() * Eigen::Vector3d(1.0, 1.0, up));
    record.Set(_STATION::Latitude, moved.x());
    record.Set(_STATION::Longitude, moved.y());
    record.Set(_STATION::Height, moved.z());
  } else {
    record.Set(_STATION::Status, _STATION::kControl);
    record.Set(_STATION::HeldComponents, codes[int(hold)]);
    record.Set(_STATION::Latitude, latitude);
    record.Set(_STATION::Longitude, longitude);
    record.Set(_STATION::Height, height);
  }
  stations.push_back(record);
  return int(stations.size());
}

// Only the latitude and longitude of the constructed point are kept. The origin must already exist
// and counts as being at height 0 whatever its own height. At 900 m the drop is about 6 cm.
int TestNetwork::AddPlanePoint(const std::string& name, int origin, double east, double north,
                               Hold hold) {
  const Eigen::Vector3d& o = truth[origin - 1];
  // Down by the curvature so that the point lands near height 0 before it is set there.
  double drop = -(east * east + north * north) / (2 * kSemiMajorAxis);
  Eigen::Vector3d p =
      GeodeticOf(Geocentric(o.x(), o.y(), 0) +
                 Horizon(o.x(), o.y()).transpose() * Eigen::Vector3d(east, north, drop));
  return AddPoint(name, p.x(), p.y(), 0, hold);
}

_OBSERVATION& TestNetwork::Observe(int from, int to, std::vector<int> components,
                                   double instrumentHeight, double rodHeight) {
  const Eigen::Vector3d& f = truth[from - 1];
  const Eigen::Vector3d& t = truth[to - 1];
  Eigen::Matrix3d rf = Horizon(f.x(), f.y()), rt = Horizon(t.x(), t.y());
  // Sight line from instrument to target in the horizon of `from`. Each height is raised along its
  // own station's vertical, since the two verticals are not parallel.
  Eigen::Vector3d e =
      rf * ((Geocentric(t.x(), t.y(), t.z()) + rodHeight * rt.row(2).transpose()) -
            (Geocentric(f.x(), f.y(), f.z()) + instrumentHeight * rf.row(2).transpose()));
  // In the order of the component numbers. The azimuth atan2(east, north) grows from north through
  // east; the zenith angle by atan2 is π/2 for a level sight and stays well defined for a vertical
  // one.
  double values[3] = {
      std::fmod(std::atan2(e.x(), e.y()) - orientation[from - 1] + 4 * std::numbers::pi,
                2 * std::numbers::pi),
      e.norm(), std::atan2(std::hypot(e.x(), e.y()), e.z())};
  std::array<double, 3> given{NAN, NAN, NAN};
  for (int c : components) given[c] = values[c];
  return AddRecord(from, to, given, instrumentHeight, rodHeight);
}

_OBSERVATION& TestNetwork::AddRecord(int from, int to, const std::array<double, 3>& values,
                                     double instrumentHeight, double rodHeight) {
  _OBSERVATION record;
  const Field<int16_t> missing[3] = {_OBSERVATION::HzMissing, _OBSERVATION::DistanceMissing,
                                     _OBSERVATION::ZenithMissing};
  const Field<double> fields[3] = {_OBSERVATION::HzAngle, _OBSERVATION::SlopeDistance,
                                   _OBSERVATION::ZenithAngle};
  // The field lists and `values` share one order, so c picks the matching three. A NaN ends here:
  // the record gets flag 1 and the value 0 in its place.
  for (int c = 0; c < 3; ++c) {
    record.Set(_OBSERVATION::Types[c], int16_t(c + 1));
    bool given = !std::isnan(values[c]);
    record.Set(missing[c], int16_t(given ? 0 : 1));
    record.Set(fields[c], given ? values[c] : 0.0);
  }
  record.Set(_OBSERVATION::FromStation, int32_t(from));
  record.Set(_OBSERVATION::ToStation, int32_t(to));
  record.Set(_OBSERVATION::InstrumentHeight, instrumentHeight);
  record.Set(_OBSERVATION::RodHeight, rodHeight);
  records_.push_back(record);
  return records_.back();
}

// Observation k lands at index k. The vector is rebuilt from records_, so edits made to
// `observations` before Run are lost; make them through Record.
void TestNetwork::BuildObservations() {
  observations.assign(1, _OBSERVATION{});
  observations.insert(observations.end(), records_.begin(), records_.end());
  observations.emplace_back();
}

int TestNetwork::Run(const std::function<void()>& afterObservations) {
  BuildObservations();
  int failed = 0;
  if (Move3::Initialize(settings) != 1) {
    failed = 1;
  } else if (Move3::SetStations(stations.data(), int32_t(stations.size())) != 1) {
    // The count leaves out the two blank elements at the ends.
    failed = 2;
  } else if (Move3::SetObservations(observations.data(), int32_t(records_.size())) != 1) {
    failed = 3;
  } else {
    if (afterObservations) afterObservations();
    if (Move3::COGO(0) != 1) {
      failed = 4;
    } else if (Move3::Adjust(statistics, 0) != 1) {
      failed = 5;
    }
  }
  Move3::Release();
  return failed;
}

// The recorded latitude and longitude are placed at the true height, so a height error cannot leak
// into east and north; up is then the plain height difference. A free 3-D point fresh from
// AddPoint gives about (1, 1, 0.5).
Eigen::Vector3d TestNetwork::RecordError(int station) const {
  const _STATION& record = stations[station - 1];
  const Eigen::Vector3d& t = truth[station - 1];
  Eigen::Vector3d d = Horizon(t.x(), t.y()) * (Geocentric(record.Get(_STATION::Latitude),
                                                          record.Get(_STATION::Longitude), t.z()) -
                                               Geocentric(t.x(), t.y(), t.z()));
  d.z() = record.Get(_STATION::Height) - t.z();
  return d;
}

// Unlike RecordError, this uses the record's own height and measures from the origin station; the
// up component is dropped.
Eigen::Vector2d TestNetwork::PlaneOf(int station, int origin) const {
  const _STATION& record = stations[station - 1];
  const Eigen::Vector3d& o = truth[origin - 1];
  Eigen::Vector3d d = Horizon(o.x(), o.y()) *
                      (Geocentric(record.Get(_STATION::Latitude), record.Get(_STATION::Longitude),
                                  record.Get(_STATION::Height)) -
                       Geocentric(o.x(), o.y(), o.z()));
  return d.head<2>();
}

// A stream that failed to open delivers no characters, so a missing file and an empty one both
// give "".
std::string TestNetwork::WorkFile(const std::string& name) const {
  std::ifstream file(workDirectory_ / name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TestNetwork TestNetwork::Band(int points, const std::filesystem::path& directory) {
  constexpr int kWidth = 10;
  constexpr double kSpacing = 100, kDegree = std::numbers::pi / 180;
  TestNetwork n(3, directory);
  // Whole rows only: 105 points give 10 rows, hence 100 points.
  int rows = points / kWidth;
  // One seeded generator serves heights and noise, so an added, removed or reordered draw changes
  // the values after it.
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> relief(0, 30);
  int origin = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      bool corner = (row == 0 || row == rows - 1) && (column == 0 || column == kWidth - 1);
      auto hold = corner ? TestNetwork::Hold::PositionAndHeight : TestNetwork::Hold::None;
      std::string name = "P" + std::to_string(row * kWidth + column + 1);
      if (origin == 0) {
        origin = n.AddPoint(name, 50 * kDegree, 10 * kDegree, 200, hold);
        continue;
      }
      n.AddPlanePoint(name, origin, column * kSpacing, row * kSpacing, hold);
      // AddPlanePoint worked at height 0, so truth and record are both set again; the free points
      // keep their 0.5 m error.
      n.truth.back().z() = 200 + relief(random);
      n.stations.back().Set(_STATION::Height, n.truth.back().z() + (corner ? 0.0 : 0.5));
    }
  }
  std::normal_distribution<double> noise(0, 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      int from = row * kWidth + column + 1;
      std::vector<int> targets;
      // Numbers follow the row-by-row order in which the points were added. With four rows or
      // more, station 24 (row 2, column 3) observes 25, then 33, 34 and 35 in the next row, then
      // 14 behind it.
      if (column + 1 < kWidth) targets.push_back(from + 1);
      if (row + 1 < rows) {
        for (int c = std::max(0, column - 1); c <= std::min(kWidth - 1, column + 1); ++c) {
          targets.push_back((row + 1) * kWidth + c + 1);
        }
      }
      if (row > 0) targets.push_back(from - kWidth);
      if (from == 1) targets.push_back(kWidth);  // the row's other held corner orients the start
      for (int to : targets) {
        _OBSERVATION& o = n.Observe(from, to, {0, 1, 2}, 1.5, 1.8);
        // The σ stored below are those that scale the noise here; change each pair together. The
        // reference `o` holds only until the next Observe.
        o.Set(_OBSERVATION::HzAngle, o.Get(_OBSERVATION::HzAngle) + 1.5e-5 * noise(random));
        o.Set(_OBSERVATION::SlopeDistance,
              o.Get(_OBSERVATION::SlopeDistance) + 0.002 * noise(random));
        o.Set(_OBSERVATION::ZenithAngle, o.Get(_OBSERVATION::ZenithAngle) + 2e-5 * noise(random));
        o.Set(_OBSERVATION::PolarSigma3, 1.5e-5);
        o.Set(_OBSERVATION::PolarSigma7, 0.002);
        o.Set(_OBSERVATION::PolarSigma5, 2e-5);
      }
    }
  }
  n.BuildObservations();
  return n;
}

TestNetwork TestNetwork::Grid(int points, const std::filesystem::path& directory) {
  constexpr double kSpacing = 100, kDegree = std::numbers::pi / 180;
  TestNetwork n(2, directory);
  // Rounded to the nearest square: 1000 points give a side of 32 and so 1024 points.
  const int side = int(std::lround(std::sqrt(double(points))));
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> relief(0, 30);
  int origin = 0;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      bool corner = (row == 0 || row == side - 1) && (column == 0 || column == side - 1);
      auto hold = corner ? TestNetwork::Hold::Position : TestNetwork::Hold::None;
      std::string name = "G" + std::to_string(row * side + column + 1);
      if (origin == 0) {
        origin = n.AddPoint(name, 50 * kDegree, 10 * kDegree, 200, hold);
        continue;
      }
      n.AddPlanePoint(name, origin, column * kSpacing, row * kSpacing, hold);
      n.truth.back().z() = 200 + relief(random);
      n.stations.back().Set(_STATION::Height, n.truth.back().z());  // 2-D: heights are given
    }
  }
  std::normal_distribution<double> noise(0, 1);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      int from = row * side + column + 1;
      std::vector<int> targets;
      // With a side of 32, station 34 observes 33, 35, 2 and 66; stations on the edge have fewer
      // neighbours.
      if (column > 0) targets.push_back(from - 1);
      if (column + 1 < side) targets.push_back(from + 1);
      if (row > 0) targets.push_back(from - side);
      if (row + 1 < side) targets.push_back(from + side);
      if (from == 1) targets.push_back(side);  // the row's other held corner orients the start
      for (int to : targets) {
        // The zenith angle only reduces the distance to the horizontal in 2-D.
        _OBSERVATION& o = n.Observe(from, to, {0, 1, 2}, 1.5, 1.8);
        o.Set(_OBSERVATION::HzAngle, o.Get(_OBSERVATION::HzAngle) + 1.5e-5 * noise(random));
        o.Set(_OBSERVATION::SlopeDistance,
              o.Get(_OBSERVATION::SlopeDistance) + 0.002 * noise(random));
        // The zenith angle stays exact here, unlike in Band, and gets no PolarSigma5.
        o.Set(_OBSERVATION::PolarSigma3, 1.5e-5);
        o.Set(_OBSERVATION::PolarSigma7, 0.002);
      }
    }
  }
  // Copies the records, so it must follow the last Observe.
  n.BuildObservations();
  return n;
}

}  // namespace adjustengine::testing
