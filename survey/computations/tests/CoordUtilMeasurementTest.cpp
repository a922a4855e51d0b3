// CoordUtil's conversion of measurements and residuals between unit definitions, and the
// distance and height difference between coordinates in base units.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>

#include "CoordUtil.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/OutParam.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

using std::numbers::pi;
using survey::testing::PredefinedUnit;
using survey::testing::UnitOn;
using Residual = IResidualPolarMeasurement;

// A polar measurement that has no unit definition: values and a result object only.
class PlainMeasurement final : public com::ComObject<IPolarMeasurement, ISurveyResults> {
 public:
// The member's name becomes the key in the map. Reading a value that was never set inserts an
// empty one under its key, so the map grows by reads as well as by writes.
#define PLAIN_VALUE(Name)                             \
  HRESULT Set##Name(const com::Variant& v) override { \
    values[#Name] = v;                                \
    return S_OK;                                      \
  }                                                   \
  HRESULT Name(com::Variant* v) override {            \
    *v = values[#Name];                               \
    return S_OK;                                      \
  }
  PLAIN_VALUE(HzAngle)
  PLAIN_VALUE(VAngle)
  PLAIN_VALUE(SlopeDistance)
  PLAIN_VALUE(RodHeight)
  PLAIN_VALUE(Date)
#undef PLAIN_VALUE
  HRESULT SetHzAngleType(int32_t) override {
    // The angle types are accepted and dropped; the getters report a clockwise circle and zenith
    // angles whatever was set.
    return S_OK;
  }
  HRESULT HzAngleType(int32_t* type) override {
    return com::Out(type, survey::kHzAngleClockwise);
  }
  HRESULT SetVAngleType(int32_t) override {
    return S_OK;
  }
  HRESULT VAngleType(int32_t* type) override {
    return com::Out(type, survey::kVAngleZenith);
  }
  HRESULT CopyFrom(IPolarMeasurement*) override {
    return E_NOTIMPL;
  }
  HRESULT SetResults(IUnknown* r) override {
    results = r;
    return S_OK;
  }
  HRESULT Results(IUnknown** r) override {
    // Without a result object the getter fails instead of handing out null, so a conversion onto
    // this measurement has to take that failure as "none yet".
    if (!results) return E_FAIL;
    return results.CopyTo(r);
  }

  std::map<std::string, com::Variant> values;
  com::ComPtr<IUnknown> results;
};

class MeasurementConversion : public survey::testing::SurveyDataTest {
 protected:
  // A measurement in radians and meters (the defaults) with residuals.
  com::ComPtr<IPolarMeasurement> Source() {
    auto source = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    // Pi / 2 to seven decimals. In gon it is about 2e-6 short of 100, which the tolerance of
    // EXPECT_REAL lets through.
    source->SetHzAngle(1.5707963);
    source->SetVAngle(pi / 4);
    source->SetSlopeDistance(3.048);
    // Left empty so that a test can see whether the target keeps a rod height of its own.
    source->SetRodHeight(com::Variant());
    auto residuals = Make<Residual>("ovraSurveyExt.PolarMeasResults");
    // One gon. The lengths below are 1, 2, 3 and 5 feet in meters, all different, so that a
    // residual put in the wrong place shows.
    residuals->SetHzAngleResidual(pi / 200);
    // Text cannot be scaled; it is there to show that such a value goes across unchanged.
    residuals->SetVAngleResidual("text");
    residuals->SetSlopeDistanceResidual(0.3048);
    residuals->SetHorizontalDistanceResidual(0.6096);
    residuals->SetVerticalOffsetResidual(0.9144);
    residuals->SetRodHeightResidual(1.524);
    source.As<ISurveyResults>()->SetResults(residuals.Get());
    return source;
  }

  // A measurement in gon and feet.
  com::ComPtr<IPolarMeasurement> GonAndFeet() {
    auto target = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    auto units = target.As<IPolarMeasurementUnitDefEdit>();
    // The factor is the size of one unit in radians, so a conversion into gon divides by it: (pi /
    // 2) / (pi / 200) = 100.
    const auto gon = UnitOn(surveycore::kUnitRadian, "Gon", pi / 200);
    const auto foot = PredefinedUnit(surveycore::kUnitFoot);
    units->SetHzAngleUnit(gon.Get());
    units->SetVAngleUnit(gon.Get());
    units->SetSlopeDistanceUnit(foot.Get());
    units->SetRodHeightUnit(foot.Get());
    return target;
  }

