/*
 * Checks that variants stored in plain slots and read back equal what was put, whatever the
 * receiving variant held before. Values from one table are paired with each other, so each kind in
 * it is written over each other kind. Copy failures are armed through
 * com::testing::FailVariantCopy, a switch outside the slots, so a test must arm it just before the
 * call it is meant for.
 */
#include "survey/common/PlainValue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "com/Object.h"
#include "com/SafeArray.h"

namespace {

using com::Variant;

struct IHeld : IUnknown {
  COM_INTERFACE_ID("{6F0B2C1E-52A4-4D7B-9E31-2C8A1D5E7F40}");
};
// An object with no methods of its own, there so that a variant can hold an interface pointer
// whose identity is compared after the copy.
class Held : public com::ComObject<IHeld> {};

TEST(PlainValue, get_replaces_whatever_the_value_held_or_leaves_it_empty_when_the_copy_fails) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  const Variant held[] = {Variant(), Variant(1.5), Variant("text"),
                          Variant(static_cast<IUnknown*>(object->NonDelegatingUnknown()))};
  // Four values give 4 × 4 = 16 pairs, among them each value over its own kind.
  for (const Variant& slot : held) {
    for (const Variant& before : held) {
      Variant value(before);
      ASSERT_EQ(survey::GetValue(slot, &value), S_OK);
      EXPECT_TRUE(value == slot) << slot.vt << " over " << before.vt;
      // Equality of the variants is not enough: the string and object members are compared as
      // well, so that 1.5 written over "text" must leave no string behind.
      EXPECT_EQ(value.bstrVal, slot.bstrVal) << slot.vt << " over " << before.vt;
      EXPECT_EQ(value.punkVal.Get(), slot.punkVal.Get()) << slot.vt << " over " << before.vt;

      // The value is refilled before the failure is armed, so that the refill itself is copied
      // undisturbed.
      value = before;
      com::testing::FailVariantCopy(1);
      EXPECT_EQ(survey::GetValue(slot, &value), E_OUTOFMEMORY);
      // After a failure the caller finds an empty variant, not the old content, which could be
      // taken for the slot's value.
      EXPECT_TRUE(value.IsEmpty() && value.bstrVal.IsNull() && !value.punkVal)
          << slot.vt << " over " << before.vt;
    }
  }
  EXPECT_EQ(survey::GetValue(Variant(1.0), nullptr), E_POINTER);
}

struct SlotCase {
  const char* what;
  com::Variant value;
};

// Every kind of value comes back exactly as put, whether it is kept in place or whole, and a
// value put over another of the other kind replaces it.
TEST(PlainSlot, keeps_every_value_exactly) {
  // 12345 with scale 2 stands for 123.45; both parts have to survive the slot.
  DECIMAL decimal{};
  decimal.Lo64 = 12345;
  decimal.scale = 2;
  const std::array<SlotCase, 9> cases{{
      {"empty", com::Variant()},
      {"null", com::Variant::Null()},
      {"double", com::Variant(-1234.5678)},
      {"short", com::Variant(int16_t{-7})},
      {"date", com::Variant::Date(45000.25)},
      {"error", com::Variant::Error(DISP_E_PARAMNOTFOUND)},
      {"text", com::Variant("Pt-17 \xC3\xA4")},
      {"decimal", com::Variant::Decimal(decimal)},
      {"array", com::Variant(com::SafeArray::Create1D(VT_R8, 3))},
  }};
  survey::PlainSlot slot;
  // One slot serves all 9 × 9 = 81 pairs, so each first put also replaces what the round before
  // left.
  for (const SlotCase& before : cases) {
    for (const SlotCase& after : cases) {
      SCOPED_TRACE(std::string(before.what) + " then " + after.what);
      ASSERT_EQ(slot.Put(before.value), S_OK);
      ASSERT_EQ(slot.Put(after.value), S_OK);
      // 99.0 is in none of the cases, so a Get that wrote nothing would fail the comparison.
      com::Variant read(99.0);
      ASSERT_EQ(slot.Get(&read), S_OK);
      EXPECT_TRUE(read == after.value);
      EXPECT_TRUE(slot.Value() == after.value);
    }
  }
  EXPECT_EQ(slot.Get(nullptr), E_POINTER);
}

