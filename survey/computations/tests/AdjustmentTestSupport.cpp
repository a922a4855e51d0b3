/*
 * Builds the survey data that the adjustment tests run on and keeps the engine's test state apart
 * between tests. Sights are computed from true positions on the ellipsoid, so an adjustment of
 * them should return those positions with residuals near zero. SetUp creates the container of
 * setups and a method bound to it. AddSetup then appends setups to that container, and Polar and
 * Grid append measurements to a setup, so the order of these calls is the order in the containers.
 * The last two methods search the engine calls recorded during a test.
 */
#include "AdjustmentTestSupport.h"

#include <array>
#include <cmath>
#include <numbers>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"

#include "survey/types/GridMeasurement.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Services.h"

namespace survey::testing {
namespace {

// These two describe the GRS 1980 ellipsoid, on which ETRS89 is based. They have to agree with the
// reference from Etrs89(), or the computed sights would no longer be exact for the engine.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1 / 298.257222101;

using Vector = std::array<double, 3>;

double Dot(const Vector& a, const Vector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The horizon's east, north and up axes at a position.
std::array<Vector, 3> Horizon(const Geodetic& p) {
  // At latitude 0 and longitude 0 the axes are east (0, 1, 0), north (0, 0, 1) and up (1, 0, 0).
  // Up follows the ellipsoid's normal, not the line from the earth's centre. All three have unit
  // length, so a dot product with one gives the length along it.
  const double phi = p.latitude * kDegree, lambda = p.longitude * kDegree;
  return {{{-std::sin(lambda), std::cos(lambda), 0},
           {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)},
           {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)}}};
}

// Earth-centred coordinates of the position raised by `above` along its normal.
Vector Geocentric(const Geodetic& p, double above) {
  // The squared eccentricity, about 0.0066944.
  const double e2 = kFlattening * (2 - kFlattening);
  const double phi = p.latitude * kDegree, lambda = p.longitude * kDegree;
  // The distance along the normal from the surface to the polar axis. It equals the semi-major
  // axis at the equator and grows towards the poles.
  const double n = kSemiMajorAxis / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  const double h = p.height + above;
  return {(n + h) * std::cos(phi) * std::cos(lambda), (n + h) * std::cos(phi) * std::sin(lambda),
          (n * (1 - e2) + h) * std::sin(phi)};
}

}  // namespace

// Angles are in radians and lengths in metres, while the positions are in degrees. The two raised
// points must not coincide, because the distance is a divisor.
Sight ExactSight(const Geodetic& from, const Geodetic& to, double instrumentHeight,
                 double rodHeight, double orientation) {
  // The sight runs from the instrument's axis to the top of the rod, so both ends are raised
  // before the difference is taken.
  const Vector a = Geocentric(from, instrumentHeight), b = Geocentric(to, rodHeight);
  const Vector d = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const auto axes = Horizon(from);
  const double east = Dot(axes[0], d), north = Dot(axes[1], d), up = Dot(axes[2], d);
  const double distance = std::sqrt(Dot(d, d));
  // The bearing counts clockwise from north, and the orientation is the bearing of the circle's
  // zero. A target due east with orientation 2.0 gives 1.5708 - 2.0 = -0.4292, which the loop
  // lifts to 5.8540.
  double hz = std::atan2(east, north) - orientation;
  while (hz < 0) hz += 2 * std::numbers::pi;
  // The vertical angle is counted from the zenith: 0 is straight up and pi / 2 is level.
  return {hz, std::acos(up / distance), distance};
}

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
com::ComPtr<ISpatialReference> Etrs89() {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IGeographicCoordinateSystem> system;
  // 4258 is the EPSG code of geographic ETRS89.
  EXPECT_EQ(factory->CreateGeographicCoordinateSystem(4258, system.ReleaseAndGetAddressOf()), S_OK);
  return system.As<ISpatialReference>();
}

void AdjustmentTest::BuildExactNetwork() {
  constexpr double kInstrument = 1.5, kRod = 1.2;
  const Geodetic truth[] = {{52.0, 5.0, 10.0},
                            {52.002, 5.003, 12.5},
                            {51.9985, 5.004, 8.0},
                            {52.001, 5.0015, 11.0},
                            {51.9995, 5.0025, 9.5}};
  const char* names[] = {"A", "B", "C", "N", "M"};
  auto etrs89 = Etrs89();
  // The container of setups is not emptied here, so a test calls this once.
  points_.clear();
  sights_.clear();
  for (int i = 0; i < 5; ++i) {
    const bool control = i < 3;
    // The new points N and M start with empty coordinates, and their true values are kept beside
    // them for comparison. Longitude is passed as easting and latitude as northing.
    points_.push_back({truth[i], control ? Coordinate(etrs89.Get(), truth[i].longitude,
                                                      truth[i].latitude, truth[i].height, names[i])
                                         : Coordinate(etrs89.Get(), com::Variant(), com::Variant(),
                                                      com::Variant(), names[i])});
  }
  // The order fixes the indices the tests use: sights 0 to 3 go from A to B, C, N and M, and
  // sights 4 to 6 from B to A, N and M. Both new points are seen from two stations.
  const struct {
    int from;
    std::vector<int> targets;
    double orientation;
  } kSetups[] = {{0, {1, 2, 3, 4}, 0.3}, {1, {0, 3, 4}, 1.1}};
  for (const auto& s : kSetups) {
    auto setup = AddSetup(points_[s.from].coordinate.Get(), 1, com::Variant(kInstrument));
    for (int t : s.targets) {
      const Sight sight =
          ExactSight(points_[s.from].truth, points_[t].truth, kInstrument, kRod, s.orientation);
      // Control points are sighted with role 1 and new points with role 4.
      sights_.push_back(Polar(setup.Get(), points_[t].coordinate.Get(), t < 3 ? 1 : 4, sight.hz,
                              sight.v, sight.distance, kRod));
    }
  }
  ASSERT_EQ(method_->SetDimension(3), S_OK);
}

