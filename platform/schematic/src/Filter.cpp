/*
 * Implements a property's filter: its name, its effects, its sub-symbol effects and the pattern
 * models attached to it. Interface calls run inside Member under the name of the interface method,
 * and refusals are raised from within that wrapper. Position, name uniqueness and the way to the
 * project all go through the owning property, a plain pointer that Detach clears. After that the
 * filter still answers from its own data, while adding a pattern model is refused.
 */
#include "Filter.h"

#include <algorithm>

#include "ElementType.h"
#include "ListClasses.h"
#include "Member.h"
#include "PatternModel.h"
#include "Property.h"
#include "SubSymbolEffect.h"
#include "schematic/Errors.h"

namespace schematic {

// IVxFilter can be reached through both the bounded and the discrete base, so a direct conversion
// would be ambiguous. The kind selects the path, and the same filter hands out the same IVxFilter
// pointer each time.
IVxFilter* Filter::AsFilter() {
  if (kind_ == kVxBoundedProperty) return static_cast<IVxBoundedFilter*>(this);
  return static_cast<IVxDiscreteFilter*>(this);
}

// Answers for the filter interfaces, which are not in the ComObject list. A typed interface is
// granted only when it fits the kind: a bounded filter asked for IVxDiscreteFilter yields
// E_NOINTERFACE and a null pointer.
HRESULT Filter::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  IUnknown* found = nullptr;
  if (iid == IVxFilter::kIid)
    found = AsFilter();
  else if (iid == IVxBoundedFilter::kIid && kind_ == kVxBoundedProperty)
    found = static_cast<IVxBoundedFilter*>(this);
  else if (iid == IVxDiscreteFilter::kIid && kind_ == kVxDiscreteProperty)
    found = static_cast<IVxDiscreteFilter*>(this);
  if (!found) return E_NOINTERFACE;
  // The caller receives a reference of its own and must release it.
  AddRef();
  *ppv = found;
  return S_OK;
}

HRESULT Filter::Position(LONG* position) {
  return Member("IVxFilter.Position", [&] {
    // Positions in the property start at 1, so 0 marks a filter that has no owner.
    com::RequireOut(position);
    *position = owner_ ? owner_->PositionOf(this) : 0;
  });
}

HRESULT Filter::Name(com::Bstr* name) {
  return Member("IVxFilter.Name", [&] { PutText(name, name_); });
}

HRESULT Filter::SetName(const com::Bstr& name) {
  return Member("IVxFilter.SetName", [&] {
    CheckName(name);
    // Uniqueness is the owner's to judge, and this filter is passed along so that it can be told
    // apart from the others. Without an owner only CheckName applies. The name is assigned last,
    // so a refusal leaves the old one in place.
    if (owner_ && owner_->FilterNameTaken(name.str(), this))
      Refuse(kVxNameRefused, "A filter named '" + name.str() + "' exists already.");
    name_ = name.str();
  });
}

HRESULT Filter::Property(IVxProperty** property) {
  return Member("IVxFilter.Property", [&] {
    com::RequireOut(property);
    *property = nullptr;
    // S_FALSE is a success code, so callers have to test the returned pointer as well as the
    // HRESULT.
    if (!owner_) return S_FALSE;
    return owner_->QueryInterface(IVxProperty::kIid, reinterpret_cast<void**>(property));
  });
}

HRESULT Filter::PatternModels(IVxPatternModelList** patternModels) {
  return Member("IVxFilter.PatternModels",
                [&] { HandOutList<PatternModelList>(patternModels_, patternModels); });
}

HRESULT Filter::AddPatternModel(IVxPatternModel* patternModel) {
  return Member("IVxFilter.AddPatternModel", [&] {
    // Each link is tested before the next is followed, because the filter, its property or the
    // property's owner may have been cut off on its own.
    if (!owner_ || !owner_->Owner() || !owner_->Owner()->ProjectPtr())
      Refuse(kVxNotOwned, "The filter no longer belongs to a project.");
    PatternModel& own = owner_->Owner()->ProjectPtr()->OwnPatternModel(patternModel);
    // OwnPatternModel has turned the interface into the project's object, so comparing addresses
    // is enough. Adding a listed model again succeeds and changes nothing.
    bool listed = std::any_of(patternModels_.begin(), patternModels_.end(),
                              [&](const auto& m) { return m.Get() == &own; });
    if (!listed) patternModels_.emplace_back(&own);
  });
}

HRESULT Filter::RemovePatternModel(IVxPatternModel* patternModel) {
  return Member("IVxFilter.RemovePatternModel", [&] {
    // The argument is a bare interface pointer, hence the comparison by COM identity. No project
    // is needed, so this works on a detached filter too, and a model that is not listed is
    // ignored.
    std::erase_if(patternModels_, [&](const auto& m) {
      return com::IsSameObject(static_cast<IVxPatternModel*>(m.Get()), patternModel);
    });
  });
}

HRESULT Filter::SubSymbolEffects(IVxSubSymbolEffectList** effects) {
  return Member("IVxFilter.SubSymbolEffects",
                [&] { SubSymbolEffect::HandOut(subSymbolEffects_, effects); });
}

HRESULT Filter::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxFilter.GetEffect", [&] {
    com::RequireOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT Filter::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxFilter.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT Filter::RemoveEffect(LONG code) {
  return Member("IVxFilter.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT Filter::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxFilter.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}

HRESULT Filter::IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxFilter.IsSubSymbolEffectSet",
                [&] { PutBool(isSet, subSymbolEffects_.IsSet(subSymbol.str(), code)); });
}
HRESULT Filter::GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code, com::Variant* value) {
  return Member("IVxFilter.GetSubSymbolEffect", [&] {
    com::RequireOut(value);
    *value = subSymbolEffects_.Get(subSymbol.str(), code);
  });
}
HRESULT Filter::SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                   const com::Variant& value) {
  return Member("IVxFilter.SetSubSymbolEffect", [&] {
    // Only the write checks the name; reading, testing and removing pass it straight to the table.
    CheckName(subSymbol);
    subSymbolEffects_.Set(subSymbol.str(), code, value);
  });
}
HRESULT Filter::RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) {
  return Member("IVxFilter.RemoveSubSymbolEffect",
                [&] { subSymbolEffects_.Remove(subSymbol.str(), code); });
}

HRESULT Filter::Kind(LONG* kind) {
  return Member("IVxSubElementKind.Kind", [&] {
    com::RequireOut(kind);
    *kind = kind_;
  });
}

// Internal counterpart of RemovePatternModel that compares addresses. The erase can release the
// last reference to the model, so the caller must not rely on this list to keep it alive.
void Filter::DropPatternModel(const PatternModel* model) {
  std::erase_if(patternModels_, [&](const auto& m) { return m.Get() == model; });
}

}  // namespace schematic
