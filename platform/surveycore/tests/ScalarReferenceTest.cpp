/*
 * Checks the rules that units of measure keep: an environment hands out predefined units and the
 * bases they stand on, a unit can also be created empty and then edited, and two units compare by
 * what they measure. A unit's factor and offset lead from it to its base, so equality and the
 * refused edits turn on those and the base, not on the name. Calls answer with an HRESULT and fill
 * an out parameter, and the helpers at the top check the first and return the second.
 */
#include "surveycore/ScalarReference.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

using com::ComPtr;

ComPtr<IScalarReferenceEnvironment> NewEnvironment() {
  ComPtr<IScalarReferenceEnvironment> environment;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // helper that returns one. A failure is recorded and the caller goes on with whatever pointer it
  // got.
  EXPECT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  return environment;
}

ComPtr<IScalarReference> Predefined(IScalarReferenceEnvironment* environment, int32_t code) {
  ComPtr<IScalarReference> reference;
  EXPECT_EQ(environment->PredefinedReference(code, reference.ReleaseAndGetAddressOf()), S_OK);
  return reference;
}

// A reference made the way the survey library builds units: by class, then edited.
ComPtr<IScalarReference> MakeUnit(IScalarReferenceEnvironment* environment, const char* baseName,
                                  const char* name, double factor, double offset = 0.0) {
  ComPtr<IScalarReference> base;
  EXPECT_EQ(environment->BaseReferenceByName(baseName, base.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IScalarReferenceEdit> edit;
  // The object starts out through its edit interface, and its name, base, factor and offset are
  // each set before the unit is handed on.
  EXPECT_EQ(com::CreateObject(surveycore::ScalarReference::kClsid, &edit), S_OK);
  EXPECT_EQ(edit->SetName(name), S_OK);
  EXPECT_EQ(edit->SetBase(base.Get()), S_OK);
  EXPECT_EQ(edit->SetFactor(factor), S_OK);
  EXPECT_EQ(edit->SetOffset(offset), S_OK);
  // The same object seen through its reading interface; the caller's pointer keeps it alive once
  // the local one is gone.
  return edit.As<IScalarReference>();
}

bool Equal(IScalarReference* a, IScalarReference* b) {
  // Starting from VARIANT_FALSE, a failed call that writes nothing counts as unequal, besides
  // being recorded as a failure.
  VARIANT_BOOL equal = VARIANT_FALSE;
  EXPECT_EQ(a->IsEqual(b, &equal), S_OK);
  return equal == VARIANT_TRUE;
}

TEST(ScalarReferenceEnvironment, predefined_codes_name_their_units) {
  auto environment = NewEnvironment();
  struct Case {
    int32_t code;
    const char* name;
    GUID category;
    double factor;
  };
  // Factors are in units of the base, so a foot is 0.3048 of a meter. The angular code must give a
  // unit that calls itself Radian.
  const Case cases[] = {
      {surveycore::kUnitMeter, "Meter", survey::kUnitCategoryLength, 1.0},
      {surveycore::kUnitFoot, "Foot", survey::kUnitCategoryLength, 0.3048},
      {surveycore::kUnitRadian, "Radian", survey::kUnitCategoryAngle, 1.0},
      {surveycore::kUnitAngular, "Radian", survey::kUnitCategoryAngle, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto reference = Predefined(environment.Get(), c.code);
    com::Bstr name;
    GUID category;
    double factor = 0.0;
    // The reads are ASSERTs because category has no starting value: after a failed read the
    // comparisons below would mean nothing.
    ASSERT_EQ(reference->Name(&name), S_OK);
    ASSERT_EQ(reference->UnitCategory(&category), S_OK);
    ASSERT_EQ(reference->Factor(&factor), S_OK);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(category, c.category);
    EXPECT_DOUBLE_EQ(factor, c.factor);
  }
}

TEST(ScalarReferenceEnvironment, each_code_gives_one_object) {
  auto environment = NewEnvironment();
  auto meter = Predefined(environment.Get(), surveycore::kUnitMeter);
  // Compares pointers, not units: asking twice for a code must give the very same object, which
  // IsEqual alone could not show.
  EXPECT_EQ(Predefined(environment.Get(), surveycore::kUnitMeter).Get(), meter.Get());
  // The data sets' angular unit is the radian itself.
  EXPECT_EQ(Predefined(environment.Get(), surveycore::kUnitAngular).Get(),
            Predefined(environment.Get(), surveycore::kUnitRadian).Get());
}

TEST(ScalarReferenceEnvironment, unknown_code_or_base_name_fails_with_no_reference) {
  auto environment = NewEnvironment();
  // A non-null marker that must never be dereferenced. It shows that a failing call itself sets
  // the out pointer to null, and it is put back before the second call for the same reason.
  IScalarReference* reference = reinterpret_cast<IScalarReference*>(1);
  EXPECT_EQ(environment->PredefinedReference(4, &reference), E_INVALIDARG);
  EXPECT_EQ(reference, nullptr);
  reference = reinterpret_cast<IScalarReference*>(1);
  EXPECT_EQ(environment->BaseReferenceByName("Mass", &reference), E_INVALIDARG);
  EXPECT_EQ(reference, nullptr);
  // With nowhere to put the result the answer is E_POINTER, distinct from the E_INVALIDARG of an
  // unknown code.
  EXPECT_EQ(environment->PredefinedReference(3, nullptr), E_POINTER);
}

TEST(ScalarReferenceEnvironment, bases_carry_the_unit_categories) {
  auto environment = NewEnvironment();
  struct Case {
    const char* name;
    GUID category;
    int32_t unit;
  };
  // The lower-case "angle" is deliberate: the other tests ask for "Angle", and both spellings must
  // find the base.
  const Case cases[] = {
      {"Length", survey::kUnitCategoryLength, surveycore::kUnitMeter},
      {"angle", survey::kUnitCategoryAngle, surveycore::kUnitRadian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IScalarReference> base;
    ASSERT_EQ(environment->BaseReferenceByName(c.name, base.ReleaseAndGetAddressOf()), S_OK);
    GUID category;
    ASSERT_EQ(base->UnitCategory(&category), S_OK);
    EXPECT_EQ(category, c.category);

    ComPtr<IScalarReference> none;
    // A base ends the chain: S_FALSE with an empty pointer, which is a success code, so a caller
    // testing only for failure would miss it.
    EXPECT_EQ(base->Base(none.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_FALSE(none);
    // The predefined unit stands on that very base.
    ComPtr<IScalarReference> ofUnit;
    ASSERT_EQ(Predefined(environment.Get(), c.unit)->Base(ofUnit.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(ofUnit.Get(), base.Get());
  }
}

TEST(ScalarReferenceEnvironment, creation_can_be_made_to_fail) {
  const GUID clsid = surveycore::ScalarReferenceEnvironment::kClsid;
  com::testing::FailCreation(clsid, E_OUTOFMEMORY);
  ComPtr<IScalarReferenceEnvironment> environment;
  EXPECT_EQ(com::CreateObject(clsid, &environment), E_OUTOFMEMORY);
  EXPECT_FALSE(environment);
  // S_OK takes the failure set above away again. The checks in between are EXPECTs, so a failing
  // one cannot skip this line and leave the class failing for later tests.
  com::testing::FailCreation(clsid, S_OK);
  EXPECT_EQ(com::CreateObject(clsid, &environment), S_OK);
}

TEST(ScalarReference, is_equal_compares_units_not_objects) {
  auto first = NewEnvironment();
  auto second = NewEnvironment();
  auto meter = Predefined(first.Get(), surveycore::kUnitMeter);
  auto foot = Predefined(first.Get(), surveycore::kUnitFoot);
  struct Case {
    const char* what;
    ComPtr<IScalarReference> a;
    ComPtr<IScalarReference> b;
    bool equal;
  };
  // Each pair varies one thing. Names do not count, as Meter equals Metre. The US survey foot is
  // only about two millionths longer than the foot, yet must differ. Meter and radian both have
  // factor 1 but different bases, and an offset of 100 alone is enough to part two units.
  const Case cases[] = {
      {"meter of two environments", meter, Predefined(second.Get(), surveycore::kUnitMeter), true},
      {"meter built by hand", meter, MakeUnit(second.Get(), "Length", "Metre", 1.0), true},
      {"foot built by hand", foot, MakeUnit(second.Get(), "Length", "International Feet", 0.3048),
       true},
      {"US survey foot is not the foot", foot,
       MakeUnit(first.Get(), "Length", "Feet", 0.3048006096012192), false},
      {"gon from two formulas", MakeUnit(first.Get(), "Angle", "Gon", 2 * 3.141592653589793 / 400),
       MakeUnit(second.Get(), "Angle", "Gon", 3.141592653589793 / 200), true},
      {"meter and radian share a factor only", meter,
       Predefined(first.Get(), surveycore::kUnitRadian), false},
      {"an offset makes another unit", meter, MakeUnit(first.Get(), "Length", "Datum", 1.0, 100.0),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Equal(c.a.Get(), c.b.Get()), c.equal);
    // Asked the other way round as well, since equality must not depend on which unit is asked.
    EXPECT_EQ(Equal(c.b.Get(), c.a.Get()), c.equal);
  }
}

TEST(ScalarReference, edits_that_would_break_conversion_are_refused) {
  auto environment = NewEnvironment();
  auto unit = MakeUnit(environment.Get(), "Length", "Chain", 20.1168);
  // Another interface of the same object, so a change that got through here would show in unit.
  auto edit = unit.As<IScalarReferenceEdit>();
  // Converting into a unit divides by its factor, so zero has no meaning there.
  EXPECT_EQ(edit->SetFactor(0.0), E_INVALIDARG);
  EXPECT_EQ(edit->SetBase(unit.Get()), E_INVALIDARG);
  // A unit on the chain cannot become the chain's base either: the chain would loop.
  ComPtr<IScalarReference> onChain;
  // Link stands on Chain, one hundredth of it. Making it Chain's base would have each stand on the
  // other, and a walk down to the base would never end.
  ASSERT_EQ(surveycore::ScalarReference::MakeUnit("Link", unit.Get(), 0.01, 0.0,
                                                  onChain.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(edit->SetBase(onChain.Get()), E_INVALIDARG);
  double factor = 0.0;
  // The refused edits must leave the unit as it was, not half changed.
  ASSERT_EQ(unit->Factor(&factor), S_OK);
  EXPECT_DOUBLE_EQ(factor, 20.1168);
  VARIANT_BOOL equal;
  EXPECT_EQ(unit->IsEqual(nullptr, &equal), E_INVALIDARG);
}

}  // namespace
