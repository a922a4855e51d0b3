#include "survey/common/UnitScalarReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "com/ClassRegistry.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"

namespace {

com::ComPtr<IScalarReferenceEnvironment> Environment() {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  EXPECT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  return environment;
}

com::ComPtr<IScalarReference> LengthUnit(double factor) {
  com::ComPtr<IScalarReference> base, unit;
  Environment()->BaseReferenceByName("Length", base.ReleaseAndGetAddressOf());
  EXPECT_EQ(surveycore::ScalarReference::MakeUnit("unit", base.Get(), factor, 0.0,
                                                  unit.ReleaseAndGetAddressOf()),
            S_OK);
  return unit;
}

TEST(CompareScalarValues, ordering_codes_across_units) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto half = LengthUnit(0.5), one = LengthUnit(1.0);
  struct Case {
    const char* name;
    IScalarReference* firstUnit;
    com::Variant first;
    IScalarReference* secondUnit;
    com::Variant second;
    int32_t order;
  };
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
    int32_t order = 99;
    EXPECT_EQ(survey::CompareScalarValues(c.firstUnit, c.first, c.secondUnit, c.second, &order),
              S_OK);
    EXPECT_EQ(order, c.order);
  }
}

TEST(CompareScalarValues, failures_leave_the_code_unwritten) {
  auto one = LengthUnit(1.0);
  com::ComPtr<IScalarReference> radian;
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
    EXPECT_EQ(order, 99);
  }
  EXPECT_EQ(survey::CompareScalarValues(nullptr, 1.0, nullptr, 1.0, nullptr), E_POINTER);
}

TEST(CompareScalarValues, converter_creation_failure_is_returned) {
  auto one = LengthUnit(1.0);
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
  EXPECT_TRUE(value.bstrVal.IsNull());
}

}  // namespace
