// The provisional coordinates method made by ProgID as a host makes it: what it hands the
// engine (read back from the engine's log), the geographic round trip, the positions written
// back, its progress and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "CProvisionalCoordinatesMethod.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/Codes.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ProgressDialogFactory.h"
#include "surveycore/ProvisionalEngine.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Services.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using Lines = std::vector<std::string>;

// Hands out one progress dialog factory, so that a test reads the dialogs the method made.
com::ComPtr<surveycore::ProgressDialogFactory>& SharedDialogFactory() {
  static com::ComPtr<surveycore::ProgressDialogFactory> factory;
  return factory;
}

HRESULT CreateSharedDialogFactory(IUnknown* outer, REFIID iid, void** ppv) {
  if (outer) return CLASS_E_NOAGGREGATION;
  return SharedDialogFactory()->QueryInterface(iid, ppv);
}

class ProvisionalCoordinatesMethod : public survey::testing::SurveyDataTest {
 protected:
  void SetUp() override {
    SurveyDataTest::SetUp();
    savedTempPath_ = win::GetServices().tempPath;
    win::GetServices().tempPath = temp_.Path();
    method_ = Make<IProvisionalCoordinatesMethod>("ovraSurveyExt.ProvCoordsMethod");
    setups_ = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
    ASSERT_EQ(method_->SetPointSetupContainer(setups_.Get()), S_OK);
  }
  void TearDown() override {
    win::GetServices().tempPath = savedTempPath_;
    com::testing::ClearFailures();
    if (SharedDialogFactory()) {
      com::RegisterClass(com::ClassInfoOf<surveycore::ProgressDialogFactory>());
      SharedDialogFactory().Reset();
    }
    SurveyDataTest::TearDown();
  }

  // A coordinate in `reference` (a local system without geographic one, where the engine works
  // on the grid, by default); NaN leaves a value empty.
  com::ComPtr<ISurveyCoordinate> Coordinate(double easting, double northing,
                                            ISpatialReference* reference = nullptr) {
    auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    com::ComPtr<ISpatialReference> local;
    if (!reference) {
      EXPECT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &local), S_OK);
    }
    EXPECT_EQ(coordinate.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(
                  reference ? reference : local.Get()),
              S_OK);
    if (!std::isnan(easting)) coordinate->SetEasting(easting);
    if (!std::isnan(northing)) coordinate->SetNorthing(northing);
    return coordinate;
  }
  // A new point setup at `station`, appended to the container; its measurement container.
  com::ComPtr<IMeasurementContainer> AddSetup(const com::ComPtr<ISurveyCoordinate>& station) {
    auto setup = Make<IPointSetup>("ovraSurveyExt.PointSetup");
    auto measurements = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
    EXPECT_EQ(setup->SetSetupCoordinate(station.Get(), 1), S_OK);
    EXPECT_EQ(setup->SetMeasurementContainer(measurements.Get()), S_OK);
    EXPECT_EQ(setups_->Insert(-1, setup.Get()), S_OK);
    return measurements;
  }
  // A polar measurement to `target`; NaN leaves a value empty.
  static void Measure(IMeasurementContainer* measurements,
                      const com::ComPtr<ISurveyCoordinate>& target, double hz, double v, double s) {
    auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    if (!std::isnan(hz)) polar->SetHzAngle(hz);
    if (!std::isnan(v)) polar->SetVAngle(v);
    if (!std::isnan(s)) polar->SetSlopeDistance(s);
    EXPECT_EQ(measurements->Insert(-1, polar.Get(), 0, target.Get(), 0), S_OK);
  }

  // A setup at A (1000, 2000) sighting B (1000, 2100) and C, unknown, a right angle further
  // at the same distance: the engine places C at (1100, 2000). Returns A, B and C.
  std::vector<com::ComPtr<ISurveyCoordinate>> RightAngleAtA() {
    std::vector<com::ComPtr<ISurveyCoordinate>> points = {
        Coordinate(1000.0, 2000.0), Coordinate(1000.0, 2100.0), Coordinate(NAN, NAN)};
    auto measurements = AddSetup(points[0]);
    Measure(measurements.Get(), points[1], 0.3, NAN, 100.0);
    Measure(measurements.Get(), points[2], 0.3 + std::numbers::pi / 2, NAN, 100.0);
    return points;
  }

  // The engine's log, line by line.
  Lines EngineLog() const {
    std::ifstream in(temp_.File("Move3.log"));
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of the log that begin with one of `kinds`.
  Lines Handed(std::initializer_list<const char*> kinds = {"Point", "Total station",
                                                           "Tape distance", "Angle"}) const {
    Lines handed;
    for (const std::string& line : EngineLog())
      for (const char* kind : kinds)
        if (line.rfind(kind, 0) == 0) handed.push_back(line);
    return handed;
  }

  static double Value(HRESULT (ISurveyCoordinate::*get)(com::Variant*),
                      const com::ComPtr<ISurveyCoordinate>& coordinate) {
    com::Variant value;
    EXPECT_EQ((coordinate.Get()->*get)(&value), S_OK);
    return value.vt == VT_R8 ? value.dblVal : NAN;
  }
  static double Easting(const com::ComPtr<ISurveyCoordinate>& c) {
    return Value(&ISurveyCoordinate::Easting, c);
  }
  static double Northing(const com::ComPtr<ISurveyCoordinate>& c) {
    return Value(&ISurveyCoordinate::Northing, c);
  }

  void ShareDialogFactory() {
    ASSERT_EQ(com::MakeObject(&SharedDialogFactory()), S_OK);
    com::ClassInfo info = com::ClassInfoOf<surveycore::ProgressDialogFactory>();
    info.create = CreateSharedDialogFactory;
    com::RegisterClass(info);
  }

  win::testing::ScopedTempDir temp_;
  std::optional<std::string> savedTempPath_;
  com::ComPtr<IProvisionalCoordinatesMethod> method_;
  com::ComPtr<IPointSetupContainer> setups_;
};