  // Reads through a getter of either interface. A failed call is recorded but does not end the
  // test, and the value then comes back as the getter left it.
  template <class I>
  static com::Variant Read(I* object, HRESULT (I::*get)(com::Variant*)) {
    com::Variant value;
    EXPECT_EQ((object->*get)(&value), S_OK);
    return value;
  }

  static com::ComPtr<Residual> ResidualsOf(IUnknown* measurement) {
    com::ComPtr<ISurveyResults> results;
    // The measurement must offer ISurveyResults, as the pointer is used unchecked on the next
    // steps. The outcome of Results is not checked either: an object without results simply gives
    // null.
    measurement->QueryInterface(ISurveyResults::kIid, results.ReleaseAndGetVoidAddress());
    com::ComPtr<IUnknown> held;
    results->Results(held.ReleaseAndGetAddressOf());
    return held ? held.As<Residual>() : nullptr;
  }

  survey::CoordUtil util_;
};

// The value is evaluated once. Its type is asserted before dblVal is read, since that member means
// nothing for another type. The assertion returns from the enclosing function, so the macro fits
// only where the function returns void.
#define EXPECT_REAL(value, expected)        \
  do {                                      \
    const com::Variant v_ = (value);        \
    ASSERT_EQ(v_.vt, VT_R8);                \
    EXPECT_NEAR(v_.dblVal, expected, 1e-5); \
  } while (false)

TEST_F(MeasurementConversion, values_and_residuals_go_into_the_targets_units) {
  auto source = Source();
  auto target = GonAndFeet();
  // Two feet, in the target's own unit. The source's rod height is empty and must not wipe it out.
  target->SetRodHeight(2.0);
  ASSERT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), S_OK);
  using M = IPolarMeasurement;
  EXPECT_REAL(Read<M>(target.Get(), &M::HzAngle), 100.0);
  // (pi / 4) / (pi / 200) = 50 gon, and the slope distance below is 3.048 / 0.3048 = 10 feet.
  EXPECT_REAL(Read<M>(target.Get(), &M::VAngle), 50.0);
  EXPECT_REAL(Read<M>(target.Get(), &M::SlopeDistance), 10.0);
  EXPECT_REAL(Read<M>(target.Get(), &M::RodHeight), 2.0);  // the source has none

  // The target had no result object: one is made, attached and filled.
  auto residuals = ResidualsOf(target.Get());
  ASSERT_TRUE(residuals);
  // The object made for the target is the polar kind of result, not just something that holds
  // residuals.
  EXPECT_TRUE(residuals.As<IPolarMeasurementResults>());
  EXPECT_REAL(Read<Residual>(residuals.Get(), &Residual::HzAngleResidual), 1.0);
  EXPECT_EQ(Read<Residual>(residuals.Get(), &Residual::VAngleResidual), com::Variant("text"));
  EXPECT_REAL(Read<Residual>(residuals.Get(), &Residual::SlopeDistanceResidual), 1.0);
  // GonAndFeet sets no unit for horizontal distances or vertical offsets as such, yet both come
  // out in feet: 0.6096 / 0.3048 = 2 and 0.9144 / 0.3048 = 3.
  EXPECT_REAL(Read<Residual>(residuals.Get(), &Residual::HorizontalDistanceResidual), 2.0);
  EXPECT_REAL(Read<Residual>(residuals.Get(), &Residual::VerticalOffsetResidual), 3.0);
  EXPECT_REAL(Read<Residual>(residuals.Get(), &Residual::RodHeightResidual), 5.0);

  // A result object the target holds is filled, not replaced.
  auto again = ResidualsOf(target.Get());
  ASSERT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), S_OK);
  // The reference in `again` keeps the first object alive, so a replacement could not come to lie
  // at the same address and pass for it.
  EXPECT_EQ(ResidualsOf(target.Get()), again);
}

