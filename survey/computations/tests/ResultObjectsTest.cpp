// The result objects a computation leaves on survey data: plain values, and exactly the
// interfaces of their own class.
#include <gtest/gtest.h>

#include <algorithm>

#include "SurveyDataChecks.h"
#include "com/ErrorInfo.h"
#include "survey/types/GridMeasurementResults.h"
#include "survey/types/InstrumentSetupResults.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/SurveyCoordinateResults.h"

namespace {

using survey::testing::NamedValue;
using survey::testing::ValueOf;

// The table is a local static, built at the first call and then shared by reference, so nothing
// here runs during static initialisation. Each entry ties a name to the get and put of one value.
// The entries span five interfaces of one class, so a single pass over the table also crosses from
// interface to interface on the same object.
const std::vector<NamedValue>& PolarValues() {
  using R = IResidualPolarMeasurement;
  using W = IWTestPolarMeasurement;
  using T = IAdjustmentValueTTest;
  using D = IRedundancyPolarMeasurement;
  using E = IRelativeErrorEllipse;
  static const std::vector<NamedValue> values = {
      ValueOf("HzAngleResidual", &R::HzAngleResidual, &R::SetHzAngleResidual),
      ValueOf("VAngleResidual", &R::VAngleResidual, &R::SetVAngleResidual),
      ValueOf("SlopeDistanceResidual", &R::SlopeDistanceResidual, &R::SetSlopeDistanceResidual),
      ValueOf("RodHeightResidual", &R::RodHeightResidual, &R::SetRodHeightResidual),
      ValueOf("HorizontalDistanceResidual", &R::HorizontalDistanceResidual,
              &R::SetHorizontalDistanceResidual),
      ValueOf("VerticalOffsetResidual", &R::VerticalOffsetResidual, &R::SetVerticalOffsetResidual),
      ValueOf("HzAngleWTest", &W::HzAngleWTest, &W::SetHzAngleWTest),
      ValueOf("VAngleWTest", &W::VAngleWTest, &W::SetVAngleWTest),
      ValueOf("SlopeDistanceWTest", &W::SlopeDistanceWTest, &W::SetSlopeDistanceWTest),
      ValueOf("RodHeightWTest", &W::RodHeightWTest, &W::SetRodHeightWTest),
      ValueOf("TTest", &T::TTest, &T::SetTTest),
      ValueOf("HzAngleRedundancy", &D::HzAngleRedundancy, &D::SetHzAngleRedundancy),
      ValueOf("VAngleRedundancy", &D::VAngleRedundancy, &D::SetVAngleRedundancy),
      ValueOf("SlopeDistanceRedundancy", &D::SlopeDistanceRedundancy,
              &D::SetSlopeDistanceRedundancy),
      ValueOf("RodHeightRedundancy", &D::RodHeightRedundancy, &D::SetRodHeightRedundancy),
      ValueOf("EllipseValue1", &E::EllipseValue1, &E::SetEllipseValue1),
      ValueOf("EllipseValue2", &E::EllipseValue2, &E::SetEllipseValue2),
      ValueOf("EllipseValue3", &E::EllipseValue3, &E::SetEllipseValue3),
      ValueOf("EllipseValue4", &E::EllipseValue4, &E::SetEllipseValue4),
  };
  return values;
}

const std::vector<NamedValue>& CoordinateValues() {
  using R = IResidualSurveyCoordinate;
  static const std::vector<NamedValue> values = {
      ValueOf("EastingResidual", &R::EastingResidual, &R::SetEastingResidual),
      ValueOf("NorthingResidual", &R::NorthingResidual, &R::SetNorthingResidual),
      ValueOf("HeightResidual", &R::HeightResidual, &R::SetHeightResidual),
  };
  return values;
}

const std::vector<NamedValue>& InstrumentValues() {
  using R = IResidualInstrumentSetup;
  static const std::vector<NamedValue> values = {
      ValueOf("InstrumentSetupResidual", &R::InstrumentSetupResidual,
              &R::SetInstrumentSetupResidual),
  };
  return values;
}

// What one result class has to show: the interfaces it must answer, and a function giving its
// values. A function rather than a reference to the table delays building the table until a test
// asks for it.
struct ResultClass {
  const char* progId;
  std::vector<IID> interfaces;
  const std::vector<NamedValue>& (*values)();
};

// The value test calls `values` for each row without a check, so a class with no values of its own
// needs an empty table here, not a null pointer.
const std::vector<NamedValue>& NoValues() {
  static const std::vector<NamedValue> none;
  return none;
}

// Both loops below run over these rows. An interface listed in one row is also asked of the other
// three classes, which must refuse it, so a row states what its class answers and at the same time
// what the others do not.
const ResultClass kResultClasses[] = {
    {"ovraSurveyExt.PolarMeasResults",
     {IWTestPolarMeasurement::kIid, IAdjustmentValueTTest::kIid, IResidualPolarMeasurement::kIid,
      IRedundancyPolarMeasurement::kIid, IRelativeErrorEllipse::kIid,
      IPolarMeasurementResults::kIid},
     PolarValues},
    {"ovraSurveyExt.GridMeasResults", {IGridMeasurementResults::kIid}, NoValues},
    {"ovraSurveyExt.SurveyCoordResults",
     {ISurveyCoordinateResults::kIid, IResidualSurveyCoordinate::kIid},
     CoordinateValues},
    {"ovraSurveyExt.InstrumentSetupRes",
     {IInstrumentSetupResults::kIid, IResidualInstrumentSetup::kIid},
     InstrumentValues},
};

class ResultObjects : public survey::testing::SurveyDataTest {};

TEST_F(ResultObjects, values_start_empty_and_keep_whatever_is_put) {
  for (const ResultClass& c : kResultClasses) {
    SCOPED_TRACE(c.progId);
    survey::testing::ExpectPlainValues(Make<IUnknown>(c.progId).Get(), c.values());
  }
}

// The rows name 6 + 1 + 2 + 2 = 11 interfaces, and each of the four classes is asked for all 11.
// The grid results, for example, must answer 1 and refuse 10.
TEST_F(ResultObjects, each_class_answers_exactly_its_own_interfaces) {
  std::vector<IID> all;
  for (const ResultClass& c : kResultClasses)
    all.insert(all.end(), c.interfaces.begin(), c.interfaces.end());
  for (const ResultClass& c : kResultClasses) {
    SCOPED_TRACE(c.progId);
    auto object = Make<IUnknown>(c.progId);
    for (const IID& iid : all) {
      SCOPED_TRACE(com::GuidToString(iid));
      const bool own =
          std::find(c.interfaces.begin(), c.interfaces.end(), iid) != c.interfaces.end();
      // A fresh pointer for each query: an answer to the previous interface cannot be mistaken for
      // one to this.
      com::ComPtr<IUnknown> answer;
      EXPECT_EQ(object->QueryInterface(iid, answer.ReleaseAndGetVoidAddress()),
                own ? S_OK : E_NOINTERFACE);
      EXPECT_EQ(bool(answer), own);
    }
    survey::testing::ExpectPlainErrors(object.Get(), c.interfaces);
  }
}

// A put whose copy fails still returns S_OK and keeps the failure as an error value, which a later
// get hands out as an ordinary value. A get whose own copy fails returns the code instead.
TEST_F(ResultObjects, a_copy_that_fails_is_kept_as_an_error_value_and_a_failed_get_says_so) {
  auto residuals = Make<IResidualSurveyCoordinate>("ovraSurveyExt.SurveyCoordResults");
  com::testing::FailVariantCopy(1, E_OUTOFMEMORY);
  EXPECT_EQ(residuals->SetNorthingResidual(0.125), S_OK);
  com::Variant out;
  EXPECT_EQ(residuals->NorthingResidual(&out), S_OK);
  EXPECT_EQ(out, com::Variant::Error(E_OUTOFMEMORY));

  // This put replaces the error value kept above. The failure is armed after it, so that the copy
  // made by the get is the one that fails.
  EXPECT_EQ(residuals->SetNorthingResidual(0.125), S_OK);
  com::testing::FailVariantCopy(1, E_OUTOFMEMORY);
  EXPECT_EQ(residuals->NorthingResidual(&out), E_OUTOFMEMORY);
  // The armed failure is used up by one copy, and the failed get has not touched the kept value:
  // the same call now succeeds with 0.125.
  EXPECT_EQ(residuals->NorthingResidual(&out), S_OK);
  EXPECT_EQ(out, com::Variant(0.125));
}

}  // namespace
