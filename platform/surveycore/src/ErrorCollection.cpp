/*
 * Keeps a list of error objects and answers as one error itself. A field set on the collection
 * wins; failing that, GUID, source, help file and help context come from the last entry, while the
 * description joins the texts of the whole list. Add discards the fields set so far, so the
 * setters must run after the Add they are meant to describe. CreateErrorObject stands apart and
 * hands out the system's error object.
 */
#include "surveycore/ErrorCollection.h"
#include "com/OutParam.h"

namespace surveycore {

HRESULT ErrorCollection::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(errors_.size()));
}

HRESULT ErrorCollection::Item(int32_t index, IErrorInfo** error) {
  if (HRESULT hr = com::CheckOut(error); FAILED(hr)) return hr;
  // With two entries, 0 and 1 pass, while -1 and 2 are refused.
  if (index < 0 || index >= static_cast<int32_t>(errors_.size())) return E_INVALIDARG;
  return errors_[index].CopyTo(error);
}

HRESULT ErrorCollection::Add(IErrorInfo* error) {
  if (!error) return E_INVALIDARG;
  // Adding a collection to itself would make its description endless.
  if (com::IsSameObject(error, static_cast<IErrorCollection*>(this))) return E_INVALIDARG;
  // Appending comes first, so if it throws, the collection's own fields are still intact.
  errors_.emplace_back(error);
  // The new entry is now the report closest to the caller.
  own_ = OwnFields{};
  return S_OK;
}

HRESULT ErrorCollection::GetGUID(GUID* guid) {
  if (HRESULT hr = com::CheckOut(guid); FAILED(hr)) return hr;
  *guid = own_.guid.value_or(GUID_NULL);
  if (own_.guid) return S_OK;
  // The empty check must precede back(), which is undefined on an empty vector.
  return errors_.empty() ? S_OK : errors_.back()->GetGUID(guid);
}

HRESULT ErrorCollection::GetSource(com::Bstr* source) {
  if (HRESULT hr = com::CheckOut(source); FAILED(hr)) return hr;
  *source = own_.source.value_or(com::Bstr());
  if (own_.source) return S_OK;
  return errors_.empty() ? S_OK : errors_.back()->GetSource(source);
}

HRESULT ErrorCollection::GetDescription(com::Bstr* description) {
  if (HRESULT hr = com::CheckOut(description); FAILED(hr)) return hr;
  if (own_.description) {
    *description = *own_.description;
    return S_OK;
  }
  // Entries that fail or have no text are skipped without leaving a blank line: "a", "", "b" gives
  // "a\nb".
  std::string text;
  for (const auto& error : errors_) {
    com::Bstr one;
    if (FAILED(error->GetDescription(&one)) || one.IsEmpty()) continue;
    if (!text.empty()) text += '\n';
    text += one.str();
  }
  *description = errors_.empty() ? com::Bstr() : com::Bstr(std::move(text));
  return S_OK;
}

HRESULT ErrorCollection::GetHelpFile(com::Bstr* helpFile) {
  if (HRESULT hr = com::CheckOut(helpFile); FAILED(hr)) return hr;
  *helpFile = own_.helpFile.value_or(com::Bstr());
  if (own_.helpFile) return S_OK;
  return errors_.empty() ? S_OK : errors_.back()->GetHelpFile(helpFile);
}

HRESULT ErrorCollection::GetHelpContext(DWORD* helpContext) {
  if (HRESULT hr = com::CheckOut(helpContext); FAILED(hr)) return hr;
  *helpContext = own_.helpContext.value_or(0);
  // What counts is whether a value was set, not what it is: a context set to 0 is returned as 0
  // and the last entry is not asked.
  if (own_.helpContext) return S_OK;
  return errors_.empty() ? S_OK : errors_.back()->GetHelpContext(helpContext);
}

HRESULT ErrorCollection::SetGUID(REFGUID guid) {
  own_.guid = guid;
  return S_OK;
}

HRESULT ErrorCollection::SetSource(const com::Bstr& source) {
  own_.source = source;
  return S_OK;
}

// Replaces the joined text until the next Add; the entries keep their own descriptions.
HRESULT ErrorCollection::SetDescription(const com::Bstr& description) {
  own_.description = description;
  return S_OK;
}

HRESULT ErrorCollection::SetHelpFile(const com::Bstr& helpFile) {
  own_.helpFile = helpFile;
  return S_OK;
}

HRESULT ErrorCollection::SetHelpContext(DWORD helpContext) {
  own_.helpContext = helpContext;
  return S_OK;
}

HRESULT CreateErrorObject(IUnknown* outer, REFIID iid, void** ppv) {
  if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
  // CreateErrorInfo takes no outer object, so aggregation can't be offered.
  if (outer) return CLASS_E_NOAGGREGATION;
  // The system's error object already is what the survey core's must be.
  com::ComPtr<ICreateErrorInfo> error;
  if (HRESULT hr = CreateErrorInfo(error.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  // The caller gets its own reference here; the local one is released on return, so a refused iid
  // leaves no object behind.
  return error->QueryInterface(iid, ppv);
}

}  // namespace surveycore
