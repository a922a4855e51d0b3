// SubSymbolEffect: one entry of a sub-symbol effect list, as read at that moment.
#pragma once

#include "EffectTable.h"
#include "Member.h"
#include "com/Object.h"
#include "schematic/PropertyInterfaces.h"

namespace schematic {

class SubSymbolEffect : public com::ComObject<IVxSubSymbolEffect> {
 public:
  explicit SubSymbolEffect(const NamedEffectTable::Entry& entry)
      : name_(entry.name), code_(entry.code), value_(CopyValue(entry.value)) {}

  HRESULT SubSymbolName(com::Bstr* name) override {
    return Member("IVxSubSymbolEffect.SubSymbolName", [&] { PutText(name, name_); });
  }
  HRESULT Code(LONG* code) override {
    return Member("IVxSubSymbolEffect.Code", [&] {
      com::RequireOut(code);
      *code = code_;
    });
  }
  HRESULT Value(com::Variant* value) override {
    return Member("IVxSubSymbolEffect.Value", [&] {
      com::RequireOut(value);
      *value = CopyValue(value_);
    });
  }

  // The entries of a table as a new list.
  static void HandOut(const NamedEffectTable& table, IVxSubSymbolEffectList** out);

 private:
  std::string name_;
  LONG code_;
  com::Variant value_;
};

}  // namespace schematic
