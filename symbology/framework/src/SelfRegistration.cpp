/*
 * Writes and removes the registry entries of an object map. Registering and unregistering both
 * walk the rows up to the terminator and hand each to a class step or a category step; the first
 * failure ends the walk, and what earlier rows did is not undone. A class's earlier entries are
 * cleared first, then its class key and two ProgID keys are written, with categories given once
 * the class key exists. Later runs depend on the ProgID left in the registry: removal takes the
 * prefix from it, not from a parameter.
 */
#include "symbology/framework/SelfRegistration.h"

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "quenta/ObjectCreation.h"
#include "win/ErrorCodes.h"
#include "win/RegistryKey.h"
#include "win/Text.h"

namespace symbology {
namespace {

// Enough to write values and create subkeys; the deleting functions open their keys with
// KEY_ALL_ACCESS instead.
constexpr win::REGSAM kRegistrationAccess =
    win::KEY_READ | win::KEY_SET_VALUE | win::KEY_CREATE_SUB_KEY;
// In-process server, in-process handler, local server.
constexpr win::DWORD kCategoryManagerContext = 7;
constexpr win::LCID kCategoryLocale = 1033;
// The standard CATEGORYINFO has room for 128 characters, the terminator included.
constexpr size_t kLongestRegisteredDescription = 127;
constexpr win::DWORD kLongestSubKeyName = 260;
// Used both for writing and for removing, so after a change RemoveOldRegistration would no longer
// find the versioned ProgID keys written under the former number.
constexpr long kRegisteredVersion = 1;

win::RegistryKey CreateKey(win::HKEY parent, const std::string& name) {
  return win::RegistryKey::Create(parent, name, kRegistrationAccess);
}

// Text is kept with its terminator.
bool SetText(win::RegistryKey& key, const std::string& name, const std::string& text) {
  return key.SetString(name, text) == win::ERROR_SUCCESS;
}

// Creates `name` below `parent` with `text` as its default value.
bool WriteKey(win::HKEY parent, const std::string& name, const std::string& text) {
  win::RegistryKey key = CreateKey(parent, name);
  return key.IsOpen() && SetText(key, "", text);
}

std::string ClassKeyName(REFCLSID clsid) {
  return "CLSID\\" + FormatGuid(clsid);
}

HRESULT CreateCategoryManager(com::ComPtr<ICatRegister>* manager) {
  return quenta::QwCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, kCategoryManagerContext,
                                  ICatRegister::kIid, manager->ReleaseAndGetVoidAddress());
}

HRESULT RegisterClassRow(const ObjectMapEntry& row, REFGUID typeLib, const std::string& prefix,
                         const std::string& modulePath) {
  // The keys come before the row's categories because this call first deletes the old class key
  // with its subkeys, and the standard manager keeps a class's categories below that key.
  // Categories given earlier would be lost.
  if (!RegisterClassWithProgId(prefix, row.name, kRegisteredVersion, typeLib, *row.clsid,
                               modulePath))
    return SELFREG_E_CLASS;
  for (const CATID* category : row.categories)
    if (category && FAILED(RegisterImplementedCategory(*row.clsid, *category))) return E_FAIL;
  if (row.errorLookup && !RegisterErrorLookup(*row.clsid, *row.errorLookup, nullptr)) return E_FAIL;
  return S_OK;
}

HRESULT UnregisterClassRow(const ObjectMapEntry& row) {
  for (const CATID* category : row.categories)
    if (category && FAILED(UnregisterImplementedCategory(*row.clsid, *category))) return E_FAIL;
  // The row's name carries no prefix, so it is used whole as the class name. A name with a point
  // of its own would be cut: "A.B" would look for "B".
  return RemoveOldRegistration(row.name, *row.clsid) ? S_OK : SELFREG_E_CLASS;
}

// A category row lacks a class identifier too, so the mark is tested as well; class rows behind a
// category row are still registered and unregistered.
bool IsTerminator(const ObjectMapEntry& row) {
  return !row.clsid && !row.categoryRow;
}

// The registry root is flushed and closed as the module unloads. Flushing once as it loads
// makes the registry's own state outlive this object.
struct RegistryRootAtUnload {
  RegistryRootAtUnload() { win::RegFlushKey(win::HKEY_CLASSES_ROOT); }
  ~RegistryRootAtUnload() {
    win::RegFlushKey(win::HKEY_CLASSES_ROOT);
    win::RegCloseKey(win::HKEY_CLASSES_ROOT);
  }
};
const RegistryRootAtUnload kRegistryRootAtUnload;

}  // namespace

