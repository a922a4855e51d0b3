/*
 * Implements four kinds of property in one class; the kind given at construction decides which
 * interfaces QueryInterface hands out and which kind of filter is made. The property points back
 * to its element type without owning it and holds its filters by counted pointers. New filters
 * come in through InsertFilter and go out through RemoveFilterObject. Once Detach has cut the
 * owner, the object still answers callers that hold it, but calls that need the owner refuse or
 * give nothing.
 */
#include "Property.h"

#include <algorithm>

#include "ElementType.h"
#include "Filter.h"
#include "FlagModel.h"
#include "ListClasses.h"
#include "Member.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {
// The effects that hold a discrete filter's value and a bounded filter's bounds.
constexpr LONG kDiscreteValueEffect = 1060;
constexpr LONG kLowerBoundEffect = 1061;
constexpr LONG kUpperBoundEffect = 1062;
}  // namespace

Property::Property(schematic::ElementType* owner, std::string name, LONG kind, LONG effectCode)
    : owner_(owner), name_(std::move(name)), kind_(kind), effectCode_(effectCode) {}

Property::~Property() {
  // A caller may still hold a filter by its own reference, so its link to this property is cut
  // before the property is gone.
  for (auto& f : filters_) f->Detach();
}

bool Property::IsKnownKind(LONG kind) {
  return kind == kVxDiscreteProperty || kind == kVxBoundedProperty || kind == kVxTextualProperty ||
         kind == kVxDirectProperty;
}

// Each of the three interfaces brings its own IVxProperty base, so a plain conversion would be
// ambiguous. The choice rests on the kind alone, so one object gives the same IVxProperty pointer
// each time. Textual and direct properties both take the typed path.
IVxProperty* Property::AsProperty() {
  if (kind_ == kVxBoundedProperty) return static_cast<IVxBoundedProperty*>(this);
  if (kind_ == kVxDiscreteProperty) return static_cast<IVxDiscreteProperty*>(this);
  return static_cast<IVxTypedProperty*>(this);
}

// A bounded property (2061) answers IVxBoundedProperty but gives E_NOINTERFACE for the discrete
// and typed interfaces. For a textual one (2063) only IVxProperty is found here.
HRESULT Property::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  IUnknown* found = nullptr;
  if (iid == IVxProperty::kIid)
    found = AsProperty();
  else if (iid == IVxTypedProperty::kIid && kind_ == kVxDirectProperty)
    found = static_cast<IVxTypedProperty*>(this);
  else if (iid == IVxBoundedProperty::kIid && kind_ == kVxBoundedProperty)
    found = static_cast<IVxBoundedProperty*>(this);
  else if (iid == IVxDiscreteProperty::kIid && kind_ == kVxDiscreteProperty)
    found = static_cast<IVxDiscreteProperty*>(this);
  if (!found) return E_NOINTERFACE;
  AddRef();
  *ppv = found;
  return S_OK;
}

HRESULT Property::Name(com::Bstr* name) {
  return Member("IVxProperty.Name", [&] { PutText(name, name_); });
}

HRESULT Property::SetName(const com::Bstr& name) {
  return Member("IVxProperty.SetName", [&] {
    CheckName(name);
    // Without an owner there are no sibling names to clash with. Comparing with `this` lets a
    // property be given its present name again.
    if (owner_) {
      schematic::Property* other = owner_->FindOwnProperty(name.str());
      if (other && other != this)
        Refuse(kVxNameRefused, "A property named '" + name.str() + "' exists already.");
    }
    name_ = name.str();
  });
}

HRESULT Property::Kind(LONG* kind) {
  return Member("IVxProperty.Kind", [&] {
    com::RequireOut(kind);
    *kind = kind_;
  });
}

HRESULT Property::ElementType(IVxElementType** elementType) {
  // After Detach the owner is null, and the cast keeps it null.
  return Member("IVxProperty.ElementType",
                [&] { return PutObject(elementType, static_cast<IVxElementType*>(owner_)); });
}

HRESULT Property::FlagModel(IVxFlagModel** flagModel) {
  return Member("IVxProperty.FlagModel", [&] { return PutObject(flagModel, flagModel_); });
}

HRESULT Property::SetFlagModel(IVxFlagModel* flagModel) {
  return Member("IVxProperty.SetFlagModel", [&] {
    // Clearing needs no owner, so it also works after deletion. Setting a model goes through the
    // owner's project, which supplies its own object for the interface pointer.
    if (!flagModel) {
      flagModel_ = nullptr;
      return;
    }
    if (!owner_ || !owner_->ProjectPtr()) Refuse(kVxNotOwned, "The property was deleted.");
    flagModel_ = &owner_->ProjectPtr()->OwnFlagModel(flagModel);
  });
}

HRESULT Property::Attribute(IVxAttribute** attribute) {
  return Member("IVxProperty.Attribute", [&] {
    com::RequireOut(attribute);
    *attribute = nullptr;
    if (!owner_) return S_FALSE;
    com::ComPtr<IVxAttribute> found;
    // The link is kept on the element type: the first association holding this very object gives
    // an attribute name, which is then looked up there. Without a match `found` stays null.
    for (const auto& a : owner_->PropertyAssociations()) {
      if (a.property.Get() == this) {
        com::ThrowIfFailed(owner_->FindAttribute(a.attributeName, found.ReleaseAndGetAddressOf()));
        break;
      }
    }
    return PutObject(attribute, found);
  });
}

