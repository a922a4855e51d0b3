// Component categories: which classes implement (or require) a category.
//
// Kept in the registry as Windows keeps them: descriptions under
// HKCR\Component Categories\{catid} by LCID in hexadecimal, and the keys
// HKCR\CLSID\{clsid}\Implemented Categories\{catid} and \Required Categories.
// The category key also lists its classes in registration order (value
// "Implementations"), so that enumeration order does not depend on key names.
#pragma once

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"

inline constexpr CLSID CLSID_StdComponentCategoriesMgr =
    com::GuidLiteral("{0002E005-0000-0000-C000-000000000046}");

struct CATEGORYINFO {
  CATID catid = GUID_NULL;
  LCID lcid = 0;
  std::string szDescription;  // cut to 127 characters when registered
};

struct IEnumGUID : IUnknown {
  COM_INTERFACE_ID("{0002E000-0000-0000-C000-000000000046}");
  virtual HRESULT Next(ULONG count, GUID* items, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumGUID** copy) = 0;
};

struct ICatRegister : IUnknown {
  COM_INTERFACE_ID("{0002E012-0000-0000-C000-000000000046}");
  virtual HRESULT RegisterCategories(ULONG count, const CATEGORYINFO* infos) = 0;
  virtual HRESULT UnRegisterCategories(ULONG count, const CATID* catids) = 0;
  virtual HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
  virtual HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count,
                                                const CATID* catids) = 0;
  virtual HRESULT RegisterClassReqCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
  virtual HRESULT UnRegisterClassReqCategories(REFCLSID clsid, ULONG count,
                                               const CATID* catids) = 0;
};

struct ICatInformation : IUnknown {
  COM_INTERFACE_ID("{0002E013-0000-0000-C000-000000000046}");
  // Classes implementing every category of `implemented` (count ULONG(-1):
  // any) whose required categories all lie in `required` (count ULONG(-1):
  // requirements not checked), in registration order.
  virtual HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented,
                                          ULONG requiredCount, const CATID* required,
                                          IEnumGUID** classes) = 0;
  virtual HRESULT IsClassOfCategories(REFCLSID clsid, ULONG implementedCount,
                                      const CATID* implemented, ULONG requiredCount,
                                      const CATID* required) = 0;
  virtual HRESULT GetCategoryDesc(REFCATID catid, LCID lcid, com::Bstr* description) = 0;
};

// Hands out the classes of one category, one at a time, then GUID_NULL.
// The class {4A743542-27D5-4847-A177-EA86BFF796ED} answers it.
struct ICategoryClassEnumerator : IUnknown {
  COM_INTERFACE_ID("{4A743543-27D5-4847-A177-EA86BFF796ED}");
  virtual HRESULT SetCategory(REFCATID catid) = 0;
  virtual HRESULT Reset() = 0;
  // S_OK with the next class; S_FALSE with GUID_NULL after the last.
  virtual HRESULT Next(CLSID* clsid) = 0;
};

inline constexpr CLSID CLSID_CategoryClassEnumerator =
    com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}");

namespace com {

// The classes implementing `catid`: those the manager entered, in registration order, then those
// whose registration script wrote the category key itself, in key order.
std::vector<CLSID> ClassesOfCategory(REFCATID catid);

// Creates the classes of a category one after the other.
class CategoryClassEnumerator {
 public:
  explicit CategoryClassEnumerator(REFCATID catid);
  void Reset() { next_ = 0; }
  // Creates the next class that can be created (in process, no outer object)
  // asking for `iid`; classes that fail are skipped. False with a null object
  // when no class is left.
  bool CreateNext(REFIID iid, void** object, CLSID* clsid = nullptr);
  template <class T>
  bool CreateNext(ComPtr<T>* object, CLSID* clsid = nullptr) {
    return CreateNext(T::kIid, object->ReleaseAndGetVoidAddress(), clsid);
  }

 private:
  std::vector<CLSID> classes_;
  size_t next_ = 0;
};

}  // namespace com
