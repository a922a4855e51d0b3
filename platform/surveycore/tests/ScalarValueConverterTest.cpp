/*
 * Checks that a converter takes a value from one unit to another through their common base,
 * following units defined on other units. A converter is created, given its pair by SetReferences
 * and then asked to Convert, and it can be given a new pair at any time. Several tests convert,
 * change a unit and convert again without setting the pair anew, so results resolved earlier must
 * not outlive an edit. The rest cover many units in turn, refused input and failing creation.
 */
#include "surveycore/ScalarValueConverter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"

namespace {

using com::ComPtr;
constexpr double kPi = std::numbers::pi;

// Gives each test a fresh environment and helpers for units and converters. The helpers use EXPECT
// because they return values, so after a failure a test may go on with an empty pointer.
class ScalarValueConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the bodies can use environment_
    // without checking it.
    ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment_),
              S_OK);
  }

  ComPtr<IScalarReference> Predefined(int32_t code) {
    ComPtr<IScalarReference> reference;
    EXPECT_EQ(environment_->PredefinedReference(code, reference.ReleaseAndGetAddressOf()), S_OK);
    return reference;
  }

  // Gon, degree and the US foot are not predefined: callers make them on the bases.
  ComPtr<IScalarReference> OnBase(const char* baseName, double factor, double offset = 0.0) {
    ComPtr<IScalarReference> base;
    EXPECT_EQ(environment_->BaseReferenceByName(baseName, base.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IScalarReference> unit;
    EXPECT_EQ(surveycore::ScalarReference::MakeUnit("unit", base.Get(), factor, offset,
                                                    unit.ReleaseAndGetAddressOf()),
              S_OK);
    return unit;
  }

  // The converter comes without a pair of units; SetReferences has to be called before Convert.
  static ComPtr<IScalarValueConverter> NewConverter() {
    ComPtr<IScalarValueConverter> converter;
    EXPECT_EQ(com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter), S_OK);
    return converter;
  }

  ComPtr<IScalarReferenceEnvironment> environment_;
};

TEST_F(ScalarValueConverterTest, converts_between_units_of_one_base) {
  auto meter = Predefined(surveycore::kUnitMeter);
  auto foot = Predefined(surveycore::kUnitFoot);
  auto radian = Predefined(surveycore::kUnitAngular);
  auto degree = OnBase("Angle", kPi / 180);
  auto gon = OnBase("Angle", 2 * kPi / 400);
  auto usFoot = OnBase("Length", 1200.0 / 3937.0);
  // 5 units above a datum 100 m up are 105 m.
  auto datum = OnBase("Length", 1.0, 100.0);
  // The expected values follow (value * from.factor + from.offset - to.offset) / to.factor. For 90
  // degrees in gon, 90 * pi / 180 is pi / 2, and divided by 2 pi / 400 that is 100. For 105 m on
  // the datum, 105 - 100 is 5.
  struct Case {
    const char* what;
    ComPtr<IScalarReference> from;
    ComPtr<IScalarReference> to;
    double value;
    double expected;
  };
  // Reference values: 1 ft = 0.3048 m exactly; 1 US ft = 1200/3937 m; 400 gon = 360 deg = 2 pi.
  const Case cases[] = {
      {"meter to foot", meter, foot, 0.3048, 1.0},
      {"foot to meter", foot, meter, 100.0, 30.48},
      {"US foot to meter", usFoot, meter, 3937.0, 1200.0},
      {"US foot to foot", usFoot, foot, 1.0, 1.000002000004},
      {"radian to degree", radian, degree, kPi, 180.0},
      {"degree to gon", degree, gon, 90.0, 100.0},
      {"gon to radian", gon, radian, 200.0, kPi},
      {"gon to degree, negative", gon, degree, -50.0, -45.0},
      {"datum to meter", datum, meter, 5.0, 105.0},
      {"meter to datum", meter, datum, 105.0, 5.0},
      {"zero stays zero", meter, foot, 0.0, 0.0},
  };
  // One converter serves all the cases, so each SetReferences must fully replace the pair before
  // it.
  auto converter = NewConverter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(converter->SetReferences(c.from.Get(), c.to.Get()), S_OK);
    // None of the cases expects -1, so a Convert that succeeds without writing its result is
    // caught, even where zero is expected.
    double result = -1.0;
    ASSERT_EQ(converter->Convert(com::Variant(), c.value, &result), S_OK);
    // The tolerance is relative for results above 1 and absolute below: 1200 may be off by 1.2e-6,
    // while zero still allows 1e-9.
    EXPECT_NEAR(result, c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)));
  }
}

