#include "DataExchangeContainer.h"

#include <algorithm>

#include "ListEnumerator.h"
#include "PrivateDataSet.h"
#include "com/OutParam.h"

namespace surveycore {

template <class Predicate>
HRESULT DataExchangeContainer::Select(Predicate matches, IEnumDataObjectSet** sets) {
  if (HRESULT hr = com::CheckOut(sets); FAILED(hr)) return hr;
  std::vector<com::ComPtr<IDataObjectSet>> selected;
  for (const auto& set : sets_)
    if (matches(set.Get())) selected.push_back(set);
  return ListEnumerator<IEnumDataObjectSet, IDataObjectSet>::Make(std::move(selected), sets);
}

HRESULT DataExchangeContainer::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(sets_.size()));
}

HRESULT DataExchangeContainer::Item(int32_t index, IDataObjectSet** set) {
  if (HRESULT hr = com::CheckOut(set); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= sets_.size()) return E_INVALIDARG;
  return sets_[index].CopyTo(set);
}

HRESULT DataExchangeContainer::DataSetsByName(const com::Bstr& name, IEnumDataObjectSet** sets) {
  // Feature codes are matched exactly: "TREE" and "Tree" may be different codes of a field book.
  return Select(
      [&](IDataObjectSet* set) {
        com::Bstr setName;
        return SUCCEEDED(set->Name(&setName)) && setName.str() == name.str();
      },
      sets);
}

DataExchangeContainer::~DataExchangeContainer() {
  RemoveAll();
}

HRESULT DataExchangeContainer::RemoveAll() {
  // Children before their parents: a set whose records others hold by id goes once those have
  // gone, so that it hands nothing over (PrivateDataSet); the rest, held elsewhere too, go newest
  // first.
  while (!sets_.empty()) {
    bool released = false;
    for (size_t index = sets_.size(); index-- > 0;) {
      const PrivateDataSet* bottom = PrivateDataSet::Of(sets_[index].Get());
      if (bottom && bottom->RecordsHeldElsewhere()) continue;
      sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(index));
      released = true;
    }
    if (!released) sets_.pop_back();
  }
  return S_OK;
}

HRESULT DataExchangeContainer::DataSetsOfKind(int32_t kind, IEnumDataObjectSet** sets) {
  if (HRESULT hr = com::CheckOut(sets); FAILED(hr)) return hr;
  auto ofKind = [&](IDataObjectSet* set) {
    int32_t setKind = 0;
    return SUCCEEDED(set->Kind(&setKind)) && setKind == kind;
  };
  // Callers read "no enumeration" as "no such sets".
  if (std::none_of(sets_.begin(), sets_.end(), [&](const auto& set) { return ofKind(set.Get()); }))
    return S_FALSE;
  return Select(ofKind, sets);
}

HRESULT DataExchangeContainer::AddDataSet(IDataObjectSet* set) {
  if (!set) return E_INVALIDARG;
  bool held = std::any_of(sets_.begin(), sets_.end(), [&](const auto& candidate) {
    return com::IsSameObject(candidate.Get(), set);
  });
  if (held) return S_FALSE;
  sets_.emplace_back(set);
  return S_OK;
}

}  // namespace surveycore