TEST_F(ProvisionalCoordinatesMethod, is_a_valid_method_that_needs_setups_to_start_the_engine) {
  com::ComPtr<IComputationMethod> byClsid;
  ASSERT_EQ(com::CreateObject(CLSID_ProvisionalCoordinatesMethod, &byClsid), S_OK);
  com::Bstr name;
  ASSERT_EQ(byClsid->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Calcora ProvisionalCoordinates Method");
  VARIANT_BOOL valid = VARIANT_FALSE;
  ASSERT_EQ(method_->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  EXPECT_TRUE(method_.As<ISurveyHelperEx>());
  EXPECT_TRUE(method_.As<IComputationDeviceInfo>());

  com::testing::ResetCreationFailures();
  EXPECT_EQ(byClsid->Compute(), S_OK);  // no container
  EXPECT_EQ(method_->Compute(), S_OK);  // no setups
  EXPECT_EQ(com::testing::CreationCount(surveycore::kClsidProvisionalEngine), 0);
}

TEST_F(ProvisionalCoordinatesMethod, a_lone_measurement_is_a_total_station_observation) {
  auto station = Coordinate(1000.0, 2000.0);
  Measure(AddSetup(station).Get(), Coordinate(NAN, NAN), 0.2, 1.4, 100.0);
  ASSERT_EQ(method_->Compute(), S_OK);
  const Lines log = EngineLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Lines(log.begin(), log.begin() + 4),
            (Lines{"Provisional coordinates, grid", "Mode 2", "Settings 0 1 1 1.0 2",
                   "Coordinate type 6"}));
  EXPECT_EQ(Handed(), (Lines{"Point 0 Pt-0 known 1000.0000 2000.0000", "Point 1 Pt-1 unknown",
                             "Total station 2 Pt-0 Pt-1 0.2000000000 98.5449730 kind 2"}));
}

// Every angle is taken from the setup's first placing sight, so that one keyed wrong turns only
// its own target.
TEST_F(ProvisionalCoordinatesMethod, directions_in_a_row_give_tape_distances_and_angles) {
  auto station = Coordinate(1000.0, 2000.0);
  auto measurements = AddSetup(station);
  Measure(measurements.Get(), Coordinate(NAN, NAN), 0.5, NAN, 10.0);
  Measure(measurements.Get(), Coordinate(NAN, NAN), 0.2, NAN, 20.0);
  Measure(measurements.Get(), Coordinate(NAN, NAN), 1.0, NAN, 30.0);
  // Only a distance: a tape distance, and the direction before it stays the previous one.
  Measure(measurements.Get(), Coordinate(NAN, NAN), NAN, NAN, 40.0);
  Measure(measurements.Get(), Coordinate(NAN, NAN), 1.5, NAN, NAN);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_EQ(Handed({"Tape", "Angle"}),
            (Lines{"Tape distance 2 Pt-0 Pt-1 10.0000000", "Tape distance 4 Pt-0 Pt-3 20.0000000",
                   "Angle 5 Pt-0 Pt-3 Pt-1 0.3000000000", "Tape distance 7 Pt-0 Pt-6 30.0000000",
                   "Angle 8 Pt-0 Pt-1 Pt-6 0.5000000000", "Tape distance 10 Pt-0 Pt-9 40.0000000",
                   "Angle 12 Pt-0 Pt-1 Pt-11 1.0000000000"}));
}

// Guards a fault: the angle to a shot after a direction without a distance (a blank distance
// in the book) was taken from that shot's target, which nothing places, so the shot after it
// was not placed either. By hand: from A (1000, 2000) oriented on B (due north, reading 0.3),
// reading 0.3 + pi/2 at 100 m is due east, (1100, 2000).
TEST_F(ProvisionalCoordinatesMethod, a_direction_without_distance_does_not_cut_the_angles) {
  std::vector<com::ComPtr<ISurveyCoordinate>> points = {Coordinate(1000.0, 2000.0),
                                                        Coordinate(1000.0, 2100.0),
                                                        Coordinate(NAN, NAN), Coordinate(NAN, NAN)};
  auto measurements = AddSetup(points[0]);
  Measure(measurements.Get(), points[1], 0.3, NAN, NAN);
  Measure(measurements.Get(), points[2], 0.9, NAN, NAN);
  Measure(measurements.Get(), points[3], 0.3 + std::numbers::pi / 2, NAN, 100.0);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_TRUE(std::isnan(Easting(points[2])));
  EXPECT_NEAR(Easting(points[3]), 1100.0, 1e-6);
  EXPECT_NEAR(Northing(points[3]), 2000.0, 1e-6);
}

// A steep sight's slope distance went to the engine as a tape distance unreduced, placing its
// point too far out; only a sight without zenith angle is taken as level.
TEST_F(ProvisionalCoordinatesMethod, tape_distances_are_horizontal_where_a_zenith_was_measured) {
  auto measurements = AddSetup(Coordinate(1000.0, 2000.0));
  Measure(measurements.Get(), Coordinate(NAN, NAN), 0.5, std::numbers::pi / 3, 100.0);
  Measure(measurements.Get(), Coordinate(NAN, NAN), 1.0, NAN, 100.0);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_EQ(Handed({"Tape"}), (Lines{"Tape distance 2 Pt-0 Pt-1 86.6025404",
                                     "Tape distance 4 Pt-0 Pt-3 100.0000000"}));
}

TEST_F(ProvisionalCoordinatesMethod, a_coordinate_met_twice_is_one_engine_point) {
  auto a = Coordinate(1000.0, 2000.0);
  auto b = Coordinate(NAN, NAN);
  Measure(AddSetup(a).Get(), b, 0.0, NAN, 100.0);
  Measure(AddSetup(b).Get(), a, std::numbers::pi, NAN, 100.0);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_EQ(Handed(), (Lines{"Point 0 Pt-0 known 1000.0000 2000.0000", "Point 1 Pt-1 unknown",
                             "Total station 2 Pt-0 Pt-1 0.0000000000 100.0000000 kind 2",
                             "Total station 3 Pt-1 Pt-0 3.1415926536 100.0000000 kind 2"}));
}

// Among thousands of points as well, each met again in reverse order.
TEST_F(ProvisionalCoordinatesMethod, coordinates_met_again_among_thousands_are_one_point_each) {
  constexpr int kTargets = 2000;
  auto station = Coordinate(1000.0, 2000.0);
  std::vector<com::ComPtr<ISurveyCoordinate>> targets;
  auto first = AddSetup(station);
  for (int i = 0; i < kTargets; ++i) {
    targets.push_back(Coordinate(NAN, NAN));
    Measure(first.Get(), targets.back(), 0.001 * i, NAN, 10.0 + i);
  }
  auto again = AddSetup(station);
  for (int i = kTargets; i-- > 0;) Measure(again.Get(), targets[i], 0.001 * i, NAN, 10.0 + i);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_EQ(Handed({"Point"}).size(), kTargets + 1u);
}

TEST_F(ProvisionalCoordinatesMethod, geographic_longitudes_go_round_the_circle_and_come_back) {
  struct Case {
    const char* name;
    int32_t unit;
    double radiansPerUnit;
  };
  const Case cases[] = {{"degrees", geometry::kUnitDegree, std::numbers::pi / 180},
                        {"gon", geometry::kUnitGon, std::numbers::pi / 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setups_->Clear(), S_OK);
    com::ComPtr<ISpatialReference> reference = survey::testing::Geographic();
    if (c.unit != geometry::kUnitDegree) reference = survey::testing::GeographicIn(c.unit);
    auto station = Coordinate(-10.0, 50.0, reference.Get());
    AddSetup(station);
    ASSERT_EQ(method_->Compute(), S_OK);
    const Lines log = EngineLog();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[3], "Coordinate type 0, height type 0, ellipsoid 6378137.000 298.257223563");
    char expected[128];
    std::snprintf(expected, sizeof expected, "Point 0 Pt-0 known %.12f %.12f",
                  50.0 * c.radiansPerUnit, 2 * std::numbers::pi - 10.0 * c.radiansPerUnit);
    EXPECT_EQ(log[4], expected);
    EXPECT_NEAR(Easting(station), -10.0, 1e-9);
    EXPECT_NEAR(Northing(station), 50.0, 1e-9);
  }
}

