/*
 * Checks the unit derived from a spatial reference, the comparison of two values that may carry
 * different units, and the setting of a variant to null. A unit consists of a name, a category,
 * and a factor and offset to its base, the meter or the radian. The comparison brings values to a
 * common base only when both have a unit. Several tests make the creation of a class fail; that
 * setting outlives the test and must be reset.
 */
#include "survey/common/UnitScalarReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SpatialReferences.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

com::ComPtr<IScalarReferenceEnvironment> Environment() {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  EXPECT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  return environment;
}

// A length unit worth factor base units, with no offset: 2.0 in a unit of factor 0.5 is 1.0 in the
// base.
com::ComPtr<IScalarReference> LengthUnit(double factor) {
  com::ComPtr<IScalarReference> base, unit;
  Environment()->BaseReferenceByName("Length", base.ReleaseAndGetAddressOf());
  EXPECT_EQ(surveycore::ScalarReference::MakeUnit("unit", base.Get(), factor, 0.0,
                                                  unit.ReleaseAndGetAddressOf()),
            S_OK);
  return unit;
}

using survey::testing::Systems;
using survey::testing::Utm;
using survey::testing::Wgs84;

// Fetches the expected name from the unit object itself, so the cases do not depend on its
// spelling.
std::string UnitName(int32_t code) {
  com::ComPtr<IUnit> unit;
  Systems()->CreateUnit(code, unit.ReleaseAndGetAddressOf());
  com::Bstr name;
  unit->Name(&name);
  return name.str();
}