// A copy that fails leaves the failure in the slot, for a number as for a text.
TEST(PlainSlot, a_failed_copy_leaves_the_failure) {
  for (const com::Variant& value : {com::Variant(2.5), com::Variant("text")}) {
    survey::PlainSlot slot;
    com::testing::FailVariantCopy(1);
    // Put reports S_OK even so; a caller learns of the failure from the error variant it reads
    // later.
    EXPECT_EQ(slot.Put(value), S_OK);
    // Switched off before the read, so that the copy made by Get cannot fail instead.
    com::testing::FailVariantCopy(0);
    com::Variant read;
    ASSERT_EQ(slot.Get(&read), S_OK);
    EXPECT_EQ(read.vt, VT_ERROR);
    EXPECT_EQ(read.scode, E_OUTOFMEMORY);
  }
}

// A slot's get behaves as GetValue: whatever the value held before (a number, a text, an object)
// is replaced, nothing of it left; a failed copy leaves the value empty.
TEST(PlainSlot, get_replaces_whatever_the_value_held_or_leaves_it_empty_when_the_copy_fails) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  const Variant held[] = {Variant(), Variant(1.5), Variant::Date(45000.25), Variant("text"),
                          Variant(static_cast<IUnknown*>(object->NonDelegatingUnknown()))};
  for (const Variant& put : held) {
    // The slot is put once and then read in each round, so a read, even a failed one, must leave
    // the stored value as it was.
    survey::PlainSlot slot;
    ASSERT_EQ(slot.Put(put), S_OK);
    for (const Variant& before : held) {
      Variant value(before);
      ASSERT_EQ(slot.Get(&value), S_OK);
      EXPECT_TRUE(value == put) << put.vt << " over " << before.vt;
      EXPECT_EQ(value.bstrVal, put.bstrVal) << put.vt << " over " << before.vt;
      EXPECT_EQ(value.punkVal.Get(), put.punkVal.Get()) << put.vt << " over " << before.vt;

      value = before;
      com::testing::FailVariantCopy(1);
      EXPECT_EQ(slot.Get(&value), E_OUTOFMEMORY);
      EXPECT_TRUE(value.IsEmpty() && value.bstrVal.IsNull() && !value.punkVal)
          << put.vt << " over " << before.vt;
    }
  }
}

// The lazy slots read empty until their first put, then each keeps its own value.
TEST(PlainSlot, lazy_slots_read_empty_until_put) {
  // Three slots, with indices 0 to 2.
  survey::LazyPlainValues<3> values;
  com::Variant read(1.0);
  // An empty value put first must not disturb anything: slot 2 and the untouched slot 0 both read
  // empty.
  ASSERT_EQ(values.Put(2, com::Variant()), S_OK);
  ASSERT_EQ(values.Get(2, &read), S_OK);
  EXPECT_EQ(read.vt, VT_EMPTY);
  EXPECT_EQ(values.Value(0).vt, VT_EMPTY);
  ASSERT_EQ(values.Put(1, com::Variant("b")), S_OK);
  ASSERT_EQ(values.Put(2, com::Variant(3.0)), S_OK);
  ASSERT_EQ(values.Get(0, &read), S_OK);
  EXPECT_EQ(read.vt, VT_EMPTY);
  ASSERT_EQ(values.Get(1, &read), S_OK);
  EXPECT_TRUE(read == com::Variant("b"));
  ASSERT_EQ(values.Get(2, &read), S_OK);
  EXPECT_TRUE(read == com::Variant(3.0));
  EXPECT_TRUE(values.Value(2) == com::Variant(3.0));
  // Putting an empty value over 3.0 clears the slot again.
  ASSERT_EQ(values.Put(2, com::Variant()), S_OK);
  EXPECT_EQ(values.Value(2).vt, VT_EMPTY);
}

}  // namespace