TEST_F(ProvisionalCoordinatesMethod, failures_of_the_engine_and_its_helpers) {
  const HRESULT code = static_cast<HRESULT>(0x80045678u);
  struct Case {
    const char* name;
    const CLSID* failCreation;
    const char* failCall;
    HRESULT expected;
    bool written;
  };
  const Case cases[] = {
      {"engine", &surveycore::kClsidProvisionalEngine, nullptr, code, false},
      {"mode", nullptr, "ProvisionalEngine.SetMode", code, false},
      {"run", nullptr, "ProvisionalEngine.Run", code, false},
      {"cancel tracker", &surveycore::CancelTracker::kClsid, nullptr, E_FAIL, false},
      {"progress dialog factory", &surveycore::ProgressDialogFactory::kClsid, nullptr, S_OK, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setups_->Clear(), S_OK);
    auto target = RightAngleAtA()[2];
    if (c.failCreation) com::testing::FailCreation(*c.failCreation, code);
    if (c.failCall) com::testing::FailCall(c.failCall, code);
    EXPECT_EQ(method_->Compute(), c.expected);
    EXPECT_EQ(!std::isnan(Easting(target)), c.written);
    com::testing::ClearFailures();
    com::testing::ResetCreationFailures();
  }
}

TEST_F(ProvisionalCoordinatesMethod, shows_its_progress_per_setup) {
  ShareDialogFactory();
  for (int i = 0; i < 3; ++i) AddSetup(Coordinate(1000.0 + i, 2000.0));
  ASSERT_EQ(method_->Compute(), S_OK);
  ASSERT_EQ(SharedDialogFactory()->Dialogs().size(), 1u);
  const auto& dialog = SharedDialogFactory()->Dialogs().front();
  EXPECT_EQ(dialog.window, 0);
  EXPECT_EQ(dialog.progressor->Messages(), Lines{"Compute Provisional Coordinates"});
  int32_t minimum = -1, maximum = -1, step = -1;
  dialog.progressor->MinRange(&minimum);
  dialog.progressor->MaxRange(&maximum);
  dialog.progressor->StepValue(&step);
  EXPECT_EQ(std::vector<int32_t>({minimum, maximum, step}), std::vector<int32_t>({0, 100, 10}));
  EXPECT_EQ(dialog.progressor->Positions(), std::vector<int32_t>({33, 66, 100}));
}

