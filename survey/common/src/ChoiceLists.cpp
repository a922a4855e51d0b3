/*
 * Builds choice lists from two given pairs or from a domain's codes, finds the coded value domain
 * of a data set's field, and looks up the name of a code in a domain. Both builders fill a list
 * through its editing interface and hand out the reading interface once the last entry is in, so a
 * failure on the way leaves the caller with null.
 */
#include "survey/common/ChoiceLists.h"

#include "SurveyCoreContext.h"
#include "VariantValues.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "gdb/FieldInterfaces.h"
#include "surveycore/ChoiceList.h"
#include "surveycore/DataSetSchema.h"

namespace survey {
namespace {

// The further setting a list of a domain's codes gets.
constexpr int32_t kDomainListOptions = 8;

// A new list with its two first settings made.
HRESULT NewChoiceList(com::ComPtr<IChoiceListEdit>* list) {
  if (HRESULT hr = CoCreateInstance(surveycore::ChoiceList::kClsid, nullptr, kSurveyCoreContext,
                                    IChoiceListEdit::kIid, list->ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  if (HRESULT hr = (*list)->SetFlag(VARIANT_TRUE); FAILED(hr)) return hr;
  return (*list)->SetKind(0);
}

// The query takes a reference for the caller, which keeps the list alive when `built` releases its
// own.
HRESULT HandOut(const com::ComPtr<IChoiceListEdit>& built, IChoiceList** list) {
  return built->QueryInterface(IChoiceList::kIid, reinterpret_cast<void**>(list));
}

}  // namespace

HRESULT CreateTwoValueChoiceList(const com::Variant& firstValue, const com::Bstr& firstName,
                                 const com::Variant& secondValue, const com::Bstr& secondName,
                                 IChoiceList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  com::ComPtr<IChoiceListEdit> built;
  if (HRESULT hr = NewChoiceList(&built); FAILED(hr)) return hr;
  if (HRESULT hr = built->AddEntry(firstValue, firstName); FAILED(hr)) return hr;
  if (HRESULT hr = built->AddEntry(secondValue, secondName); FAILED(hr)) return hr;
  return HandOut(built, list);
}

HRESULT CreateDomainChoiceList(ICodedValueDomain* domain, IChoiceList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  if (!domain) return E_POINTER;
  com::ComPtr<IChoiceListEdit> built;
  if (HRESULT hr = NewChoiceList(&built); FAILED(hr)) return hr;
  if (HRESULT hr = built->SetOptions(kDomainListOptions); FAILED(hr)) return hr;
  int32_t count = 0;
  if (HRESULT hr = domain->CodeCount(&count); FAILED(hr)) return hr;
  for (int32_t i = 0; i < count; ++i) {
    // Declared inside the loop so that each code starts with an empty value and name.
    com::Variant value;
    com::Bstr name;
    if (HRESULT hr = domain->Value(i, &value); FAILED(hr)) return hr;
    if (HRESULT hr = domain->Name(i, &name); FAILED(hr)) return hr;
    if (HRESULT hr = built->AddEntry(value, name); FAILED(hr)) return hr;
  }
  return HandOut(built, list);
}

HRESULT GetFieldCodedValueDomain(IUnknown* dataSet, int32_t fieldIndex,
                                 ICodedValueDomain** domain) {
  if (!domain) return E_POINTER;
  *domain = nullptr;
  com::ComPtr<IDataSetSchema> schema;
  if (!dataSet || FAILED(com::QueryTo(dataSet, &schema))) return E_INVALIDARG;
  com::ComPtr<IFields> fields;
  com::ComPtr<IField> field;
  com::ComPtr<IDomain> held;
  // The results of these three getters are not looked at; a pointer still null is the sign of
  // failure. A field without a domain therefore ends in E_UNEXPECTED.
  schema->Fields(fields.ReleaseAndGetAddressOf());
  if (!fields) return E_UNEXPECTED;
  fields->Field(fieldIndex, field.ReleaseAndGetAddressOf());
  if (!field) return E_UNEXPECTED;
  field->Domain(held.ReleaseAndGetAddressOf());
  if (!held) return E_UNEXPECTED;
  // A domain of another kind, such as a range, is refused here with the query's own result.
  return held->QueryInterface(ICodedValueDomain::kIid, reinterpret_cast<void**>(domain));
}

HRESULT GetCodedValueName(ICodedValueDomain* domain, const com::Variant& code, com::Bstr* name) {
  if (!name) return E_POINTER;
  *name = com::Bstr();
  if (!domain) return E_UNEXPECTED;
  int32_t count = 0;
  // A domain whose codes cannot be counted is treated as one without codes.
  if (FAILED(domain->CodeCount(&count))) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    com::Variant value;
    domain->Value(i, &value);
    if (VariantsEqual(value, code)) return domain->Name(i, name);
  }
  // An unknown code is no error: the name stays empty, so callers must look at it and not at the
  // result.
  return S_OK;
}

}  // namespace survey
