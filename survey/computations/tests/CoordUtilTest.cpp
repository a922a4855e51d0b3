// CoordUtil's working frame: the working linear unit taken from a base coordinate, unit
// conversions and coordinate values in the working spatial reference.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CoordUtil.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "ValueFlags.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

using survey::testing::PredefinedUnit;
using survey::testing::UnitOn;

// Gives each test its own CoordUtil with no base coordinate yet. A test that needs a working unit
// or working spatial reference has to call SetCoordinate on util_ first, and several tests check
// the answers before that call as well.
class CoordUtilTest : public survey::testing::SurveyDataTest {
 protected:
  // Arguments left out arrive as empty Variants and are still put, so a coordinate made with only
  // a reference holds empty values, not zeros. Without a reference the unit interface is not
  // touched, which gives the coordinate with no spatial reference that some cases need.
  com::ComPtr<ISurveyCoordinate> Coordinate(ISpatialReference* reference,
                                            const com::Variant& easting = {},
                                            const com::Variant& northing = {},
                                            const com::Variant& height = {}) {
    auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    if (reference) coordinate.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(reference);
    coordinate->SetEasting(easting);
    coordinate->SetNorthing(northing);
    coordinate->SetHeight(height);
    return coordinate;
  }

  // The comparison goes through IsEqual and not through pointers, since the unit made by
  // PredefinedUnit need not be the object CoordUtil holds. A null unit or a failing comparison
  // counts as a mismatch.
  bool LinearReferenceIs(int32_t code) {
    com::ComPtr<IScalarReference> linear;
    EXPECT_EQ(util_.GetLinearScalarReference(linear.ReleaseAndGetAddressOf()), S_OK);
    VARIANT_BOOL equal = VARIANT_FALSE;
    return linear && SUCCEEDED(linear->IsEqual(PredefinedUnit(code).Get(), &equal)) &&
           equal == VARIANT_TRUE;
  }

  survey::CoordUtil util_;
};

TEST_F(CoordUtilTest, the_working_linear_unit_is_the_projected_systems_own_else_the_meter) {
  // The output starts as the fixture's address, a non-null marker that is compared but never used
  // as an interface. The nullptr check below can therefore only pass if the failing call clears
  // its output.
  IScalarReference* linear = reinterpret_cast<IScalarReference*>(this);
  EXPECT_EQ(util_.GetLinearScalarReference(&linear), E_FAIL);
  EXPECT_EQ(linear, nullptr);
  EXPECT_EQ(util_.GetLinearScalarReference(nullptr), E_POINTER);
  EXPECT_EQ(util_.SetCoordinate(nullptr), E_POINTER);

  struct Case {
    const char* name;
    com::ComPtr<ISpatialReference> reference;
    int32_t unit;
  };
  // One util_ serves all rows, so each SetCoordinate replaces the frame left by the row before.
  // The row in feet is the one that a fixed answer of meters would fail.
  const Case cases[] = {
      {"geographic", survey::testing::Geographic(), surveycore::kUnitMeter},
      {"none", nullptr, surveycore::kUnitMeter},
      {"UTM", survey::testing::Utm32North(), surveycore::kUnitMeter},
      {"UTM in feet", survey::testing::Utm32NorthInFeet(), surveycore::kUnitFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util_.SetCoordinate(Coordinate(c.reference.Get()).Get()), S_OK);
    EXPECT_TRUE(LinearReferenceIs(c.unit));
  }
}

TEST_F(CoordUtilTest, lengths_go_into_the_working_unit_once_there_is_one_angles_into_radians) {
  // 3.048 m is 10 ft at 0.3048 m per foot, so the number shows which unit the value is in. The
  // same variable goes through both calls: the first must leave it at 3.048, the second turns it
  // into 10.
  double length = 3.048;
  EXPECT_EQ(util_.ConvertLength(PredefinedUnit(surveycore::kUnitMeter).Get(), &length), S_OK);
  EXPECT_EQ(length, 3.048);  // no working unit yet

  // From here the working unit is the foot, and the instrument heights at the end of this test
  // depend on it too.
  EXPECT_EQ(util_.SetCoordinate(Coordinate(survey::testing::Utm32NorthInFeet().Get()).Get()), S_OK);
  EXPECT_EQ(util_.ConvertLength(PredefinedUnit(surveycore::kUnitMeter).Get(), &length), S_OK);
  EXPECT_NEAR(length, 10.0, 1e-12);

  // A unit of another kind cannot be converted: the converter's failure comes back.
  length = 1.0;
  // The foot is the working unit and a radian has no length, so any failure code is accepted here.
  EXPECT_TRUE(FAILED(util_.ConvertLength(PredefinedUnit(surveycore::kUnitRadian).Get(), &length)));

  double angle = 100.0;
  // A gon is pi/200 radians, so 100 gon come out as pi/2. ConvertAngle takes its target from no
  // base coordinate: the result is in radians although the working unit is the foot.
  const auto gon = UnitOn(surveycore::kUnitRadian, "Gon", std::numbers::pi / 200.0);
  EXPECT_EQ(util_.ConvertAngle(gon.Get(), &angle), S_OK);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);

  // The instrument height in the setup's own unit.
  auto setup = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  // 1.524 m divided by 0.3048 gives 5 ft. The variable then stays at 5 through the next two calls:
  // foot into foot changes nothing, and a null setup answers S_OK and leaves the value as it is.
  double height = 1.524;
  EXPECT_EQ(util_.ConvertInstrumentHeight(setup.Get(), &height), S_OK);
  EXPECT_NEAR(height, 5.0, 1e-12);  // the default meter into feet
  setup.As<IInstrumentSetupUnitDefEdit>()->SetInstrumentHeightUnit(
      PredefinedUnit(surveycore::kUnitFoot).Get());
  EXPECT_EQ(util_.ConvertInstrumentHeight(setup.Get(), &height), S_OK);
  EXPECT_NEAR(height, 5.0, 1e-12);
  EXPECT_EQ(util_.ConvertInstrumentHeight(nullptr, &height), S_OK);
  EXPECT_NEAR(height, 5.0, 1e-12);
}