TEST_F(MeasurementConversion, a_target_without_units_takes_only_the_residuals_as_they_are) {
  auto source = Source();
  com::ComPtr<PlainMeasurement> target;
  ASSERT_EQ(com::MakeObject(&target), S_OK);
  ASSERT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), S_OK);
  // Since a read would add a key too, an empty map shows that the target's values were neither
  // written nor asked for.
  EXPECT_TRUE(target->values.empty());
  ASSERT_TRUE(target->results);
  auto residuals = target->results.As<Residual>();
  ASSERT_TRUE(residuals);
  // Still meters: with no unit to convert into, 0.3048 is not turned into 1 foot. The comparison
  // is exact because no arithmetic should have touched the value.
  EXPECT_EQ(Read<Residual>(residuals.Get(), &Residual::SlopeDistanceResidual),
            com::Variant(0.3048));
  EXPECT_EQ(Read<Residual>(residuals.Get(), &Residual::HzAngleResidual), com::Variant(pi / 200));
}

TEST_F(MeasurementConversion, refusals_and_failures) {
  auto source = Source();
  auto target = GonAndFeet();
  com::ComPtr<PlainMeasurement> plain;
  ASSERT_EQ(com::MakeObject(&plain), S_OK);
  EXPECT_EQ(util_.ConvertMeasurementResults(nullptr, target.Get()), E_INVALIDARG);
  EXPECT_EQ(util_.ConvertMeasurementResults(source.Get(), nullptr), E_INVALIDARG);
  // A measurement without unit definitions is refused as the source, although the test above
  // accepts it as the target.
  EXPECT_EQ(util_.ConvertMeasurementResults(plain.Get(), target.Get()), E_INVALIDARG);

  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, E_OUTOFMEMORY);
  // The cause is not passed on: the creation fails with E_OUTOFMEMORY and the caller gets
  // E_UNEXPECTED.
  EXPECT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), E_UNEXPECTED);
  // S_OK lets the class be created again. Left out, the next case would fail for this reason and
  // not for its own.
  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, S_OK);

  com::testing::FailCreation(CLSID_PolarMeasurementResults, E_OUTOFMEMORY);
  // This needs a target that holds no result object yet; one that had results would be filled
  // without creating any.
  EXPECT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), E_UNEXPECTED);
  com::testing::FailCreation(CLSID_PolarMeasurementResults, S_OK);

  // The source's Hz unit is its own; its V unit, a default, cannot be made: the Hz angle is
  // across, the rest is not.
  source.As<IPolarMeasurementUnitDefEdit>()->SetHzAngleUnit(
      PredefinedUnit(surveycore::kUnitRadian).Get());
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(util_.ConvertMeasurementResults(source.Get(), target.Get()), E_FAIL);
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, S_OK);
  using M = IPolarMeasurement;
  EXPECT_REAL(Read<M>(target.Get(), &M::HzAngle), 100.0);
  // The same target went through the failed calls above, so an empty V angle also shows that none
  // of them got as far as writing it.
  EXPECT_EQ(Read<M>(target.Get(), &M::VAngle).vt, VT_EMPTY);
}

class DistanceAndHeight : public survey::testing::SurveyDataTest {
 protected:
  // Takes variants rather than doubles, so that a test can leave a single value out by passing an
  // empty one.
  com::ComPtr<ISurveyCoordinate> Point(ISpatialReference* reference, const com::Variant& e,
                                       const com::Variant& n, const com::Variant& h) {
    auto c = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(reference);
    c->SetEasting(e);
    c->SetNorthing(n);
    c->SetHeight(h);
    return c;
  }

  survey::CoordUtil util_;
};

