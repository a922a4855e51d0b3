// TypeLibrary: what a module's type library says of its classes, and IProvideClassInfo.
//
// A module registers its library (name and the classes it describes) as it loads; a class
// answering IProvideClassInfo hands out the type information of its own entry: its CLSID,
// name and help text.
#pragma once

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"

using MEMBERID = LONG;
inline constexpr MEMBERID MEMBERID_NIL = -1;

enum TYPEKIND {
  TKIND_ENUM,
  TKIND_RECORD,
  TKIND_MODULE,
  TKIND_INTERFACE,
  TKIND_DISPATCH,
  TKIND_COCLASS,
  TKIND_ALIAS,
  TKIND_UNION
};

struct TYPEATTR {
  GUID guid{};
  LCID lcid = 0;
  TYPEKIND typekind = TKIND_COCLASS;
};

// The part of ITypeInfo that describes a type as a whole.
struct ITypeInfo : IUnknown {
  COM_INTERFACE_ID("{00020401-0000-0000-C000-000000000046}");
  virtual HRESULT GetTypeAttr(TYPEATTR** attributes) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attributes) = 0;
  // MEMBERID_NIL: the type itself. Each out pointer may be null.
  virtual HRESULT GetDocumentation(MEMBERID member, com::Bstr* name, com::Bstr* docString,
                                   DWORD* helpContext, com::Bstr* helpFile) = 0;
};

struct IProvideClassInfo : IUnknown {
  COM_INTERFACE_ID("{B196B283-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;
};

namespace com {

struct TypeLibraryClass {
  CLSID clsid{};
  std::string name;
  std::string helpText;
};

struct TypeLibrary {
  std::string name;  // "Globara 1.0 Type Library"
  std::vector<TypeLibraryClass> classes;
};

// Registering a class again replaces its entry.
void RegisterTypeLibrary(const TypeLibrary& library);

// The type information of a class some registered library describes; TYPE_E_ELEMENTNOTFOUND
// when none does.
HRESULT ClassTypeInfo(REFCLSID clsid, ITypeInfo** info);

}  // namespace com