TEST_F(ScalarValueConverterTest, follows_a_unit_defined_on_another_unit) {
  // Centimetres counted from a mark 2 m up: 150 of them are 3.5 m.
  auto meter = Predefined(surveycore::kUnitMeter);
  ComPtr<IScalarReference> marked;
  // The offset is in units of the base and is added after the factor: 150 * 0.01 + 2 = 3.5, not
  // (150 + 2) * 0.01 = 1.52.
  ASSERT_EQ(surveycore::ScalarReference::MakeUnit("cm from mark", meter.Get(), 0.01, 2.0,
                                                  marked.ReleaseAndGetAddressOf()),
            S_OK);
  auto converter = NewConverter();
  ASSERT_EQ(converter->SetReferences(marked.Get(), Predefined(surveycore::kUnitFoot).Get()), S_OK);
  double feet = 0.0;
  ASSERT_EQ(converter->Convert(com::Variant(), 150.0, &feet), S_OK);
  EXPECT_NEAR(feet, 3.5 / 0.3048, 1e-9);
}

// A unit of another implementation, whose factor changes without any edit call.
class PlainUnit : public com::ComObject<IScalarReference> {
 public:
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr("plain")); }
  // Taken from the base, so base_ must be set before the unit is used; a newly made one has none.
  HRESULT UnitCategory(GUID* category) override { return base_->UnitCategory(category); }
  HRESULT Base(IScalarReference** base) override { return base_.CopyTo(base); }
  HRESULT Factor(double* factor) override { return com::Out(factor, factor_); }
  HRESULT Offset(double* offset) override { return com::Out(offset, 0.0); }
  // Conversions with this unit must still succeed, so the converter cannot depend on a unit being
  // able to compare itself.
  HRESULT IsEqual(IScalarReference*, VARIANT_BOOL*) override { return E_NOTIMPL; }

  ComPtr<IScalarReference> base_;
  // Public so that a test can assign it directly, with no call through which the unit could
  // announce the change.
  double factor_ = 1.0;
};