TEST_F(CoordUtilTest, without_a_value_converter_nothing_converts) {
  // The failure has to be in place before the local CoordUtil is built. The fixture's util_ was
  // constructed before this body ran, so it is not used here.
  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, E_OUTOFMEMORY);
  survey::CoordUtil util;
  double value = 1.0;
  // The caller sees E_FAIL and not the E_OUTOFMEMORY that the creation reported.
  EXPECT_EQ(util.ConvertLength(PredefinedUnit(surveycore::kUnitMeter).Get(), &value), E_FAIL);
  EXPECT_EQ(util.ConvertAngle(PredefinedUnit(surveycore::kUnitRadian).Get(), &value), E_FAIL);
}

TEST_F(CoordUtilTest, coordinate_values_need_a_working_spatial_reference) {
  // The 9s are neither zero nor a plausible result, so the zeros checked after the first call must
  // have been written by it.
  double e = 9, n = 9, h = 9;
  int32_t flags = -1;
  auto coordinate = Coordinate(survey::testing::Utm32North().Get(), 512345.678, 5401234.5);
  // The coordinate has a spatial reference of its own, but that is not enough: values are wanted
  // in the working one, and none has been set.
  EXPECT_EQ(util_.GetCoordinateValues(coordinate.Get(), &e, &n, &h, &flags), E_INVALIDARG);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(n, 0.0);
  EXPECT_EQ(h, 0.0);

  // With a geographic working reference the UTM position is turned into longitude and latitude in
  // degrees. An easting of 512345.678 lies about 12 km east of the zone's 500000 line at 9
  // degrees, which fits the 9.168 expected below.
  EXPECT_EQ(util_.SetCoordinate(Coordinate(survey::testing::Geographic().Get()).Get()), S_OK);
  EXPECT_EQ(util_.GetCoordinateValues(coordinate.Get(), &e, &n, &h, &flags), S_OK);
  // The coordinate was made without a height, so the height bit is missing although the call
  // succeeds.
  EXPECT_EQ(flags, survey::kPositionGiven);
  // cs2cs +proj=utm +zone=32 +ellps=WGS84 +to +proj=longlat +ellps=WGS84
  EXPECT_NEAR(e, 9.167997066631, 1e-9);
  // A tolerance of 1e-9 degrees is about 0.1 mm on the ground.
  EXPECT_NEAR(n, 48.763996117964, 1e-9);
}

TEST_F(CoordUtilTest, projected_values_are_the_coordinates_own_in_an_equal_spatial_reference) {
  double e = 9, n = 9, h = 9;
  int32_t flags = -1;
  auto utm = survey::testing::Utm32North();
  EXPECT_EQ(util_.ProjectCoordinateValues(nullptr, utm.Get(), &e, &n, &h, &flags), E_INVALIDARG);
  auto coordinate = Coordinate(utm.Get(), 512345.678, 5401234.5, 412.25);
  EXPECT_EQ(util_.ProjectCoordinateValues(coordinate.Get(), nullptr, &e, &n, &h, &flags),
            E_INVALIDARG);

  // The target reference comes from a second call of Utm32North. Between equal references the
  // values are handed over without projecting, which is why they are compared exactly and not
  // within a tolerance.
  EXPECT_EQ(util_.ProjectCoordinateValues(coordinate.Get(), survey::testing::Utm32North().Get(), &e,
                                          &n, &h, &flags),
            S_OK);
  EXPECT_EQ(flags, survey::kPositionGiven | survey::kHeightGiven);
  EXPECT_EQ(e, 512345.678);
  EXPECT_EQ(n, 5401234.5);
  EXPECT_EQ(h, 412.25);

  // Without a height the flag stays clear and the height is NaN.
  coordinate->SetHeight(com::Variant());
  EXPECT_EQ(util_.ProjectCoordinateValues(coordinate.Get(), utm.Get(), &e, &n, &h, &flags), S_OK);
  EXPECT_EQ(flags, survey::kPositionGiven);
  EXPECT_TRUE(std::isnan(h));

  // Only VT_R8 counts; a lone Easting is refused.
  coordinate->SetNorthing(5401234.5f);
  // 5401234.5 fits a float exactly, so the number is the same as before and only its VT_R4 type
  // causes the refusal. The Easting is still a valid double, but half a position does not count.
  EXPECT_EQ(util_.ProjectCoordinateValues(coordinate.Get(), utm.Get(), &e, &n, &h, &flags), E_FAIL);
  EXPECT_EQ(flags, 0);

  // A coordinate without spatial reference leaves the outputs alone.
  e = n = h = 9;
  flags = -1;
  EXPECT_EQ(util_.ProjectCoordinateValues(Coordinate(nullptr, 1.0, 2.0).Get(), utm.Get(), &e, &n,
                                          &h, &flags),
            E_FAIL);
  // This failure differs from the one above: there flags came back as 0, here the -1 put in
  // beforehand survives. A caller cannot rely on the outputs being reset after E_FAIL.
  EXPECT_EQ(flags, -1);
  EXPECT_EQ(e, 9);
}

}  // namespace