TEST_F(DistanceAndHeight, come_in_meters_whatever_the_systems_unit) {
  struct Case {
    const char* name;
    com::ComPtr<ISpatialReference> reference;
    com::Variant toHeight;
    double distance, height;
  };
  // The points lie 3 and 4 units apart, which makes 5, and their heights 12 - 10 = 2. In the
  // system in feet the same numbers mean 1.524 m and 0.6096 m.
  const Case cases[] = {
      {"meters", survey::testing::Utm32North(), 12.0, 5.0, 2.0},
      {"feet", survey::testing::Utm32NorthInFeet(), 12.0, 5.0 * 0.3048, 2.0 * 0.3048},
      {"one height missing", survey::testing::Utm32North(), {}, 5.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto from = Point(c.reference.Get(), 501000.0, 5402000.0, 10.0);
    auto to = Point(c.reference.Get(), 501003.0, 5402004.0, c.toHeight);
    // Neither start value is a possible answer. This matters most for the missing height, where 0
    // is expected and has to be written by the call.
    double distance = -1, height = -1;
    EXPECT_EQ(util_.GetDistanceAndHeightDifference(from.Get(), to.Get(), &distance, &height), S_OK);
    EXPECT_NEAR(distance, c.distance, 1e-6);
    EXPECT_NEAR(height, c.height, 1e-6);
    // The coordinates themselves are left as they were.
    com::Variant easting;
    from->Easting(&easting);
    // Exactly the number put in. Had the conversion been done in place, the case in feet would
    // read 152704.8 here.
    EXPECT_EQ(easting, com::Variant(501000.0));
  }
}

TEST_F(DistanceAndHeight, come_in_radians_in_a_geographic_system) {
  auto from = Point(survey::testing::Geographic().Get(), 9.0, 48.0, com::Variant());
  auto to = Point(survey::testing::Geographic().Get(), 9.003, 48.004, com::Variant());
  double distance = 0, height = -1;
  EXPECT_EQ(util_.GetDistanceAndHeightDifference(from.Get(), to.Get(), &distance, &height), S_OK);
  // The differences of 0.003 and 0.004 degrees are combined as on a plane, to 0.005 degrees, and
  // turned into radians, about 8.7e-5. The longitude difference is not shortened for the latitude.
  EXPECT_NEAR(distance, 0.005 * pi / 180, 1e-12);
  // With no height on either side the difference is 0, not an error.
  EXPECT_EQ(height, 0.0);
}

TEST_F(DistanceAndHeight, need_a_position_on_both_sides) {
  auto utm = survey::testing::Utm32North();
  auto from = Point(utm.Get(), 501000.0, 5402000.0, 10.0);
  auto noNorthing = Point(utm.Get(), 501003.0, com::Variant(), 12.0);
  double distance = -1, height = -1;
  // A coordinate that lacks half its position gives E_FAIL, whereas a null one is a bad argument.
  // A missing height alone would be no failure.
  EXPECT_EQ(util_.GetDistanceAndHeightDifference(from.Get(), noNorthing.Get(), &distance, &height),
            E_FAIL);
  EXPECT_EQ(util_.GetDistanceAndHeightDifference(nullptr, from.Get(), &distance, &height),
            E_INVALIDARG);
  // Set only after the points are made, because Point creates coordinates of this same class.
  com::testing::FailCreation(CLSID_SurveyCoordinate, E_OUTOFMEMORY);
  // The point has a full position and stands on both sides, so the blocked creation is the only
  // thing left to fail.
  EXPECT_EQ(util_.GetDistanceAndHeightDifference(from.Get(), from.Get(), &distance, &height),
            E_UNEXPECTED);
}

TEST_F(DistanceAndHeight, converted_units_go_into_the_output_or_the_coordinate) {
  auto feet = Point(survey::testing::Utm32NorthInFeet().Get(), 510000.0, 5400000.0, 100.0);
  auto output = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  // Position in meters, height in yards.
  const auto yard = UnitOn(surveycore::kUnitMeter, "Yard", 0.9144);
  // Null for the position unit stands for meters: 5400000 feet become 1645920 m. The height goes
  // by way of meters into yards, 100 * 0.3048 / 0.9144 = 33.33.
  EXPECT_EQ(util_.ConvertCoordinateUnits(feet.Get(), nullptr, yard.Get(), output.Get()), S_OK);
  com::Variant value;
  output->Height(&value);
  EXPECT_REAL(value, 100.0 / 3.0);
  output->Northing(&value);
  EXPECT_REAL(value, 5400000.0 * 0.3048);

  // With no output given the coordinate itself is rewritten, and both null units mean meters: its
  // height goes from 100 feet to 30.48.
  EXPECT_EQ(util_.ConvertCoordinateUnits(feet.Get(), nullptr, nullptr, nullptr), S_OK);
  feet->Height(&value);
  EXPECT_REAL(value, 30.48);
  // The output may be left out, the source may not.
  EXPECT_EQ(util_.ConvertCoordinateUnits(nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
