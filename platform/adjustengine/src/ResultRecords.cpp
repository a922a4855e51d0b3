/*
 * Carries a finished adjustment and its quality report out to the caller, as station, observation
 * and statistics records and as two plain texts. The coordinates, residuals and test values come
 * from the same two objects in both forms, so records and texts agree. One predicate decides which
 * stations count as determined, and one helper converts the residuals to radians and metres.
 * Arrays and network lists run in the same order, while the record numbers shown to the user count
 * from 1.
 */
#include "ResultRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace adjustengine {
namespace {

// True as soon as one coordinate group the network's dimension uses is free. A station with held
// position and free height is determined in a 3-D network, but not in a 2-D one.
bool Determined(const Network& network, const StationInput& station) {
  return (network.HasPositions() && !station.positionHeld) ||
         (network.HasHeights() && !station.heightHeld);
}

// Residuals by record and component, in radians and metres.
std::vector<std::array<double, 3>> RecordResiduals(const Network& network,
                                                   const NetworkAdjustment& adjustment) {
  // A component without an equation keeps 0, which the output does not distinguish from a residual
  // of zero.
  std::vector<std::array<double, 3>> residuals(network.observations.size(), {0.0, 0.0, 0.0});
  for (const Equation& eq : adjustment.Equations()) {
    // The misclosure is in the equation's unit; toComponent brings it to the component's, as it
    // does for the estimated errors.
    residuals[eq.record][eq.component] = eq.misclosure * eq.toComponent;
  }
  return residuals;
}

}  // namespace

// `stations` is indexed like network.stations, from 0. `element0` points at an element that is
// left untouched: observation k goes to element k + 1, so the array needs one element more than
// there are observations.
void WriteResults(const Network& network, const NetworkAdjustment& adjustment,
                  const QualityReport& report, _STATION* stations, _OBSERVATION* element0,
                  _STATISTICS& statistics) {
  const NetworkState& state = adjustment.State();
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const StationInput& input = network.stations[p];
    // The record of a fully held station is not written at all, not even its status.
    if (!Determined(network, input)) continue;
    _STATION& record = stations[p];
    record.Set(_STATION::Status, _STATION::kDetermined);
    // Position and height are written separately, so the held part of a partly held station keeps
    // the value the caller supplied.
    if (network.HasPositions() && !input.positionHeld) {
      record.Set(_STATION::Latitude, state.positions[p].latitude);
      record.Set(_STATION::Longitude, state.positions[p].longitude);
    }
    if (network.HasHeights() && !input.heightHeld) {
      record.Set(_STATION::Height, state.positions[p].height);
    }
    // The cofactors are stored unscaled beside M0; a variance is M0²·Q. With M0 = 1.5 and Qxx =
    // 4e-6 m² it is 9e-6 m², a σ of 3 mm. The matrix is symmetric, so six elements are enough.
    const Eigen::Matrix3d& q = report.PointCofactors(int(p));
    record.Set(_STATION::M0, report.SigmaZero());
    record.Set(_STATION::Qxx, q(0, 0));
    record.Set(_STATION::Qxy, q(0, 1));
    record.Set(_STATION::Qxz, q(0, 2));
    record.Set(_STATION::Qyy, q(1, 1));
    record.Set(_STATION::Qyz, q(1, 2));
    record.Set(_STATION::Qzz, q(2, 2));
  }

  auto residuals = RecordResiduals(network, adjustment);
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    _OBSERVATION& record = element0[k + 1];
    record.Clear();
    const QualityReport::RecordQuality& quality = report.Record(int(k));
    for (int c = 0; c < 3; ++c) {
      record.Set(_OBSERVATION::Residual[c], residuals[k][c]);
      // Stored as a whole percentage, 0.637 as 64. The clamp matters because rounding can leave a
      // redundancy number slightly below 0, and a negative result would wrap to a huge unsigned
      // value.
      record.Set(_OBSERVATION::Redundancy[c],
                 uint32_t(std::lround(100 * std::clamp(quality.redundancy[c], 0.0, 1.0))));
      record.Set(_OBSERVATION::WTest[c], float(quality.w[c]));
    }
    for (int i = 0; i < 4; ++i) record.Set(_OBSERVATION::RelativeEllipse[i], quality.ellipse[i]);
    record.Set(_OBSERVATION::TTest, quality.tTest);
  }

  statistics.Clear();
  int unknowns = adjustment.UnknownIndexes().count;
  int components = adjustment.ObservedComponents();
  int redundancy = components - unknowns;
  double squareSum = adjustment.WeightedSquareSum();
  // Same rule as in QualityReport, with 1 when there is no redundancy, so SigmaZero here equals
  // the M0 of the stations. A square sum of 24 over redundancy 16 gives 1.5 and a SigmaZero of
  // 1.2247.
  double varianceFactor = redundancy > 0 ? squareSum / redundancy : 1.0;
  statistics.Set(_STATISTICS::Unknowns, int32_t(unknowns));
  statistics.Set(_STATISTICS::ObservedComponents, int32_t(components));
  statistics.Set(_STATISTICS::Stations, int16_t(network.stations.size()));
  statistics.Set(_STATISTICS::ObservationRecords, int16_t(network.observations.size()));
  statistics.Set(_STATISTICS::WeightedSquareSum, squareSum);
  statistics.Set(_STATISTICS::VarianceFactor, varianceFactor);
  statistics.Set(_STATISTICS::SigmaZero, std::sqrt(varianceFactor));
  statistics.Set(_STATISTICS::LargestCorrection, adjustment.LargestCorrection());
  statistics.Set(_STATISTICS::RejectedDirections, int16_t(report.Rejected(1)));
  statistics.Set(_STATISTICS::RejectedDistances, int16_t(report.Rejected(2)));
  statistics.Set(_STATISTICS::RejectedZenithAngles, int16_t(report.Rejected(3)));
  statistics.Set(_STATISTICS::MeanRedundancy, report.MeanRedundancy());
  statistics.Set(_STATISTICS::CriticalW, report.CriticalW());
  statistics.Set(_STATISTICS::LargestW, report.LargestW());
  statistics.Set(_STATISTICS::CriticalVarianceFactor, report.CriticalVarianceFactor());
  // The lists hold at most nine entries, so the tenth place keeps what Clear left there and ends
  // the list for a reader; the clearing must therefore come before this.
  auto writeList = [&statistics](_STATISTICS::List list, const auto& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) statistics.SetEntry(list, i, entries[i]);
  };
  writeList(_STATISTICS::List::Observation, report.ObservationEntries());
  writeList(_STATISTICS::List::ShortPoint, report.ShortPointEntries());
  writeList(_STATISTICS::List::LongPoint, report.LongPointEntries());
}

