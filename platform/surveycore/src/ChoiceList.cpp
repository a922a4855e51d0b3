/*
 * Keeps value and name pairs in the order they were added, together with a flag, a kind and an
 * options number. Each setter asks for an injected failure before it changes anything, so a failed
 * call leaves the list as it was. Readers fetch entries by an index counting from 0.
 */
#include "surveycore/ChoiceList.h"

#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace surveycore {
HRESULT ChoiceList::SetFlag(VARIANT_BOOL flag) {
  if (HRESULT hr = com::InjectedResult("IChoiceListEdit.SetFlag"); FAILED(hr)) return hr;
  flag_ = flag != VARIANT_FALSE;
  return S_OK;
}

HRESULT ChoiceList::SetKind(int32_t kind) {
  if (HRESULT hr = com::InjectedResult("IChoiceListEdit.SetKind"); FAILED(hr)) return hr;
  kind_ = kind;
  return S_OK;
}

// Neither values nor names are compared with those already held, so duplicates stay as separate
// entries.
HRESULT ChoiceList::AddEntry(com::Variant value, const com::Bstr& name) {
  if (HRESULT hr = com::InjectedResult("IChoiceListEdit.AddEntry"); FAILED(hr)) return hr;
  entries_.push_back({std::move(value), name});
  return S_OK;
}

HRESULT ChoiceList::SetOptions(int32_t options) {
  if (HRESULT hr = com::InjectedResult("IChoiceListEdit.SetOptions"); FAILED(hr)) return hr;
  options_ = options;
  return S_OK;
}

// With three entries 0 to 2 are valid; an empty list refuses every index.
bool ChoiceList::ValidIndex(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(entries_.size());
}

HRESULT ChoiceList::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(entries_.size()));
}

HRESULT ChoiceList::Value(int32_t index, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (!ValidIndex(index)) return E_INVALIDARG;
  // VariantCopy duplicates a string and adds a reference to an object, so the caller's value does
  // not depend on the entry; its failure is passed on.
  return VariantCopy(value, &entries_[index].value);
}

HRESULT ChoiceList::Name(int32_t index, com::Bstr* name) {
  if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
  if (!ValidIndex(index)) return E_INVALIDARG;
  *name = entries_[index].name;
  return S_OK;
}

}  // namespace surveycore
