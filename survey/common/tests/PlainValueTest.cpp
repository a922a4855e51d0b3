#include "survey/common/PlainValue.h"

#include <gtest/gtest.h>

#include "com/Object.h"

namespace {

using com::Variant;

struct IHeld : IUnknown {
  COM_INTERFACE_ID("{6F0B2C1E-52A4-4D7B-9E31-2C8A1D5E7F40}");
};
class Held : public com::ComObject<IHeld> {};

TEST(PlainValue, get_replaces_whatever_the_value_held_or_leaves_it_empty_when_the_copy_fails) {
  com::ComPtr<Held> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  const Variant held[] = {Variant(), Variant(1.5), Variant("text"),
                          Variant(static_cast<IUnknown*>(object->NonDelegatingUnknown()))};
  for (const Variant& slot : held) {
    for (const Variant& before : held) {
      Variant value(before);
      ASSERT_EQ(survey::GetValue(slot, &value), S_OK);
      EXPECT_TRUE(value == slot) << slot.vt << " over " << before.vt;
      EXPECT_EQ(value.bstrVal, slot.bstrVal) << slot.vt << " over " << before.vt;
      EXPECT_EQ(value.punkVal.Get(), slot.punkVal.Get()) << slot.vt << " over " << before.vt;

      value = before;
      com::testing::FailVariantCopy(1);
      EXPECT_EQ(survey::GetValue(slot, &value), E_OUTOFMEMORY);
      EXPECT_TRUE(value.IsEmpty() && value.bstrVal.IsNull() && !value.punkVal)
          << slot.vt << " over " << before.vt;
    }
  }
  EXPECT_EQ(survey::GetValue(Variant(1.0), nullptr), E_POINTER);
}

}  // namespace
