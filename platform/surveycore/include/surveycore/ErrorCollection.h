// ErrorCollection: several errors handed to a caller at once.
//
// The collection is itself an IErrorInfo, so that it can be the thread's
// error information: its description holds the descriptions of its entries,
// oldest first, one per line; source, GUID and help are those of the newest
// entry, the report closest to the caller. It answers ICreateErrorInfo too, so
// that a caller passing a chained report on can tag it as its own: a field set
// there stands for the whole collection until the next entry is added.
#pragma once

#include <optional>
#include <vector>

#include "com/ErrorChain.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"

namespace surveycore {

class ErrorCollection : public com::ComObject<IErrorCollection, IErrorInfo, ICreateErrorInfo> {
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

  HRESULT SetGUID(REFGUID guid) override;
  HRESULT SetSource(const com::Bstr& source) override;
  HRESULT SetDescription(const com::Bstr& description) override;
  HRESULT SetHelpFile(const com::Bstr& helpFile) override;
  HRESULT SetHelpContext(DWORD helpContext) override;

 private:
  // What a caller set on the collection itself, since the last entry was added.
  struct OwnFields {
    std::optional<GUID> guid;
    std::optional<com::Bstr> source;
    std::optional<com::Bstr> description;
    std::optional<com::Bstr> helpFile;
    std::optional<DWORD> helpContext;
  };

  std::vector<com::ComPtr<IErrorInfo>> errors_;
  OwnFields own_;
};

// The survey core's error object: answers ICreateErrorInfo and IErrorInfo,
// as the system's standard error object does.
inline constexpr CLSID kErrorObjectClsid =
    com::GuidLiteral("{4831A5CA-EA7D-11D5-9253-00508B48AE82}");
HRESULT CreateErrorObject(IUnknown* outer, REFIID iid, void** ppv);

}  // namespace surveycore