HRESULT Property::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxProperty.GetEffect", [&] {
    com::RequireOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT Property::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxProperty.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT Property::RemoveEffect(LONG code) {
  return Member("IVxProperty.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT Property::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxProperty.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}

HRESULT Property::Delete() {
  return Member("IVxProperty.Delete", [&] {
    if (!owner_) Refuse(kVxNotOwned, "The property was deleted already.");
    // The element type holds the list of properties, so the removal is left to it.
    owner_->RemovePropertyObject(*this);
  });
}

HRESULT Property::EffectCode(LONG* code) {
  return Member("IVxTypedProperty.EffectCode", [&] {
    com::RequireOut(code);
    *code = effectCode_;
  });
}

HRESULT Property::Filters(IVxFilterList** filters) {
  return Member("IVxProperty.Filters", [&] {
    com::RequireOut(filters);
    // Built anew on each call from the present filters, in position order.
    std::vector<com::ComPtr<IVxFilter>> items;
    for (auto& f : filters_) items.emplace_back(f->AsFilter());
    HandOutList<FilterList>(items, filters);
  });
}

HRESULT Property::RemoveFilter(LONG position) {
  return Member("IVxProperty.RemoveFilter", [&] {
    // Positions count from 1: with three filters, position 3 is index 2, while 0 and 4 are
    // refused.
    if (position < 1 || position > static_cast<LONG>(filters_.size()))
      Refuse(E_INVALIDARG, "No filter at position " + std::to_string(position) + ".");
    RemoveFilterObject(*filters_[position - 1]);
  });
}

// The name and position checks come before the filter is made, so a refused call leaves the list
// as it was.
com::ComPtr<Filter> Property::InsertFilter(LONG position, const com::Bstr& name) {
  CheckName(name);
  // One past the end is allowed and appends: with two filters, 2 goes between them, 3 goes last
  // and 4 is refused.
  if (position < 1 || position > static_cast<LONG>(filters_.size()) + 1)
    Refuse(E_INVALIDARG, "A filter cannot be placed at position " + std::to_string(position) + ".");
  if (FilterNameTaken(name.str(), nullptr))
    Refuse(kVxNameRefused, "A filter named '" + name.str() + "' exists already.");
  com::ComPtr<Filter> filter;
  com::ThrowIfFailed(com::MakeObject(&filter, this, name.str(), kind_));
  filters_.insert(filters_.begin() + (position - 1), filter);
  return filter;
}

HRESULT Property::CreateBoundedFilter(LONG position, const com::Bstr& name,
                                      const com::Variant& lower, const com::Variant& upper,
                                      IVxBoundedFilter** filter) {
  return Member("IVxBoundedProperty.CreateBoundedFilter", [&] {
    com::ComPtr<Filter> made = InsertFilter(position, name);
    // The bounds are ordinary effects of the filter, so whatever reads or stores its effect table
    // sees them too.
    made->Effects().Set(kLowerBoundEffect, lower);
    made->Effects().Set(kUpperBoundEffect, upper);
    // A null `filter` is allowed: the new filter stays in the list and the caller gets no pointer
    // to it.
    if (filter) PutObject(filter, static_cast<IVxBoundedFilter*>(made.Get()));
  });
}

HRESULT Property::CreateDiscreteFilter(LONG position, const com::Bstr& name,
                                       const com::Variant& value, IVxDiscreteFilter** filter) {
  return Member("IVxDiscreteProperty.CreateDiscreteFilter", [&] {
    com::ComPtr<Filter> made = InsertFilter(position, name);
    made->Effects().Set(kDiscreteValueEffect, value);
    if (filter) PutObject(filter, static_cast<IVxDiscreteFilter*>(made.Get()));
  });
}

LONG Property::PositionOf(const Filter* filter) const {
  for (size_t i = 0; i < filters_.size(); ++i)
    if (filters_[i].Get() == filter) return static_cast<LONG>(i + 1);
  return 0;
}

bool Property::FilterNameTaken(const std::string& name, const Filter* except) const {
  // Bounded filter names are told apart exactly, as the bounded filter check compares them;
  // discrete ones ignoring case.
  const bool exact = kind_ == kVxBoundedProperty;
  // With "High" present, "HIGH" is free on a bounded property but taken on a discrete one.
  // `except` lets a filter ignore itself when its own name is checked; InsertFilter passes null to
  // compare with all.
  return std::any_of(filters_.begin(), filters_.end(), [&](const auto& f) {
    if (f.Get() == except) return false;
    return exact ? f->NameText() == name : win::EqualsNoCase(f->NameText(), name);
  });
}

void Property::RemoveFilterObject(Filter& filter) {
  // Detach comes first, because erasing may release the last reference and destroy the filter.
  filter.Detach();
  std::erase_if(filters_, [&](const auto& f) { return f.Get() == &filter; });
}

// Drops the owner and the reference to the flag model; the filters and effects stay with the
// object.
void Property::Detach() {
  owner_ = nullptr;
  flagModel_ = nullptr;
}

}  // namespace schematic
