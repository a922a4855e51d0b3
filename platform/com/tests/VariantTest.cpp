/*
 * Checks Variant and the Automation calls that work on it: conversion under a locale, comparison,
 * copying, moving and clearing, along with the SafeArray a variant can hold. Conversions and
 * comparisons run from tables of cases. For ownership, the values of ValuesOfEveryKind are
 * assigned over one another in every pairing, and HoldsTheSame then looks at what is held besides
 * type and value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "com/ComError.h"
#include "com/Object.h"
#include "com/Variant.h"

using com::Variant;

namespace {

// The expected value is compared only where hr is a success, so the failing rows carry an empty
// Variant as a filler.
struct ChangeCase {
  const char* name;
  Variant from;
  VARTYPE to;
  LCID lcid;
  HRESULT hr;
  Variant expected;
};

TEST(Variant, change_type_follows_ole_rules) {
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The locale decides the marks, so
  // "1,234.5" under 1033 and "1.234,5" under 1031 are the same number. True is -1, both as a
  // number and as text. Dates count days from 30 December 1899, so 2.5 is noon on 1 January 1900.
  // Currency is an integer of ten-thousandths: 1.23456 becomes 12346, that is 1.2346.
  const ChangeCase cases[] = {
      {"empty to R8 is zero", Variant(), VT_R8, 1033, S_OK, Variant(0.0)},
      {"empty to text is empty", Variant(), VT_BSTR, 1033, S_OK, Variant("")},
      {"null to R8 fails", Variant::Null(), VT_R8, 1033, DISP_E_TYPEMISMATCH, Variant()},
      {"null to text fails", Variant::Null(), VT_BSTR, 1033, DISP_E_TYPEMISMATCH, Variant()},
      {"half rounds to even down", Variant(2.5), VT_I4, 1033, S_OK, Variant(int32_t(2))},
      {"half rounds to even up", Variant(3.5), VT_I4, 1033, S_OK, Variant(int32_t(4))},
      {"negative half to even", Variant(-2.5), VT_I2, 1033, S_OK, Variant(int16_t(-2))},
      {"I2 overflow", Variant(int32_t(40000)), VT_I2, 1033, DISP_E_OVERFLOW, Variant()},
      {"I4 overflow", Variant(3e9), VT_I4, 1033, DISP_E_OVERFLOW, Variant()},
      {"UI1 negative overflows", Variant(int32_t(-1)), VT_UI1, 1033, DISP_E_OVERFLOW, Variant()},
      {"text to R8 in en-US", Variant("1,234.5"), VT_R8, 1033, S_OK, Variant(1234.5)},
      {"text to R8 in de-DE", Variant("1.234,5"), VT_R8, 1031, S_OK, Variant(1234.5)},
      {"non-numeric text fails", Variant("abc"), VT_R8, 1033, DISP_E_TYPEMISMATCH, Variant()},
      {"true text to bool", Variant("true"), VT_BOOL, 1033, S_OK, Variant(true)},
      {"bool to I4 is -1", Variant(true), VT_I4, 1033, S_OK, Variant(int32_t(-1))},
      {"bool to text", Variant(true), VT_BSTR, 1033, S_OK, Variant("-1")},
      {"R8 to text in de-DE", Variant(0.5), VT_BSTR, 1031, S_OK, Variant("0,5")},
      {"R4 to text keeps 7 digits", Variant(0.1f), VT_BSTR, 1033, S_OK, Variant("0.1")},
      {"I4 to text", Variant(int32_t(-42)), VT_BSTR, 1033, S_OK, Variant("-42")},
      {"error to R8 fails", Variant::Error(E_FAIL), VT_R8, 1033, DISP_E_TYPEMISMATCH, Variant()},
      {"object to R8 fails", Variant(static_cast<IUnknown*>(nullptr)), VT_R8, 1033,
       DISP_E_TYPEMISMATCH, Variant()},
      {"date to R8", Variant::Date(2.25), VT_R8, 1033, S_OK, Variant(2.25)},
      {"date to text", Variant::Date(2.5), VT_BSTR, 1033, S_OK, Variant("1/1/1900 12:00:00 PM")},
      {"R8 to currency", Variant(1.23456), VT_CY, 1033, S_OK, Variant::Currency({12346})},
  };
  for (const ChangeCase& c : cases) {
    Variant out;
    EXPECT_EQ(VariantChangeTypeEx(&out, &c.from, c.lcid, 0, c.to), c.hr) << c.name;
    if (SUCCEEDED(c.hr)) {
      EXPECT_TRUE(out == c.expected) << c.name << ": " << out.vt;
    }
  }
}

struct CompareCase {
  const char* name;
  Variant left, right;
  HRESULT expected;
};

TEST(Variant, compare_across_types) {
  // The outcome comes back as the HRESULT itself. A null on either side gives VARCMP_NULL, even
  // against another null, so two nulls are not equal here.
  const CompareCase cases[] = {
      {"I4 equals R8", Variant(int32_t(2)), Variant(2.0), VARCMP_EQ},
      {"I2 less than R4", Variant(int16_t(1)), Variant(1.5f), VARCMP_LT},
      {"null operand", Variant::Null(), Variant(1.0), VARCMP_NULL},
      {"two nulls", Variant::Null(), Variant::Null(), VARCMP_NULL},
      {"texts", Variant("abc"), Variant("abd"), VARCMP_LT},
      {"texts differ in case", Variant("B"), Variant("a"), VARCMP_LT},
      {"empty is zero", Variant(), Variant(0.0), VARCMP_EQ},
      {"number below non-numeric text", Variant(5.0), Variant("x"), VARCMP_LT},
  };
  for (const CompareCase& c : cases)
    EXPECT_EQ(VarCmp(&c.left, &c.right, 1033, 0), c.expected) << c.name;
  Variant b("B"), a("a");
  // The table has "B" below "a" when no flag is given; ignoring case turns the order round, which
  // shows that the flag takes effect.
  EXPECT_EQ(VarCmp(&b, &a, 1033, NORM_IGNORECASE), VARCMP_GT);
}

TEST(Variant, null_text_differs_from_empty_text) {
  // A default Bstr is null, while one made from "" is a text of length zero. Variant must keep the
  // two apart, both when storing and when comparing.
  Variant nullText{com::Bstr()};
  Variant emptyText{com::Bstr("")};
  EXPECT_TRUE(nullText.bstrVal.IsNull());
  EXPECT_FALSE(emptyText.bstrVal.IsNull());
  EXPECT_FALSE(nullText == emptyText);
}

TEST(Variant, copy_is_deep_and_can_fail) {
  // Three doubles with indexes 1 to 3. The integer 7 put at index 2 is converted to the element
  // type and read back as 7.0; index 4 is the first past the end.
  auto array = com::SafeArray::Create1D(VT_R8, 3, 1);
  ASSERT_EQ(array->PutElement({2}, Variant(int32_t(7))), S_OK);
  Variant original(std::move(array));
  EXPECT_EQ(original.vt, VT_ARRAY | VT_R8);

  Variant copy;
  ASSERT_EQ(VariantCopy(&copy, &original), S_OK);
  // Writes to the copy alone. If the two shared one array, the original would now read 1.0 instead
  // of 7.0.
  ASSERT_EQ(copy.parray->PutElement({2}, Variant(1.0)), S_OK);
  Variant element;
  ASSERT_EQ(original.parray->GetElement({2}, &element), S_OK);
  EXPECT_TRUE(element == Variant(7.0));
  EXPECT_EQ(original.parray->GetElement({4}, &element), DISP_E_BADINDEX);

  // Makes the next copy fail; the target must then be empty, not half filled.
  com::testing::FailVariantCopy(1);
  Variant failed;
  EXPECT_EQ(VariantCopy(&failed, &original), E_OUTOFMEMORY);
  EXPECT_TRUE(failed.IsEmpty());
}

struct IHeld : IUnknown {
  COM_INTERFACE_ID("{9D1C0A50-1111-4C3B-8D2E-000000000001}");
};
// Adds no methods: it is there to be held and to have its references counted.
class Held : public com::ComObject<IHeld> {};

// What a copy holds beside its type and value: a copy holds exactly what its source does.
bool HoldsTheSame(const Variant& a, const Variant& b) {
  // Fields are compared whatever the type, since equal variants may still hold different things.
  // For arrays only their presence is compared, as a deep copy has an array at another address.
  return a == b && a.bstrVal == b.bstrVal && a.punkVal.Get() == b.punkVal.Get() &&
         (a.parray != nullptr) == (b.parray != nullptr) && a.decVal == b.decVal;
}

// A value of each kind that holds something of its own, `object` among them.
std::vector<Variant> ValuesOfEveryKind(IUnknown* object) {
  std::vector<Variant> values;
  values.emplace_back(2.5);
  values.emplace_back(int32_t(-3));
  values.push_back(Variant::Null());
  values.emplace_back("text");
  values.emplace_back(com::Bstr(""));
  values.emplace_back(object);
  values.emplace_back(com::SafeArray::Create1D(VT_I4, 2, 0));
  values.push_back(Variant::Decimal(DECIMAL{2, 0x80, 0, 12345}));
  // The last value is a double that also holds a text. Code that goes by the type alone when it
  // clears, copies or moves would miss that text.
  values.emplace_back(0.5);
  values.back().bstrVal = com::Bstr("left over");  // held whatever the type says
  return values;
}

TEST(Variant, clear_and_move_leave_nothing_held) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  for (const Variant& value : ValuesOfEveryKind(object->NonDelegatingUnknown())) {
    Variant cleared(value);
    cleared.Clear();
    EXPECT_TRUE(HoldsTheSame(cleared, Variant{})) << value.vt;
    Variant from(value);
    const Variant moved(std::move(from));
    EXPECT_TRUE(HoldsTheSame(moved, value)) << value.vt;
    // Reading the source after the move is intended: it must be left empty, not merely in some
    // valid state.
    EXPECT_TRUE(HoldsTheSame(from, Variant{})) << value.vt;
  }
}

TEST(Variant, copy_and_assignment_replace_whatever_was_held) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  const std::vector<Variant> values = ValuesOfEveryKind(object->NonDelegatingUnknown());
  for (const Variant& from : values) {
    Variant copied(from);
    EXPECT_TRUE(HoldsTheSame(copied, from)) << from.vt;
    // Nine values make 81 pairings, each kind over itself included. What the target held before
    // must leave no trace, such as an old text beneath a new number.
    for (const Variant& onto : values) {
      Variant assigned(onto);
      assigned = from;
      EXPECT_TRUE(HoldsTheSame(assigned, from)) << from.vt << " onto " << onto.vt;
      // VariantCopy must replace the old content just as the assignment operator does.
      Variant viaCopy(onto);
      ASSERT_EQ(VariantCopy(&viaCopy, &from), S_OK);
      EXPECT_TRUE(HoldsTheSame(viaCopy, from)) << from.vt << " onto " << onto.vt;
    }
  }
}

TEST(Variant, move_assignment_replaces_whatever_was_held) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  const std::vector<Variant> values = ValuesOfEveryKind(object->NonDelegatingUnknown());
  for (const Variant& value : values)
    for (const Variant& onto : values) {
      Variant from(value);
      Variant assigned(onto);
      assigned = std::move(from);
      EXPECT_TRUE(HoldsTheSame(assigned, value)) << value.vt << " onto " << onto.vt;
      EXPECT_TRUE(HoldsTheSame(from, Variant{})) << value.vt << " onto " << onto.vt;
    }
  // No value assigned over still holds the object: the test and the list alone do.
  object.Get()->AddRef();
  // Release returns the count that is left, so the pair reads it without changing it. More than 2
  // would mean that an assignment had kept a reference too many, fewer that one was released
  // twice.
  EXPECT_EQ(object.Get()->Release(), 2u);
}

TEST(Variant, two_dimensional_array_bounds) {
  // Each pair is a count and a lower bound: two elements from 0, then three from 1. GetLBound and
  // GetUBound number the dimensions from 1, so dimension 2 runs from 1 to 3.
  com::SafeArray grid(VT_I4, {{2, 0}, {3, 1}});
  int32_t lower = 0, upper = 0;
  ASSERT_EQ(grid.GetUBound(2, &upper), S_OK);
  ASSERT_EQ(grid.GetLBound(2, &lower), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  ASSERT_EQ(grid.PutElement({1, 3}, Variant(int32_t(9))), S_OK);
  // The place of {1, 3} is (1 - 0) + (3 - 1) * 2 = 5, the last of six elements.
  EXPECT_EQ(grid.At(5).lVal, 9);  // first dimension varies fastest
  // Index 0 is valid in the first dimension but lies below the second one's lower bound of 1.
  EXPECT_EQ(grid.PutElement({1, 0}, Variant(int32_t(9))), DISP_E_BADINDEX);
  EXPECT_EQ(grid.PutElement({0, 1}, Variant("x")), DISP_E_TYPEMISMATCH);
}

TEST(Variant, throwing_conversions_carry_the_code) {
  EXPECT_EQ(com::ToInt32(Variant("12")), 12);
  try {
    // Null has no number. The exception must carry the same code that the conversion table expects
    // for null to R8.
    com::ToDouble(Variant::Null());
    FAIL();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), DISP_E_TYPEMISMATCH);
  }
}

}  // namespace
