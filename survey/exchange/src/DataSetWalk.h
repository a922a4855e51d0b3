// Walks over the data sets of one kind in a data exchange container, their data objects and
// the objects' parents.
#pragma once

#include <cstdint>
#include <type_traits>

#include "com/ComPtr.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataObjectStorage.h"

namespace survey {

// The sets of a kind; null when the request fails or the container holds none.
inline com::ComPtr<IEnumDataObjectSet> SetsOfKind(IDataExchangeContainer* container, int32_t kind) {
  com::ComPtr<IEnumDataObjectSet> sets;
  if (FAILED(container->DataSetsOfKind(kind, sets.ReleaseAndGetAddressOf()))) return nullptr;
  return sets;
}

// Calls `visit` (HRESULT (const com::ComPtr<IDataObject>&), or HRESULT (IDataObjectSet*, const
// com::ComPtr<IDataObject>&) to be told the set too) with each data object of each set, from the
// first set on; a failure of `visit` ends the walk with its result.
template <class Visit>
HRESULT ForEachDataObject(IEnumDataObjectSet* sets, Visit visit) {
  sets->Reset();
  com::ComPtr<IDataObjectSet> set;
  while (sets->Next(set.ReleaseAndGetAddressOf()) == S_OK && set) {
    int32_t count = 0;
    if (FAILED(set->Count(&count))) continue;
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> object;
      if (FAILED(set->Item(i, object.ReleaseAndGetAddressOf())) || !object) continue;
      HRESULT hr = S_OK;
      if constexpr (std::is_invocable_v<Visit&, IDataObjectSet*, const com::ComPtr<IDataObject>&>)
        hr = visit(set.Get(), object);
      else
        hr = visit(object);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

// The number of data objects of the sets, as their counts give it.
inline int64_t CountDataObjects(IEnumDataObjectSet* sets) {
  int64_t objects = 0;
  sets->Reset();
  com::ComPtr<IDataObjectSet> set;
  while (sets->Next(set.ReleaseAndGetAddressOf()) == S_OK && set) {
    int32_t count = 0;
    if (SUCCEEDED(set->Count(&count))) objects += count;
  }
  return objects;
}

// Calls `visit(parent, role)` with each parent of `data` in turn until it answers false. The
// generic object names them without a reference taken where it can: a book's records hold
// parents far apart in memory, and only their addresses are looked up. Else each is asked for.
template <class Visit>
void ForEachParent(IDataObject* data, Visit&& visit) {
  constexpr int32_t kRoom = 8;
  IDataObject* parents[kRoom];
  int32_t roles[kRoom];
  int32_t count = 0;
  com::ComPtr<IDataObjectStorage> storage = com::ComPtr<IDataObject>(data).As<IDataObjectStorage>();
  if (storage && SUCCEEDED(storage->PeekParents(kRoom, parents, roles, &count)) && count <= kRoom) {
    for (int32_t i = 0; i < count; ++i)
      if (!visit(parents[i], roles[i])) return;
    return;
  }
  if (FAILED(data->ParentCount(&count))) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> parent;
    int32_t role = 0;
    if (FAILED(data->Parent(i, parent.ReleaseAndGetAddressOf(), &role)) || !parent) continue;
    if (!visit(parent.Get(), role)) return;
  }
}

}  // namespace survey
