// The sub symbol effect panel's rows and the sub symbol's effects seen as an effect owner, for
// InfoSubElement's display and save. Private to designer/panels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "EffectRows.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "grid/VXConst.h"
#include "schematic/ByName.h"

namespace designer::SubElementPanel {

using EffectRows::Row;
using EffectRows::Value;

// Others after the geometry rows.
inline constexpr Row kVisibilityRows[] = {
    {&VXConst::Vizualisation},
    {&VXConst::Visibility, Value::List, EffectRows::Code::Visibility},
};

inline std::vector<std::span<const Row>> TablesOf(const std::string& tabKey,
                                                  const VXConst& labels) {
  const bool all = tabKey == labels.All();
  std::vector<std::span<const Row>> tables;
  if (all || tabKey == labels.Effects())
    tables.insert(tables.end(),
                  {EffectRows::kLineRows, EffectRows::kFillRows, EffectRows::kTextRows});
  if (all || tabKey == labels.Others())
    tables.insert(tables.end(), {EffectRows::kGeometryRows, kVisibilityRows});
  return tables;
}

// One sub symbol's effects on its owner (element type or filter, reached by member name) with
// the members of an effect owner. A removal asks first: the owner is asked to remove only an
// effect that is set.
class Effects {
 public:
  Effects(IUnknown* owner, const std::string& subSymbol)
      : owner_(com::QueryMember<ISubSymbolEffectOwner>(owner)), subSymbol_(subSymbol) {}

  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
    return owner_->IsSubSymbolEffectSet(subSymbol_, code, isSet);
  }
  HRESULT GetEffect(LONG code, com::Variant* value) {
    return owner_->GetSubSymbolEffect(subSymbol_, code, value);
  }
  HRESULT SetEffect(LONG code, const com::Variant& value) {
    return owner_->SetSubSymbolEffect(subSymbol_, code, value);
  }
  HRESULT RemoveEffect(LONG code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    const HRESULT asked = IsEffectSet(code, &isSet);
    if (FAILED(asked) || isSet != VARIANT_TRUE) return asked;
    return owner_->RemoveSubSymbolEffect(subSymbol_, code);
  }

 private:
  com::ComPtr<ISubSymbolEffectOwner> owner_;
  com::Bstr subSymbol_;
};

}  // namespace designer::SubElementPanel
