// ListEntry: the designer's own entry objects (rules, algorithms, data sources, rule types) as
// the lists that hold them hand them back.
#pragma once

#include "com/Collection.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "com/VbError.h"

namespace designer {

// The entry of class T that `object` is, or null. T names the interface that marks it as
// `T::Marker`.
template <class T>
com::ComPtr<T> EntryFrom(IUnknown* object) {
  com::ComPtr<typename T::Marker> marker;
  if (object) object->QueryInterface(T::Marker::kIid, marker.ReleaseAndGetVoidAddress());
  return com::ComPtr<T>(static_cast<T*>(marker.Get()));
}

template <class T>
com::ComPtr<T> EntryFrom(const com::Variant& item) {
  return EntryFrom<T>(item.punkVal.Get());
}

// The entry of class T at 1-based `position` of a list of entries ("_Rules", "_Algos"); the
// error of using nothing when it holds something else.
template <class T>
com::ComPtr<T> ListEntryAt(ICollection& list, LONG position) {
  com::Variant item;
  com::ThrowIfFailed(list.Item(com::Variant(int32_t{position}), &item));
  auto entry = EntryFrom<T>(item);
  if (!entry) throw com::VbError(com::kVbObjectNotSet);
  return entry;
}

}  // namespace designer
