// ListEntry: the designer's own entry objects (rules, algorithms, data sources, rule types) as
// the lists that hold them hand them back.
#pragma once

#include "com/Variant.h"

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

}  // namespace designer