TEST(CreateUnitScalarReference, unit_of_the_coordinate_system) {
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    com::ComPtr<ISpatialReference> system;
    bool forHeight;
    std::string unitName;
    GUID category;
    double factor;
  };
  // A projected system uses its own linear unit for heights too. A geographic one has only an
  // angular unit, so its heights fall back to the meter. The factor for degrees is π / 180, about
  // 0.0174533 radians.
  const Case cases[] = {
      {"projected in meters", Utm(geometry::kUnitMeter), false, UnitName(geometry::kUnitMeter),
       survey::kUnitCategoryLength, 1.0},
      {"projected in meters, height", Utm(geometry::kUnitMeter), true,
       UnitName(geometry::kUnitMeter), survey::kUnitCategoryLength, 1.0},
      {"projected in feet", Utm(geometry::kUnitFoot), false, UnitName(geometry::kUnitFoot),
       survey::kUnitCategoryLength, 0.3048},
      {"projected in feet, height", Utm(geometry::kUnitFoot), true, UnitName(geometry::kUnitFoot),
       survey::kUnitCategoryLength, 0.3048},
      {"geographic in degrees", Wgs84(), false, UnitName(geometry::kUnitDegree),
       survey::kUnitCategoryAngle, pi / 180.0},
      {"geographic, height: the meter", Wgs84(), true, "Meter", survey::kUnitCategoryLength, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IScalarReference> unit;
    ASSERT_EQ(survey::CreateUnitScalarReference(c.system.Get(), c.forHeight,
                                                unit.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_TRUE(unit);
    com::Bstr name;
    GUID category = GUID_NULL;
    // Both start at values that no case expects, so a getter that wrote nothing would be noticed.
    double factor = 0.0, offset = 1.0;
    unit->Name(&name);
    unit->UnitCategory(&category);
    unit->Factor(&factor);
    unit->Offset(&offset);
    EXPECT_EQ(name.str(), c.unitName);
    EXPECT_EQ(category, c.category);
    EXPECT_DOUBLE_EQ(factor, c.factor);
    EXPECT_EQ(offset, 0.0);
  }
}

TEST(CreateUnitScalarReference, systems_without_a_unit_and_failures) {
  com::ComPtr<ISpatialReference> unknown;
  ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  com::ComPtr<IScalarReference> unit;
  EXPECT_EQ(survey::CreateUnitScalarReference(unknown.Get(), false, unit.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
  EXPECT_FALSE(unit);
  // A survey's local grid, on no map, is kept in meters.
  ASSERT_EQ(survey::CreateSurveyGridUnit(unknown.Get(), unit.ReleaseAndGetAddressOf()), S_OK);
  double factor = 0.0;
  ASSERT_TRUE(unit);
  unit->Factor(&factor);
  EXPECT_EQ(factor, 1.0);
  // No system is not an error: the call succeeds and hands out no unit. Callers have to test the
  // pointer as well as the result.
  EXPECT_EQ(survey::CreateUnitScalarReference(nullptr, true, unit.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(unit);
  EXPECT_EQ(survey::CreateUnitScalarReference(Wgs84().Get(), false, nullptr), E_POINTER);

  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, E_OUTOFMEMORY);
  // The same creation failure surfaces under two codes: E_UNEXPECTED for the height of a
  // geographic system, the original E_OUTOFMEMORY for its angular unit.
  EXPECT_EQ(survey::CreateUnitScalarReference(Wgs84().Get(), true, unit.ReleaseAndGetAddressOf()),
            E_UNEXPECTED);
  EXPECT_EQ(survey::CreateUnitScalarReference(Wgs84().Get(), false, unit.ReleaseAndGetAddressOf()),
            E_OUTOFMEMORY);
  // Without the reset, later tests could not create the environment either.
  com::testing::ResetCreationFailures();
}

TEST(CompareScalarValues, ordering_codes_across_units) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The table below holds plain pointers, so these two variables must keep the units alive.
  auto half = LengthUnit(0.5), one = LengthUnit(1.0);
  struct Case {
    const char* name;
    IScalarReference* firstUnit;
    com::Variant first;
    IScalarReference* secondUnit;
    com::Variant second;
    int32_t order;
  };
  // The codes -1, 0 and 1 order the values; -2 and 2 say that only the first or only the second is
  // null. 1.0 half-unit is 0.5 and so smaller than 1.0 unit, but with a unit on one side only, 2.0
  // against 1.0 gives 1. NaN gives -1 on either side, so swapping the arguments does not always
  // flip the sign.
  const Case cases[] = {
      {"2.0 half-units equal 1.0 unit", half.Get(), 2.0, one.Get(), 1.0, 0},
      {"only one unit: compared as they are", half.Get(), 2.0, nullptr, 1.0, 1},
      {"converted, smaller", half.Get(), 1.0, one.Get(), 1.0, -1},
      {"converted, greater", one.Get(), 1.0, half.Get(), 1.0, 1},
      {"empty counts as 0.0", nullptr, com::Variant(), nullptr, 0.0, 0},
      {"numeric text counts as its number", nullptr, "3", nullptr, int32_t{2}, 1},
      {"first null", nullptr, com::Variant::Null(), nullptr, 0.0, -2},
      {"second null", nullptr, 0.0, nullptr, com::Variant::Null(), 2},
      {"both null", one.Get(), com::Variant::Null(), one.Get(), com::Variant::Null(), 0},
      {"NaN first", nullptr, nan, nullptr, 1.0, -1},
      {"NaN second", nullptr, 1.0, nullptr, nan, -1},
      {"NaN converted", half.Get(), nan, one.Get(), 1.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 99 is no order code, so an output left unwritten shows.
    int32_t order = 99;
    EXPECT_EQ(survey::CompareScalarValues(c.firstUnit, c.first, c.secondUnit, c.second, &order),
              S_OK);
    EXPECT_EQ(order, c.order);
  }
}

TEST(CompareScalarValues, failures_leave_the_code_unwritten) {
  auto one = LengthUnit(1.0);
  com::ComPtr<IScalarReference> radian;
  // A radian is an angle and the other unit a length, so no conversion joins them and the result
  // is E_FAIL.
  Environment()->PredefinedReference(surveycore::kUnitRadian, radian.ReleaseAndGetAddressOf());
  struct Case {
    const char* name;
    IScalarReference* secondUnit;
    com::Variant first;
    HRESULT expected;
  };
  const Case cases[] = {
      {"text that is no number", nullptr, "abc", DISP_E_TYPEMISMATCH},
      {"units of different bases", radian.Get(), 1.0, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t order = 99;
    EXPECT_EQ(survey::CompareScalarValues(one.Get(), c.first, c.secondUnit, 1.0, &order),
              c.expected);
    // A caller that ignores the result would go on with whatever it had in the variable.
    EXPECT_EQ(order, 99);
  }
  EXPECT_EQ(survey::CompareScalarValues(nullptr, 1.0, nullptr, 1.0, nullptr), E_POINTER);
}

TEST(CompareScalarValues, converter_creation_failure_is_returned) {
  auto one = LengthUnit(1.0);
  // The failure shows even though both sides carry the same unit: the converter is created without
  // a shortcut for equal units.
  com::testing::FailCreation(com::GuidLiteral("{FFA0F328-42F1-11D4-BA17-8C0219000000}"),
                             E_OUTOFMEMORY);
  int32_t order = 99;
  EXPECT_EQ(survey::CompareScalarValues(one.Get(), 1.0, one.Get(), 1.0, &order), E_OUTOFMEMORY);
  com::testing::ResetCreationFailures();
}

TEST(SetVariantNull, releases_the_value_and_marks_it_null) {
  com::Variant value("text");
  EXPECT_EQ(survey::SetVariantNull(value), S_OK);
  EXPECT_EQ(value.vt, VT_NULL);
  // The string is released too; changing the type alone would leave it in the variant.
  EXPECT_TRUE(value.bstrVal.IsNull());
}

}  // namespace
