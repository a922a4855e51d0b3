// Dispatch: IDispatch and the base of dual interfaces.
//
// A dual interface derives from IDispatch and adds its own operations after the four. The
// system's objects are always called through their own operations; the four answer as an
// object without type information (no type info, no names, no members by number).
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

using DISPID = LONG;

inline constexpr DISPID DISPID_UNKNOWN = -1;

struct DISPPARAMS {
  com::Variant* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

struct EXCEPINFO {
  WORD wCode = 0;
  com::Bstr bstrSource;
  com::Bstr bstrDescription;
  com::Bstr bstrHelpFile;
  DWORD dwHelpContext = 0;
  SCODE scode = 0;
};

struct ITypeInfo;

struct IDispatch : IUnknown {
  COM_INTERFACE_ID("{00020400-0000-0000-C000-000000000046}");
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                         com::Variant* result, EXCEPINFO* exception, UINT* argumentError) = 0;
};

namespace com {

// Implements the four of IDispatch for a dual interface `I` (which names IDispatch as its
// COM_INTERFACE_BASE, so the object answers IDispatch too).
template <class I>
class DispatchOf : public I {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, const char* const*, UINT count, LCID, DISPID* ids) override {
    if (!ids) return E_POINTER;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, com::Variant*, EXCEPINFO*,
                 UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

}  // namespace com
