/*
 * Keeps one pending error object per thread and creates the objects that describe errors. A caller
 * fills an object through ICreateErrorInfo, then hands its IErrorInfo side to SetErrorInfo, which
 * puts it in the thread's slot. GetErrorInfo takes it out again, so an error is delivered once.
 * Threads never see each other's errors.
 */
#include "com/ErrorInfo.h"

#include "com/FailureInjection.h"
#include "com/Object.h"
#include "com/OutParam.h"

namespace com {
namespace {

class ErrorObject final : public ComObject<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* guid) override { return Out(guid, guid_); }
  HRESULT GetSource(Bstr* source) override { return Out(source, source_); }
  HRESULT GetDescription(Bstr* description) override { return Out(description, description_); }
  HRESULT GetHelpFile(Bstr* helpFile) override { return Out(helpFile, helpFile_); }
  HRESULT GetHelpContext(DWORD* helpContext) override { return Out(helpContext, helpContext_); }

  HRESULT SetGUID(REFGUID guid) override { return In(guid_, guid); }
  HRESULT SetSource(const Bstr& source) override { return In(source_, source); }
  HRESULT SetDescription(const Bstr& description) override { return In(description_, description); }
  HRESULT SetHelpFile(const Bstr& helpFile) override { return In(helpFile_, helpFile); }
  HRESULT SetHelpContext(DWORD helpContext) override { return In(helpContext_, helpContext); }

 private:
  template <class T>
  static HRESULT In(T& field, const T& value) {
    field = value;
    return S_OK;
  }

  GUID guid_ = GUID_NULL;
  Bstr source_, description_, helpFile_;
  DWORD helpContext_ = 0;
};

thread_local ComPtr<IErrorInfo> t_errorInfo;

}  // namespace

namespace testing {
void FailCreateErrorInfo(int nth, HRESULT hr) {
  // Earlier plans go first: only an operation's first plan counts calls, so one left over would
  // delay this one.
  Failures().Clear("CreateErrorInfo");
  Failures().Arm("CreateErrorInfo", hr, nth);
}
}  // namespace testing

}  // namespace com

HRESULT CreateErrorInfo(ICreateErrorInfo** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  // Asked after the pointer check, so a call refused for its argument does not use up a planned
  // failure.
  if (auto failure = com::TakeFailure("CreateErrorInfo")) return failure->hr;
  return com::CreateInstance<com::ErrorObject>(nullptr, ICreateErrorInfo::kIid,
                                               reinterpret_cast<void**>(out));
}

HRESULT SetErrorInfo(DWORD, IErrorInfo* info) {
  // Replaces whatever error was pending; a null `info` leaves the slot empty.
  com::t_errorInfo = info;
  return S_OK;
}

HRESULT GetErrorInfo(DWORD, IErrorInfo** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  *out = com::t_errorInfo.Detach();
  // Detach passed the slot's own reference to the caller and emptied the slot, so a second call in
  // a row gives null and S_FALSE.
  return *out ? S_OK : S_FALSE;
}
