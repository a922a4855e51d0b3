// RuleEditContext's members for the rows of the attribute list: the common value of the
// selection, values put inside the modification bracket, attribute overrides of the selected
// representations and field overrides of the rule.
#include <cmath>

#include "RendulaApp.h"
#include "RepresentationWalk.h"
#include "rendula/ItemData.h"
#include "rendula/RendulaResources.h"
#include "rendula/RuleEditContext.h"
#include "ui/Control.h"
#include "ui/Painting.h"
#include "win/StringTable.h"

namespace representation {
namespace {

constexpr double kValueTolerance = 1e-16;

bool NumbersEqual(double a, double b) {
  return a == b || std::fabs(a - b) < kValueTolerance;
}

// Two missing arrays are equal; a missing and a present one are not. Lengths are compared first so
// that one counter can index both. Elements are read as doubles unchecked, so callers must pass
// only VT_R8 arrays, as ValuesEqual does.
bool ArraysEqual(const com::SafeArray* a, const com::SafeArray* b) {
  if (!a || !b) return a == b;
  if (a->ElementCount() != b->ElementCount()) return false;
  for (uint32_t i = 0; i < a->ElementCount(); ++i) {
    const double x = a->At(i).dblVal;
    const double y = b->At(i).dblVal;
    if (x != y && std::fabs(x - y) > kValueTolerance) return false;
  }
  return true;
}

// Objects that cannot be compared are different, unless they are one object.
bool ObjectsEqual(IUnknown* a, IUnknown* b) {
  if (a == b) return true;
  // The comparison goes through IClone of the first object; without that interface, or when the
  // call fails, the two count as different.
  com::ComPtr<IClone> first, second;
  if (a) com::ComPtr<IUnknown>(a).As(&first);
  if (b) com::ComPtr<IUnknown>(b).As(&second);
  if (!first) return false;
  VARIANT_BOOL equal = VARIANT_FALSE;
  return SUCCEEDED(first->IsEqual(second.Get(), &equal)) && equal == VARIANT_TRUE;
}

// What a representation held for an attribute before a put: its override, if it had one.
struct EarlierOverride {
  com::ComPtr<IRepresentation> representation;
  bool overridden = false;
  com::Variant value;
};

// Undoes one SetValue. A representation that had an override gets its old value back; one that had
// none must lose the new override instead, since putting any value back would leave it overridden.
void Restore(const EarlierOverride& earlier, IGraphicAttributes* owner, LONG attributeId) {
  if (earlier.overridden) {
    earlier.representation->SetValue(owner, attributeId, earlier.value);
  } else if (const auto overrides = earlier.representation.As<IRepresentationOverrides>()) {
    overrides->RemoveOverride(owner, attributeId);
  }
}

}  // namespace

// The tolerant and the object comparisons apply only when both sides have the same type; a mixed
// pair, such as a double and an integer, goes to the Variant's own operator.
bool RuleEditContext::ValuesEqual(const com::Variant& a, const com::Variant& b) {
  if (a.vt == VT_R8 && b.vt == VT_R8) return NumbersEqual(a.dblVal, b.dblVal);
  if (a.vt == (VT_ARRAY | VT_R8) && b.vt == (VT_ARRAY | VT_R8))
    return ArraysEqual(a.parray.get(), b.parray.get());
  if (a.vt == VT_UNKNOWN && b.vt == VT_UNKNOWN)
    return ObjectsEqual(a.punkVal.Get(), b.punkVal.Get());
  return a == b;
}

// With free graphics a row reads and writes its owner directly, except for the class attributes,
// which still go through the selected representations.
bool RuleEditContext::IsElementRow(const ItemData* item) const {
  return freeGraphics_ && !com::IsSameObject(item->owner.Get(), classAttributes_.Get());
}

// Without a selection, or for an element row, the owner gives the value. Otherwise the walk stops
// at the first difference and the result is empty: 2, 2, 5 gives an empty variant, 2, 2 gives 2.
void RuleEditContext::GetValue(const ItemData* item, com::Variant* out) const {
  if (!item || !out) return;
  if (!selectedReps_ || IsElementRow(item)) {
    if (item->owner) item->owner->Value(item->attributeId, out);
    return;
  }
  com::Variant common;
  bool first = true;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    com::Variant value;
    representation->Value(item->owner.Get(), item->attributeId, &value);
    // A flag marks the start rather than an empty `common`, because the first value read may
    // itself be empty.
    if (first) {
      common = value;
      first = false;
      return true;
    }
    if (ValuesEqual(common, value)) return true;
    common.Clear();
    return false;
  });
  *out = common;
}

