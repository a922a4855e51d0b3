// Rich error information: error objects and the thread's current error.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"

struct IErrorInfo : IUnknown {
  COM_INTERFACE_ID("{1CF2B120-547D-101B-8E65-08002B2BA33B}");
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(com::Bstr* source) = 0;
  virtual HRESULT GetDescription(com::Bstr* description) = 0;
  virtual HRESULT GetHelpFile(com::Bstr* helpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
  COM_INTERFACE_ID("{22F03340-547D-101B-8E65-08002B2BA33B}");
  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(const com::Bstr& source) = 0;
  virtual HRESULT SetDescription(const com::Bstr& description) = 0;
  virtual HRESULT SetHelpFile(const com::Bstr& helpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

struct ISupportErrorInfo : IUnknown {
  COM_INTERFACE_ID("{DF0B3D60-548F-101B-8E65-08002B2BA33B}");
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

// A new error object answering ICreateErrorInfo and IErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** out);
// Sets the calling thread's error information (null clears it). Any object
// answering IErrorInfo may be set; it is kept as given.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands over the thread's error information and clears it; S_FALSE when none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** out);

namespace com {
namespace testing {
// Makes the n-th next CreateErrorInfo (1 = the next one) fail with `hr`: the
// injected failure "CreateErrorInfo" of com/FailureInjection.h, armed afresh.
void FailCreateErrorInfo(int nth, HRESULT hr = E_OUTOFMEMORY);
}  // namespace testing
}  // namespace com
