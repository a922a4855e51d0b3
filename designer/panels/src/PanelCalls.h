// How the panels call the schematic model: an object that must be there, an object seen
// through another of its interfaces, texts, counts, list entries and class identifier texts, each
// failure raised as the model answered it. Private to designer/panels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ClassIdentifier.h"
#include "com/Collection.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/ListEntry.h"

namespace designer::panels {

// The object, or the error of using nothing (91).
template <class Object>
Object& Present(Object* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

// The object through its interface `I`; fails as the model answers when it lacks it.
template <class I>
com::ComPtr<I> ViewedAs(IUnknown& object) {
  com::ComPtr<I> viewed;
  com::ThrowIfFailed(object.QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress()));
  return viewed;
}

// What a member giving a text (`Name`, `Query`, ...) answers.
template <class Object, class Member>
std::string TextOf(Object& object, Member member) {
  com::Bstr text;
  com::ThrowIfFailed((object.*member)(&text));
  return text.str();
}

template <class Object>
std::string NameOf(Object& object) {
  return TextOf(object, &Object::Name);
}

// The count of a model list or collection.
template <class List>
LONG CountOf(List& list) {
  LONG count = 0;
  com::ThrowIfFailed(list.Count(&count));
  return count;
}

// The names of a model list's items (each `Item` with a `Name`), in the list's order; none for
// no list.
template <class Item, class List>
std::vector<std::string> NamesOf(List* list) {
  std::vector<std::string> names;
  if (!list) return names;
  const LONG count = CountOf(*list);
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<Item> item;
    com::ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    names.push_back(NameOf(Present(item.Get())));
  }
  return names;
}

// The value of the effect `code` when the owner (a filter, property, element type ...) has it
// set, else nothing.
template <class Owner>
std::optional<com::Variant> EffectIfSet(Owner& owner, LONG code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(owner.IsEffectSet(code, &isSet));
  if (isSet != VARIANT_TRUE) return std::nullopt;
  com::Variant value;
  com::ThrowIfFailed(owner.GetEffect(code, &value));
  return value;
}

// The value of a class identifier as text.
inline std::string ClassIdTextOf(IClassIdentifier& clsid) {
  com::Variant value;
  com::ThrowIfFailed(clsid.Value(&value));
  return com::ToText(value);
}

}  // namespace designer::panels