std::string AdjustmentLogText(const Network& network, const NetworkAdjustment& adjustment,
                              const QualityReport& report) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  std::string text =
      fmt::format("Adjustment of {} stations and {} observations, dimension {}\n",
                  network.stations.size(), network.observations.size(), network.settings.dimension);
  for (const std::string& line : adjustment.Log()) text += line + "\n";
  int redundancy = adjustment.ObservedComponents() - adjustment.UnknownIndexes().count;
  text += fmt::format("Unknowns {}, observed components {}, redundancy {}, vTPv {:.6g}\n",
                      adjustment.UnknownIndexes().count, adjustment.ObservedComponents(),
                      redundancy, adjustment.WeightedSquareSum());
  text += "\nCoordinates (latitude and longitude in degrees, height in metres)\n";
  // Every station is listed, held ones with a mark, so the text shows the complete set of
  // coordinates. A name longer than 16 characters is not cut but shifts its row.
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const GeodeticPosition& position = adjustment.State().positions[p];
    text += fmt::format("{:<16} {:15.10f} {:15.10f} {:12.4f}{}\n", network.Name(p),
                        position.latitude * kDegrees, position.longitude * kDegrees,
                        position.height, Determined(network, network.stations[p]) ? "" : "  held");
  }
  text +=
      "\nResiduals (adjusted - observed; directions and zenith angles in radians, distances "
      "in metres)\n";
  auto residuals = RecordResiduals(network, adjustment);
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    const ObservationInput& o = network.observations[k];
    // The number k + 1 is the one the rejected observations below are listed under, so a rejection
    // can be traced to its residuals.
    text += fmt::format("{:5} {:<16} {:<16} {:12.3e} {:10.4f} {:12.3e}\n", k + 1,
                        network.Name(o.from), network.Name(o.to), residuals[k][kDirection],
                        residuals[k][kDistance], residuals[k][kZenith]);
  }
  text += fmt::format(
      "\nTests\nsigma0 {:.4f}, variance factor critical value {:.4f}, critical w {:.3f}, largest "
      "|w| {:.3f}, mean redundancy number {:.3f}\n",
      report.SigmaZero(), report.CriticalVarianceFactor(), report.CriticalW(), report.LargestW(),
      report.MeanRedundancy());
  // Indexed by the entry's kind, which is the component plus 1; the empty first string only fills
  // place 0.
  static const char* kTypes[] = {"", "direction", "distance", "zenith angle"};
  for (const auto& e : report.ObservationEntries()) {
    text += fmt::format("Rejected observation {} ({}): w {:.3f}, estimated error {:.6g}\n",
                        e.number, kTypes[e.kind], e.values[0], e.values[2]);
  }
  // Unlike the observation kinds these start at 0, in the order TestHeldPoints assigns: Northing,
  // Easting, height. The station number counts from 1 and is turned back into an index for the
  // name.
  static const char* kComponents[] = {"Northing", "Easting", "height"};
  for (const auto& e : report.ShortPointEntries()) {
    text +=
        fmt::format("Rejected {} of {}: w {:.3f}, estimated error {:.4f}\n", kComponents[e.kind],
                    network.Name(int(e.number) - 1), e.values[0], e.values[2]);
  }
  for (const auto& e : report.LongPointEntries()) {
    // Kind 3 marks a test over all three axes, kind 2 one over two. The ratio is T over its
    // critical value, so it is above 1 for every entry listed.
    text += fmt::format("Rejected {} of {}: T {:.3f}, ratio {:.3f}\n",
                        e.kind == 3 ? "position and height" : "position",
                        network.Name(int(e.number) - 1), e.values[0], e.values[1]);
  }
  return text;
}

// One row per determined station, in network order, with the same values WriteResults stores. M0
// is the same in every row, and the cofactors are not yet multiplied by its square.
std::string VarianceText(const Network& network, const QualityReport& report) {
  std::string text = "Point M0 Qxx Qxy Qxz Qyy Qyz Qzz (m², x east, y north, z up)\n";
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    if (!Determined(network, network.stations[p])) continue;
    const Eigen::Matrix3d& q = report.PointCofactors(int(p));
    text += fmt::format("{} {:.6f} {:.6e} {:.6e} {:.6e} {:.6e} {:.6e} {:.6e}\n", network.Name(p),
                        report.SigmaZero(), q(0, 0), q(0, 1), q(0, 2), q(1, 1), q(1, 2), q(2, 2));
  }
  return text;
}

}  // namespace adjustengine