void AdjustmentTest::SetUp() {
  SurveyDataTest::SetUp();
  // The setting lives outside the fixture, so it is saved here and put back in TearDown. Otherwise
  // later tests would be left with this fixture's folder.
  savedTempPath_ = win::GetServices().tempPath;
  win::GetServices().tempPath = temp_.Path();
  adjustengine::testing::Reset();
  // FindCall and CountCalls depend on this recording.
  adjustengine::testing::SetRecording(true);
  setups_ = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
  // Comes last, because the method is given the container made just above.
  MakeMethod();
}

void AdjustmentTest::TearDown() {
  adjustengine::testing::Reset();
  win::GetServices().tempPath = savedTempPath_;
  SurveyDataTest::TearDown();
}

// Replaces the current method with a new one over the same setups.
void AdjustmentTest::MakeMethod() {
  method_ = Make<IAdjustmentMethod>("ovraSurveyExt.AdjustmentMethod");
  ASSERT_TRUE(method_);
  ASSERT_EQ(method_->SetPointSetupContainer(setups_.Get()), S_OK);
}

com::ComPtr<ISurveyCoordinate> AdjustmentTest::Coordinate(ISpatialReference* reference,
                                                          const com::Variant& easting,
                                                          const com::Variant& northing,
                                                          const com::Variant& height,
                                                          const char* name) {
  auto c = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  if (reference) c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(reference);
  c->SetEasting(easting);
  c->SetNorthing(northing);
  c->SetHeight(height);
  if (name) c.As<ISurveyPointInfoEdit>()->SetPointName(name);
  return c;
}

// A missing instrumentHeight attaches no instrument at all, whereas an empty Variant attaches one
// whose height is empty. A null point leaves the setup without a coordinate.
com::ComPtr<IPointSetup> AdjustmentTest::AddSetup(ISurveyCoordinate* point, int32_t role,
                                                  std::optional<com::Variant> instrumentHeight) {
  auto setup = Make<IPointSetup>("ovraSurveyExt.PointSetup");
  if (point) setup->SetSetupCoordinate(point, role);
  if (instrumentHeight) {
    auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
    instrument->SetInstrumentHeight(*instrumentHeight);
    setup->SetInstrumentSetup(instrument.Get(), 0);
  }
  // Attached in every case, since Polar and Grid fetch the container from the setup and insert
  // into it.
  setup->SetMeasurementContainer(Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer").Get());
  // Index -1 appends.
  EXPECT_EQ(setups_->Insert(-1, setup.Get()), S_OK);
  return setup;
}

com::ComPtr<IPolarMeasurement> AdjustmentTest::Polar(IPointSetup* setup, ISurveyCoordinate* target,
                                                     int32_t targetRole, const com::Variant& hz,
                                                     const com::Variant& v,
                                                     const com::Variant& distance,
                                                     const com::Variant& rod) {
  auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  measurement->SetHzAngle(hz);
  measurement->SetVAngle(v);
  measurement->SetSlopeDistance(distance);
  measurement->SetRodHeight(rod);
  com::ComPtr<IMeasurementContainer> measurements;
  setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
  EXPECT_EQ(measurements->Insert(-1, measurement.Get(), 0, target, targetRole), S_OK);
  return measurement;
}

// The differences are fixed, so this suits tests that need a grid measurement to be present, not
// one that fits the network.
void AdjustmentTest::Grid(IPointSetup* setup, ISurveyCoordinate* target, int32_t targetRole) {
  auto measurement = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  measurement->SetDeltaEasting(10.0);
  measurement->SetDeltaNorthing(10.0);
  com::ComPtr<IMeasurementContainer> measurements;
  setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
  EXPECT_EQ(measurements->Insert(-1, measurement.Get(), 0, target, targetRole), S_OK);
}

// Gives the first call of that name, or null if there is none. The pointer refers to the engine's
// record, so use it before the engine is reset or records more.
const adjustengine::testing::Call* AdjustmentTest::FindCall(const std::string& name) {
  for (const auto& call : adjustengine::testing::Calls())
    if (call.name == name) return &call;
  return nullptr;
}

int AdjustmentTest::CountCalls(const std::string& name) {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& call : adjustengine::testing::Calls()) count += call.name == name;
  return count;
}

}  // namespace survey::testing
