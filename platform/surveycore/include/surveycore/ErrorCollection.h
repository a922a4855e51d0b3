// ErrorCollection: several errors handed to a caller at once.
//
// The collection is itself an IErrorInfo, so that it can be the thread's
// error information: its description holds the descriptions of its entries,
// oldest first, one per line; source, GUID and help are those of the newest
// entry, the report closest to the caller.
#pragma once

#include <vector>

#include "com/ErrorInfo.h"
#include "com/Object.h"

struct IErrorCollection : IUnknown {
  COM_INTERFACE_ID("{4831A5C7-EA7D-11D5-9253-00508B48AE82}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, IErrorInfo** error) = 0;
  virtual HRESULT Add(IErrorInfo* error) = 0;
};

namespace surveycore {

class ErrorCollection : public com::ComObject<IErrorCollection, IErrorInfo> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{4831A5C8-EA7D-11D5-9253-00508B48AE82}");
  static constexpr bool kAggregatable = false;

  HRESULT Count(int32_t* count) override;
  HRESULT Item(int32_t index, IErrorInfo** error) override;
  HRESULT Add(IErrorInfo* error) override;

  HRESULT GetGUID(GUID* guid) override;
  HRESULT GetSource(com::Bstr* source) override;
  HRESULT GetDescription(com::Bstr* description) override;
  HRESULT GetHelpFile(com::Bstr* helpFile) override;
  HRESULT GetHelpContext(DWORD* helpContext) override;

 private:
  std::vector<com::ComPtr<IErrorInfo>> errors_;
};

// The survey core's error object: answers ICreateErrorInfo and IErrorInfo,
// as the system's standard error object does.
inline constexpr CLSID kErrorObjectClsid =
    com::GuidLiteral("{4831A5CA-EA7D-11D5-9253-00508B48AE82}");
HRESULT CreateErrorObject(IUnknown* outer, REFIID iid, void** ppv);

}  // namespace surveycore
