// IUnknown and the way interfaces declare their identifiers.
//
// Every interface declares its identifier as the constant `kIid` (COM_INTERFACE_ID)
// and, when it extends another interface than IUnknown, names it with
// COM_INTERFACE_BASE so that an object answers the base identifier too.
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

#define COM_INTERFACE_ID(text) static constexpr GUID kIid = ::com::GuidLiteral(text)
#define COM_INTERFACE_BASE(Base) using BaseInterface = Base

struct IUnknown {
  COM_INTERFACE_ID("{00000000-0000-0000-C000-000000000046}");

  virtual HRESULT QueryInterface(REFIID iid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The identifier of an interface type, as __uuidof gives it.
template <class I>
constexpr const GUID& uuidof() {
  return I::kIid;
}

struct IClassFactory : IUnknown {
  COM_INTERFACE_ID("{00000001-0000-0000-C000-000000000046}");
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv) = 0;
  virtual HRESULT LockServer(bool lock) = 0;
};
