// Error chains: several errors handed to a caller at once, as one error collection set as the
// thread's error information.
#pragma once

#include "com/ErrorInfo.h"
#include "com/Types.h"

// A collection of errors, oldest first; `Item` indexes from 0. A collection that is the thread's
// error information also answers IErrorInfo.
struct IErrorCollection : IUnknown {
  COM_INTERFACE_ID("{4831A5C7-EA7D-11D5-9253-00508B48AE82}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, IErrorInfo** error) = 0;
  virtual HRESULT Add(IErrorInfo* error) = 0;
};

namespace com {

// Chains `error` behind the thread's error information: into the collection the thread holds,
// else into a new collection of `collectionClass` (created in `context`, answering
// IErrorCollection and IErrorInfo) after the thread's earlier error, and that collection becomes
// the thread's error information. On any failure the thread keeps the error information it held
// before (or, when it held none, `error` alone) and the failure is returned; E_FAIL when no
// collection can be made.
HRESULT AppendErrorInfo(IErrorInfo* error, REFCLSID collectionClass,
                        DWORD context = CLSCTX_INPROC_SERVER);

}  // namespace com
