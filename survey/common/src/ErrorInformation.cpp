/*
 * Builds COM error objects and hands them to the calling thread, either replacing the current
 * error or appending to it. The functions taking a class id or a string id only look up the source
 * name and the text, then pass on to the ones taking strings, and all of them end in one creation
 * function. The query functions go the other way and fetch an error object only from an object
 * that declares support for the interface. Missing names and texts travel as null strings and
 * leave their field unset.
 */
#include "survey/common/ErrorInformation.h"

#include "SurveyCoreContext.h"
#include "com/ClassRegistry.h"
#include "com/ErrorChain.h"
#include "survey/common/ServerModule.h"
#include "surveycore/ErrorCollection.h"

namespace survey {
namespace {

// The survey core's classes may live in process, in a handler or in a server of their own.

// The text of `id` in the server's table; null when the table lacks it.
com::Bstr TableText(win::UINT id) {
  win::HMODULE module = ResourceModule();
  if (!win::HasString(module, id)) return nullptr;
  return com::Bstr(win::LoadString(module, id));
}

// The versioned ProgID of the class; null when the registry has none.
com::Bstr SourceOf(REFCLSID clsid) {
  com::Bstr progId;
  if (FAILED(ProgIDFromCLSID(clsid, &progId))) return nullptr;
  return progId;
}

}  // namespace

bool SupportsErrorInfo(IUnknown* object, REFIID iid) {
  if (!object) return false;
  com::ComPtr<ISupportErrorInfo> support;
  if (FAILED(com::QueryTo(object, &support)) || !support) return false;
  // The answer for an unsupported interface is S_FALSE, which SUCCEEDED would accept, so S_OK is
  // compared exactly.
  return support->InterfaceSupportsErrorInfo(iid) == S_OK;
}

HRESULT GetObjectErrorInfo(IUnknown* object, REFIID iid, IErrorInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  // GetErrorInfo hands over the thread's error object and clears it there, so a second call would
  // not find it again.
  if (SupportsErrorInfo(object, iid)) GetErrorInfo(0, info);
  return *info ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfoObject(const com::Bstr& source, REFIID iid, const com::Bstr& description,
                              bool surveyCoreObject, DWORD helpContext, const com::Bstr& helpFile,
                              IErrorInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  com::ComPtr<ICreateErrorInfo> error;
  // The flag chooses between the survey core's own error class and the system's generic object;
  // both are filled through the same interface.
  HRESULT hr = surveyCoreObject
                   ? CoCreateInstance(surveycore::kErrorObjectClsid, nullptr, kSurveyCoreContext,
                                      ICreateErrorInfo::kIid, error.ReleaseAndGetVoidAddress())
                   : CreateErrorInfo(error.ReleaseAndGetAddressOf());
  if (FAILED(hr)) return hr;
  // Filling an error object cannot fail in a way worth reporting: the caller is already
  // reporting a failure.
  if (!source.IsNull()) error->SetSource(source);
  error->SetGUID(iid);
  // A help context means nothing without its file, so the two are set together or not at all.
  if (helpContext != 0 && !helpFile.IsNull()) {
    error->SetHelpContext(helpContext);
    error->SetHelpFile(helpFile);
  }
  if (!description.IsNull()) error->SetDescription(description);
  // The caller receives a reference of its own through the reading interface, while the local one
  // is released on return.
  return error->QueryInterface(IErrorInfo::kIid, reinterpret_cast<void**>(info));
}

HRESULT ReportError(HRESULT result, const com::Bstr& source, REFIID iid,
                    const com::Bstr& description, bool surveyCoreObject, DWORD helpContext,
                    const com::Bstr& helpFile) {
  com::ComPtr<IErrorInfo> error;
  HRESULT hr = CreateErrorInfoObject(source, iid, description, surveyCoreObject, helpContext,
                                     helpFile, error.ReleaseAndGetAddressOf());
  // Here a creation failure replaces `result`, so callers that must return their own code cannot
  // rely on this function for it.
  if (FAILED(hr)) return hr;
  SetErrorInfo(0, error.Get());
  return result;
}

HRESULT ReportErrorById(HRESULT result, REFCLSID clsid, REFIID iid, win::UINT stringId,
                        bool surveyCoreObject, DWORD helpContext, const com::Bstr& helpFile) {
  return ReportErrorText(result, clsid, iid, TableText(stringId), surveyCoreObject, helpContext,
                         helpFile);
}

HRESULT ReportErrorText(HRESULT result, REFCLSID clsid, REFIID iid, const com::Bstr& text,
                        bool surveyCoreObject, DWORD helpContext, const com::Bstr& helpFile) {
  // The return value is dropped on purpose: `result` goes back to the caller even when no error
  // object could be made.
  ReportError(result, SourceOf(clsid), iid, text, surveyCoreObject, helpContext, helpFile);
  return result;
}

HRESULT AppendError(const com::Bstr& source, REFIID iid, const com::Bstr& description,
                    bool surveyCoreObject, DWORD helpContext, const com::Bstr& helpFile) {
  com::ComPtr<IErrorInfo> error;
  HRESULT hr = CreateErrorInfoObject(source, iid, description, surveyCoreObject, helpContext,
                                     helpFile, error.ReleaseAndGetAddressOf());
  if (FAILED(hr)) return hr;
  // Appending keeps the errors already reported, where SetErrorInfo would replace them.
  return com::AppendErrorInfo(error.Get(), surveycore::ErrorCollection::kClsid, kSurveyCoreContext);
}

HRESULT AppendErrorById(REFCLSID clsid, REFIID iid, win::UINT stringId, bool surveyCoreObject,
                        DWORD helpContext, const com::Bstr& helpFile) {
  return AppendError(SourceOf(clsid), iid, TableText(stringId), surveyCoreObject, helpContext,
                     helpFile);
}

HRESULT AppendErrorText(REFCLSID clsid, REFIID iid, const com::Bstr& text, bool surveyCoreObject,
                        DWORD helpContext, const com::Bstr& helpFile) {
  return AppendError(SourceOf(clsid), iid, text, surveyCoreObject, helpContext, helpFile);
}

}  // namespace survey