// A representation refusing the value stops the put: those already changed get their earlier
// state back and nothing is stored, so no later operation stores a half-made change.
void RuleEditContext::PutValue(ItemData* item, com::Variant value, ui::Control* window) {
  if (!item) return;
  com::Variant current;
  GetValue(item, &current);
  // An unchanged value ends here, before the bracket opens, so it creates no override and stores
  // nothing.
  if (ValuesEqual(current, value)) return;
  BeforeModification();
  if (!selectedReps_ || IsElementRow(item)) {
    if (item->owner) item->owner->SetValue(item->attributeId, value);
  } else {
    std::vector<EarlierOverride> changed;
    bool refused = false;
    ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
      // The earlier state must be read before SetValue; afterwards OverrideSource would report the
      // override that the put itself made.
      EarlierOverride earlier{representation, false, {}};
      LONG source = 0;
      if (const auto overrides = earlier.representation.As<IRepresentationOverrides>())
        earlier.overridden =
            overrides->OverrideSource(item->owner.Get(), item->attributeId, &source) == S_OK;
      if (earlier.overridden)
        representation->Value(item->owner.Get(), item->attributeId, &earlier.value);
      if (FAILED(representation->SetValue(item->owner.Get(), item->attributeId, value))) {
        // The refusing representation is not added to `changed`, so only those that took the value
        // are restored.
        refused = true;
        return false;
      }
      changed.push_back(std::move(earlier));
      return true;
    });
    if (refused) {
      for (const EarlierOverride& earlier : changed)
        Restore(earlier, item->owner.Get(), item->attributeId);
      return;
    }
    QualifyOverride(item);
  }
  AfterModification();
  UpdateValueZone(item, window);
}

// The first representation that overrides the attribute decides the icon. With a class id of 7, an
// override from source 7 gives kOverriddenIcon and one from source 9 gives kOtherSourceIcon;
// without an override the row keeps kNoIcon.
void RuleEditContext::QualifyOverride(ItemData* item) const {
  if (!item) return;
  item->rightIcon = ItemData::kNoIcon;
  if (!selectedReps_ || !repClass_ || IsElementRow(item)) return;
  LONG classSource = 0;
  repClass_->ID(&classSource);
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    const auto overrides =
        com::ComPtr<IRepresentation>(representation).As<IRepresentationOverrides>();
    LONG source = 0;
    if (!overrides ||
        overrides->OverrideSource(item->owner.Get(), item->attributeId, &source) != S_OK)
      return true;
    item->rightIcon =
        source == classSource ? ItemData::kOverriddenIcon : ItemData::kOtherSourceIcon;
    return false;
  });
}

// A null item removes the shape overrides of the selection, a row the overrides of its attribute.
// The row's icon is the test for an override, so QualifyOverride must have run on the row before.
void RuleEditContext::RemoveOverride(ItemData* item, ui::Control* window) {
  if (!selectedReps_) return;
  if (!item) {
    BeforeModification();
    ForEachRepresentation(selectedReps_.Get(), [](IRepresentation* representation) {
      representation->RemoveShapeOverride();
      return true;
    });
    AfterModification();
    return;
  }
  if (item->kind != ItemData::kValueRow || (item->rightIcon != ItemData::kOverriddenIcon &&
                                            item->rightIcon != ItemData::kOtherSourceIcon))
    return;
  BeforeModification();
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    if (const auto overrides =
            com::ComPtr<IRepresentation>(representation).As<IRepresentationOverrides>())
      overrides->RemoveOverride(item->owner.Get(), item->attributeId);
    return true;
  });
  // The icon is worked out again before the repaint, so the row is drawn with its new state.
  QualifyOverride(item);
  AfterModification();
  UpdateValueZone(item, window);
}

// The zone is widened to the right edge of the client area, so whatever is drawn beside the value
// is repainted with it.
void RuleEditContext::UpdateValueZone(const ItemData* item, ui::Control* window) const {
  if (!item || !window) return;
  win::RECT zone = item->valueZone;
  zone.right = ui::GetClientRect(window->hWnd()).right;
  ui::InvalidateRect(window->hWnd(), &zone, true);
}

}  // namespace representation
