// VxValueList: values of any type, in order.
#pragma once

#include <vector>

#include "EffectTable.h"
#include "Member.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/Lists.h"

namespace schematic {

// The values are held in a vector from 0 while callers count from 1. No method checks a value's
// type, so one list can mix numbers, texts and objects.
class VxValueList : public com::ComObject<IVxValueList> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxValueList;
  static constexpr const char* kProgId = "ovraSchematic.VxValueList.1";

  HRESULT Count(LONG* count) override {
    return Member("IVxValueList.Count", [&] {
      com::RequireOut(count);
      *count = static_cast<LONG>(values_.size());
    });
  }
  HRESULT Item(LONG index, com::Variant* value) override {
    return Member("IVxValueList.Item", [&] {
      com::RequireOut(value);
      // With three values, positions 1 to 3 pass, while 0 and 4 are refused with E_INVALIDARG. An
      // empty list refuses every position. The subtraction below relies on this test.
      if (index < 1 || index > static_cast<LONG>(values_.size()))
        Refuse(E_INVALIDARG, "Invalid procedure call or argument: no value at that position.");
      *value = CopyValue(values_[index - 1]);
    });
  }
  HRESULT Add(const com::Variant& value) override {
    // Values pass through CopyValue here and again in Item.
    return Member("IVxValueList.Add", [&] { values_.push_back(CopyValue(value)); });
  }
  HRESULT Clear() override {
    return Member("IVxValueList.Clear", [&] { values_.clear(); });
  }

 private:
  std::vector<com::Variant> values_;
};

}  // namespace schematic