std::string FormatGuid(REFGUID guid) {
  return com::GuidToString(guid);
}

HRESULT RegisterComponentCategory(REFCATID category, const std::string& description) {
  com::ComPtr<ICatRegister> manager;
  if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
  CATEGORYINFO info;
  info.catid = category;
  info.lcid = kCategoryLocale;
  info.szDescription = win::Left(description, kLongestRegisteredDescription);
  return manager->RegisterCategories(1, &info);
}

HRESULT RegisterImplementedCategory(REFCLSID clsid, REFCATID category) {
  com::ComPtr<ICatRegister> manager;
  if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
  return manager->RegisterClassImplCategories(clsid, 1, &category);
}

HRESULT UnregisterImplementedCategory(REFCLSID clsid, REFCATID category) {
  com::ComPtr<ICatRegister> manager;
  if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
  return manager->UnRegisterClassImplCategories(clsid, 1, &category);
}

HRESULT UnregisterComponentCategories(ULONG count, const CATID* categories) {
  com::ComPtr<ICatRegister> manager;
  if (HRESULT hr = CreateCategoryManager(&manager); FAILED(hr)) return hr;
  HRESULT result = S_OK;
  for (ULONG i = 0; i < count; ++i) result = manager->UnRegisterCategories(1, &categories[i]);
  return result;
}

// Works depth first, since RegDeleteKey refuses a key that still has subkeys. A key that cannot be
// opened, a missing one included, gives false.
bool DeleteKeyTree(win::HKEY parent, const std::string& name) {
  {
    win::RegistryKey key = win::RegistryKey::Open(parent, name, win::KEY_ALL_ACCESS);
    if (!key.IsOpen()) return false;
    char subKey[kLongestSubKeyName + 1];
    for (;;) {
      // The call takes the buffer size here and replaces it with the name's length, so it is set
      // anew on each pass.
      win::DWORD size = sizeof subKey;
      // The index stays 0 because each pass deletes the subkey it found and the next one moves up;
      // a rising index would skip subkeys.
      if (win::RegEnumKeyEx(key.Handle(), 0, subKey, &size) != win::ERROR_SUCCESS) break;
      // Going on after a failure would find the same subkey again without end. The parent then
      // still has a subkey, so its own deletion below fails and reports it.
      if (!DeleteKeyTree(key.Handle(), std::string(subKey, size))) break;
    }
  }
  return win::RegDeleteKey(parent, name) == win::ERROR_SUCCESS;
}

bool DeleteClassKey(REFCLSID clsid) {
  win::RegistryKey classes =
      win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, "CLSID", win::KEY_ALL_ACCESS);
  return classes.IsOpen() && DeleteKeyTree(classes.Handle(), FormatGuid(clsid));
}

// With prefix "P", name "Fill" and version 1 the keys go in the order class key, "P.Fill",
// "P.Fill.1". A missing key counts as a failure and leaves the later ones in place.
bool DeleteClassRegistration(const std::string& prefix, const std::string& name, long version,
                             REFCLSID clsid) {
  if (!DeleteClassKey(clsid)) return false;
  const std::string versionIndependent = prefix + "." + name;
  if (!DeleteKeyTree(win::HKEY_CLASSES_ROOT, versionIndependent)) return false;
  return DeleteKeyTree(win::HKEY_CLASSES_ROOT, versionIndependent + "." + std::to_string(version));
}

// For the text "New.Fill" and a registered ProgID "Old.Fill.1", the class name is "Fill" and the
// prefix "Old", so "Old.Fill" and "Old.Fill.1" go with the class key. The ProgID has to be read
// before that, as it is stored below the class key.
bool RemoveOldRegistration(const std::string& text, REFCLSID clsid) {
  const size_t point = text.find('.');
  const std::string className = point == std::string::npos ? text : text.substr(point + 1);
  com::Bstr progId;
  if (FAILED(ProgIDFromCLSID(clsid, &progId))) return true;
  const size_t prefixEnd = progId.str().find('.');
  if (prefixEnd == std::string::npos) return true;
  return DeleteClassRegistration(progId.str().substr(0, prefixEnd), className, kRegisteredVersion,
                                 clsid);
}