TEST_F(ProvisionalCoordinatesMethod, placed_points_are_written_and_the_others_keep_their_values) {
  auto points = RightAngleAtA();
  // Half a position is not known to the engine; a direction alone does not place the point.
  auto unreached = Coordinate(7.0, NAN);
  auto measurements = AddSetup(points[0]);
  Measure(measurements.Get(), points[1], 0.3, NAN, NAN);
  Measure(measurements.Get(), unreached, 0.5, NAN, NAN);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_NEAR(Easting(points[2]), 1100.0, 1e-6);
  EXPECT_NEAR(Northing(points[2]), 2000.0, 1e-6);
  // The known points are written too, as they were.
  EXPECT_EQ(Easting(points[0]), 1000.0);
  EXPECT_EQ(Northing(points[1]), 2100.0);
  EXPECT_EQ(Easting(unreached), 7.0);
  EXPECT_TRUE(std::isnan(Northing(unreached)));
}

TEST(ProvisionalCoordinatesLogPath, is_move3_log_in_the_temporary_directory_when_it_fits) {
  const std::optional<std::string> saved = win::GetServices().tempPath;
  struct Case {
    std::string directory;
    std::string expected;
  };
  const Case cases[] = {
      {"/tmp/work/", "/tmp/work/Move3.log"},
      {"/" + std::string(258, 'd'), "/" + std::string(258, 'd') + "/Move3.log"},
      {"/" + std::string(259, 'd'), ""},
  };
  for (const Case& c : cases) {
    win::GetServices().tempPath = c.directory;
    EXPECT_EQ(survey::CProvisionalCoordinatesMethod::GetEngineLogPath(), c.expected);
  }
  win::GetServices().tempPath = saved;
}

}  // namespace
