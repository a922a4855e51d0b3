/*
 * Registers and removes a component category in two places, the system's component categories
 * manager and a key below HKEY_LOCAL_MACHINE, and lists the classes of a category. Registering and
 * unregistering build the key path with the same function, so the one finds what the other made.
 * Where the manager takes part it comes before the key, and if it cannot be created the registry
 * is left untouched.
 */
#include "survey/converters/ConverterCategory.h"

#include "com/ComponentCategories.h"
#include "win/ErrorCodes.h"
#include "win/Locale.h"
#include "win/Registry.h"
#include "win/Text.h"

namespace survey::converters {
namespace {

constexpr size_t kLongestCategoryKeyBase = 1000;
constexpr size_t kLongestCategoryDescription = 127;

// The category's key below HKEY_LOCAL_MACHINE; empty when the key base is not acceptable.
std::string CategoryKey(const std::string& keyBase, REFGUID category) {
  if (keyBase.empty() || keyBase.size() > kLongestCategoryKeyBase) return {};
  return "SOFTWARE\\" + keyBase + "\\RegisteredCategories\\" + com::GuidToString(category);
}

HRESULT CreateCategoryManager(com::ComPtr<ICatRegister>* manager) {
  return CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, kOutsideClassContext,
                          ICatRegister::kIid, manager->ReleaseAndGetVoidAddress());
}

}  // namespace

HRESULT RegisterCategory(const std::string& keyBase, const std::string& description,
                         REFGUID category) {
  const std::string key = CategoryKey(keyBase, category);
  if (key.empty()) return E_INVALIDARG;
  // Without a description the manager is left out and only the key is made; the overload without
  // one relies on this.
  if (!description.empty()) {
    com::ComPtr<ICatRegister> manager;
    if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
    CATEGORYINFO info;
    info.catid = category;
    info.lcid = win::GetSystemDefaultLCID();
    info.szDescription = win::Left(description, kLongestCategoryDescription);
    manager->RegisterCategories(1, &info);
  }
  // A key that exists already is opened instead, so registering twice succeeds. No values are
  // written: the key's presence is all that counts, and the handle is closed at once.
  win::HKEY created = nullptr;
  if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, key, 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                          win::KEY_CREATE_SUB_KEY, nullptr, &created,
                          nullptr) != win::ERROR_SUCCESS)
    return E_FAIL;
  win::RegCloseKey(created);
  return S_OK;
}

HRESULT RegisterCategory(const std::string& keyBase, REFGUID category) {
  return RegisterCategory(keyBase, std::string(), category);
}

HRESULT UnregisterCategory(const std::string& keyBase, REFGUID category, bool fromManager) {
  const std::string key = CategoryKey(keyBase, category);
  if (key.empty()) return E_INVALIDARG;
  if (fromManager) {
    com::ComPtr<ICatRegister> manager;
    if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
    manager->UnRegisterCategories(1, &category);
  }
  // Deleting a key that is not there is an error too, so a second unregistering answers E_FAIL.
  if (win::RegDeleteKey(win::HKEY_LOCAL_MACHINE, key) != win::ERROR_SUCCESS) return E_FAIL;
  return S_OK;
}

std::vector<CLSID> CategoryClasses(REFGUID category) {
  std::vector<CLSID> classes;
  com::ComPtr<ICategoryClassEnumerator> enumerator;
  if (FAILED(CoCreateInstance(CLSID_CategoryClassEnumerator, nullptr, kOutsideClassContext,
                              ICategoryClassEnumerator::kIid,
                              enumerator.ReleaseAndGetVoidAddress())) ||
      !enumerator || FAILED(enumerator->SetCategory(category)) || FAILED(enumerator->Reset()))
    return classes;
  // The list ends at the first result other than S_OK or at a null class. An enumerator that could
  // not be set up gives an empty vector as well, not an error.
  for (CLSID clsid = GUID_NULL; enumerator->Next(&clsid) == S_OK && clsid != GUID_NULL;)
    classes.push_back(clsid);
  return classes;
}

}  // namespace survey::converters