bool RegisterErrorLookup(REFCLSID clsid, REFGUID lookup, const char* text) {
  std::string description = "Error Lookup Service";
  com::Bstr progId;
  if (text)
    description = text;
  else if (SUCCEEDED(ProgIDFromCLSID(lookup, &progId)))
    description = progId.str();
  return WriteKey(win::HKEY_CLASSES_ROOT,
                  ClassKeyName(clsid) + "\\ExtendedErrors\\" + FormatGuid(lookup), description);
}

bool RegisterClassKey(const std::string& description, REFCLSID clsid,
                      const std::string& modulePath) {
  // The answer is not checked: the keys are created and their values set whether or not the old
  // ones went. The description is "<prefix>.<name>" here, which is why the callee cuts it at the
  // first point.
  RemoveOldRegistration(description, clsid);
  {
    win::RegistryKey classKey = CreateKey(win::HKEY_CLASSES_ROOT, ClassKeyName(clsid));
    if (!classKey.IsOpen() || !SetText(classKey, "", description)) return false;
    win::RegistryKey server = CreateKey(classKey.Handle(), "InprocServer32");
    if (!server.IsOpen() || !SetText(server, "", modulePath) ||
        !SetText(server, "ThreadingModel", "Apartment"))
      return false;
  }
  RegisterComponentCategory(kTolvernObjectsCategory, "Tolvern Objects");
  return SUCCEEDED(RegisterImplementedCategory(clsid, kTolvernObjectsCategory));
}

bool RegisterClassWithProgId(const std::string& prefix, const std::string& name, long version,
                             REFGUID typeLib, REFCLSID clsid, const std::string& modulePath) {
  const std::string versionIndependent = prefix + "." + name;
  const std::string versioned = versionIndependent + "." + std::to_string(version);
  const std::string clsidText = FormatGuid(clsid);
  // Has to come before the ProgID keys are written: when the prefix has not changed, the removal
  // inside it deletes keys of these same names.
  if (!RegisterClassKey(versionIndependent, clsid, modulePath)) return false;
  {
    win::RegistryKey progIdKey = CreateKey(win::HKEY_CLASSES_ROOT, versionIndependent);
    if (!progIdKey.IsOpen() || !SetText(progIdKey, "", versionIndependent) ||
        !WriteKey(progIdKey.Handle(), "CLSID", clsidText) ||
        !WriteKey(progIdKey.Handle(), "CurVer", versioned))
      return false;
  }
  {
    // The versioned key's default value is the version-independent ProgID too.
    win::RegistryKey versionedKey = CreateKey(win::HKEY_CLASSES_ROOT, versioned);
    if (!versionedKey.IsOpen() || !SetText(versionedKey, "", versionIndependent) ||
        !WriteKey(versionedKey.Handle(), "CLSID", clsidText))
      return false;
  }
  {
    // The ProgID stored here is the one RemoveOldRegistration looks up on the next registration or
    // on unregistering.
    win::RegistryKey classKey = CreateKey(win::HKEY_CLASSES_ROOT, ClassKeyName(clsid));
    if (!classKey.IsOpen() ||
        !WriteKey(classKey.Handle(), "VersionIndependentProgID", versionIndependent) ||
        !WriteKey(classKey.Handle(), "ProgID", versioned) ||
        !WriteKey(classKey.Handle(), "TypeLib", FormatGuid(typeLib)))
      return false;
  }
  return SUCCEEDED(RegisterImplementedCategory(clsid, kProgrammableCategory));
}

HRESULT RegisterObjectMap(const ObjectMap& map, REFGUID typeLib, const std::string& prefix,
                          const std::string& modulePath) {
  for (const ObjectMapEntry& row : map.Rows()) {
    if (IsTerminator(row)) break;
    const HRESULT hr = row.categoryRow ? RegisterComponentCategory(*row.categories[0], row.name)
                                       : RegisterClassRow(row, typeLib, prefix, modulePath);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT UnregisterObjectMap(const ObjectMap& map) {
  for (const ObjectMapEntry& row : map.Rows()) {
    if (IsTerminator(row)) break;
    const HRESULT hr = row.categoryRow ? UnregisterComponentCategories(1, row.categories[0])
                                       : UnregisterClassRow(row);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace symbology
