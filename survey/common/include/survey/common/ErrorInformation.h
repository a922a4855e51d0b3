// Rich error information for the callers of the survey servers.
//
// Report functions set one new error object as the thread's error information; append functions
// chain the new error behind what the thread already holds, in the survey core's error
// collection, so that several failures reach the caller together, the oldest first. The source
// of an error reported for a class is the class's versioned ProgID; texts by id come from the
// string table of the server this library is compiled into (ServerModule.h).
//
// Texts are null for "none". `surveyCoreObject` asks for the survey core's error object instead
// of the system's standard one.
#pragma once

#include "com/ErrorInfo.h"
#include "win/Types.h"

namespace survey {

// True when `object` answers ISupportErrorInfo and its InterfaceSupportsErrorInfo gives exactly
// S_OK for `iid`; false for a null object.
bool SupportsErrorInfo(IUnknown* object, REFIID iid);

// Takes the thread's error information into `info` when `object` supports it for `iid`: S_OK
// with an error object, S_FALSE without one (the thread's information then stays in place).
HRESULT GetObjectErrorInfo(IUnknown* object, REFIID iid, IErrorInfo** info);

// A new error object with the given fields; the help fields are set only when the context is
// non-zero and a file is given. Fails only when the object cannot be made.
HRESULT CreateErrorInfoObject(const com::Bstr& source, REFIID iid, const com::Bstr& description,
                              bool surveyCoreObject, DWORD helpContext, const com::Bstr& helpFile,
                              IErrorInfo** info);

// Sets a new error object as the thread's error information and returns `result`; when the
// object cannot be made, returns that failure and leaves the thread's information alone.
HRESULT ReportError(HRESULT result, const com::Bstr& source, REFIID iid,
                    const com::Bstr& description, bool surveyCoreObject = false,
                    DWORD helpContext = 0, const com::Bstr& helpFile = nullptr);

// As ReportError for a class, with a text of the string table or a given text; always return
// `result`, so that reporting a failure never fails in a way the caller sees.
HRESULT ReportErrorById(HRESULT result, REFCLSID clsid, REFIID iid, win::UINT stringId,
                        bool surveyCoreObject = false, DWORD helpContext = 0,
                        const com::Bstr& helpFile = nullptr);
HRESULT ReportErrorText(HRESULT result, REFCLSID clsid, REFIID iid, const com::Bstr& text,
                        bool surveyCoreObject = false, DWORD helpContext = 0,
                        const com::Bstr& helpFile = nullptr);

// Chains a new error behind the thread's error information. On any failure the thread keeps
// the error information it held before (or, when it held none, the new error alone once it was
// made) and the failure is returned; E_FAIL when no error collection can be made.
HRESULT AppendError(const com::Bstr& source, REFIID iid, const com::Bstr& description,
                    bool surveyCoreObject = false, DWORD helpContext = 0,
                    const com::Bstr& helpFile = nullptr);
HRESULT AppendErrorById(REFCLSID clsid, REFIID iid, win::UINT stringId,
                        bool surveyCoreObject = false, DWORD helpContext = 0,
                        const com::Bstr& helpFile = nullptr);
HRESULT AppendErrorText(REFCLSID clsid, REFIID iid, const com::Bstr& text,
                        bool surveyCoreObject = false, DWORD helpContext = 0,
                        const com::Bstr& helpFile = nullptr);

}  // namespace survey