TEST_F(ScalarValueConverterTest, follows_edits_made_after_converting) {
  // Each case converts 10 units of a chain (unit on a middle unit on the meter) into feet,
  // edits one of the references, and converts again.
  struct Chain {
    // unit stands on middle and middle on the meter, while target is a foot of its own. Editing
    // the predefined foot instead would change an object shared by whoever asks for that code.
    ComPtr<IScalarReference> unit, middle, target;
    ComPtr<IScalarReferenceEdit> Edit(const ComPtr<IScalarReference>& r) {
      return r.As<IScalarReferenceEdit>();
    }
  };
  const struct {
    const char* edit;
    // The edits' own results are dropped. A refused edit still shows, because the second
    // conversion would then give the old value and each case expects another.
    void (*apply)(Chain&, const ComPtr<IScalarReference>& meter);
    // Worked out along the chain, where both factors start at 2. With the unit's factor at 3 it is
    // 10 * 3 * 2 = 60, with its offset at 1 it is (10 * 2 + 1) * 2 = 42, with the middle's factor
    // at 5 it is 10 * 2 * 5 = 100, and straight on the meter 10 * 2 = 20. Editing the target
    // leaves the 40 m alone.
    double meters;  // what 10 units are after the edit
  } cases[] = {
      {"the unit's factor", [](Chain& c, auto&) { c.Edit(c.unit)->SetFactor(3.0); }, 60.0},
      {"the unit's offset", [](Chain& c, auto&) { c.Edit(c.unit)->SetOffset(1.0); }, 42.0},
      {"the middle's factor", [](Chain& c, auto&) { c.Edit(c.middle)->SetFactor(5.0); }, 100.0},
      {"the unit's base", [](Chain& c, auto& m) { c.Edit(c.unit)->SetBase(m.Get()); }, 20.0},
      {"the target's factor", [](Chain& c, auto&) { c.Edit(c.target)->SetFactor(1.0); }, 40.0},
  };
  auto meter = Predefined(surveycore::kUnitMeter);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    // Built anew for each case, so that one edit does not carry over into the next.
    Chain chain;
    ASSERT_EQ(surveycore::ScalarReference::MakeUnit("middle", meter.Get(), 2.0, 0.0,
                                                    chain.middle.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(surveycore::ScalarReference::MakeUnit("unit", chain.middle.Get(), 2.0, 0.0,
                                                    chain.unit.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(surveycore::ScalarReference::MakeUnit("foot", meter.Get(), 0.3048, 0.0,
                                                    chain.target.ReleaseAndGetAddressOf()),
              S_OK);
    auto converter = NewConverter();
    ASSERT_EQ(converter->SetReferences(chain.unit.Get(), chain.target.Get()), S_OK);
    double feet = 0.0;
    // This first conversion matters: it gives the converter the chance to keep what it resolved,
    // which the edit must then make stale. 10 units are 10 * 2 * 2 = 40 m.
    ASSERT_EQ(converter->Convert(com::Variant(), 10.0, &feet), S_OK);
    EXPECT_NEAR(feet, 40.0 / 0.3048, 1e-9);
    c.apply(chain, meter);
    ASSERT_EQ(converter->Convert(com::Variant(), 10.0, &feet), S_OK);
    // The std::string makes this a comparison of text, not of pointers. Only this case changes the
    // divisor, from 0.3048 to 1.
    const double footInMeters = c.edit == std::string("the target's factor") ? 1.0 : 0.3048;
    EXPECT_NEAR(feet, c.meters / footInMeters, 1e-9);
  }
}

TEST_F(ScalarValueConverterTest, follows_a_unit_of_another_implementation) {
  ComPtr<PlainUnit> plain;
  ASSERT_EQ(com::MakeObject(&plain), S_OK);
  plain->base_ = Predefined(surveycore::kUnitMeter);
  plain->factor_ = 2.0;
  auto converter = NewConverter();
  ASSERT_EQ(converter->SetReferences(plain.Get(), Predefined(surveycore::kUnitMeter).Get()), S_OK);
  double meters = 0.0;
  ASSERT_EQ(converter->Convert(com::Variant(), 3.0, &meters), S_OK);
  EXPECT_EQ(meters, 6.0);
  // No edit call takes place, so 12 can only come out if the converter asks the unit for its
  // factor again.
  plain->factor_ = 4.0;
  ASSERT_EQ(converter->Convert(com::Variant(), 3.0, &meters), S_OK);
  EXPECT_EQ(meters, 12.0);
}

TEST_F(ScalarValueConverterTest, many_units_in_turn_convert_as_each_alone) {
  // More units than a converter keeps resolved, converted round after round in pairs.
  auto meter = Predefined(surveycore::kUnitMeter);
  std::vector<ComPtr<IScalarReference>> units;
  // Factors run from 0.5 to 5.5 and offsets from 0.25 to 2.75, so each unit differs from the
  // others and a mix-up changes the result.
  for (int i = 1; i <= 11; ++i) units.push_back(OnBase("Length", i * 0.5, i * 0.25));
  auto converter = NewConverter();
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < units.size(); ++i) {
      // 7 and 11 have no common divisor, so in each round every unit is the target exactly once,
      // and the round shifts the pairing. Once a round a unit is paired with itself, as 0 with 0
      // in the first.
      const size_t j = (i * 7 + round) % units.size();
      ASSERT_EQ(converter->SetReferences(units[i].Get(), units[j].Get()), S_OK);
      double value = 0.0;
      ASSERT_EQ(converter->Convert(com::Variant(), 2.0, &value), S_OK);
      // units[i] was built from i + 1. For i = 1 and j = 7, 2 * 1 + 0.5 = 2.5 m, and (2.5 - 2) / 4
      // = 0.125. The steps of 0.5 and 0.25 are exact in binary, which allows the tight comparison.
      const double expected =
          ((2.0 * (i + 1) * 0.5 + (i + 1) * 0.25) - (j + 1) * 0.25) / ((j + 1) * 0.5);
      EXPECT_DOUBLE_EQ(value, expected) << i << " to " << j;
    }
}

TEST_F(ScalarValueConverterTest, refuses_what_it_cannot_convert) {
  auto converter = NewConverter();
  double result = 7.0;
  // No pair has been set yet, which is a matter of call order and so has its own code.
  EXPECT_EQ(converter->Convert(com::Variant(), 1.0, &result), E_UNEXPECTED);
  EXPECT_EQ(converter->SetReferences(Predefined(surveycore::kUnitMeter).Get(), nullptr),
            E_INVALIDARG);
  // Setting a length against an angle is accepted; the mismatch is reported only by Convert.
  ASSERT_EQ(converter->SetReferences(Predefined(surveycore::kUnitMeter).Get(),
                                     Predefined(surveycore::kUnitRadian).Get()),
            S_OK);
  EXPECT_EQ(converter->Convert(com::Variant(), 1.0, &result), E_FAIL);
  // Neither failed conversion may have touched the caller's value.
  EXPECT_EQ(result, 7.0);
  EXPECT_EQ(converter->Convert(com::Variant(), 1.0, nullptr), E_POINTER);

  ComPtr<IScalarReference> from;
  ASSERT_EQ(converter->FromReference(from.ReleaseAndGetAddressOf()), S_OK);
  // The failed conversion leaves the pair in place. Comparing pointers works because the
  // environment gives one object for each code.
  EXPECT_EQ(from.Get(), Predefined(surveycore::kUnitMeter).Get());
}

TEST_F(ScalarValueConverterTest, creation_can_be_made_to_fail) {
  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, E_UNEXPECTED);
  ComPtr<IScalarValueConverter> converter;
  EXPECT_EQ(com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter), E_UNEXPECTED);
  // Lifts the failure before NewConverter is called, which expects creation to succeed.
  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, S_OK);
  EXPECT_TRUE(NewConverter());
}

}  // namespace
