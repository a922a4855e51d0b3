// SelfRegistration: the registry entries of an object map, written directly under
// HKEY_CLASSES_ROOT (no registrar script), and its component categories through the standard
// component categories manager.
//
// A class row N registers the CLSID key (default: the version-independent ProgID "<prefix>.N",
// InprocServer32 with the module's path and "Apartment", VersionIndependentProgID, ProgID
// "<prefix>.N.1", TypeLib), both ProgID keys, and the categories "Tolvern Objects",
// Programmable and its row's own. Registering first deletes the class's earlier registration
// under whatever prefix the registry names, subkeys others added included.
#pragma once

#include <string>

#include "com/Guid.h"
#include "symbology/framework/ObjectMap.h"
#include "win/Registry.h"

namespace symbology {

inline constexpr CATID kTolvernObjectsCategory =
    com::GuidLiteral("{C0CE08F6-9CC1-11D0-B4AD-0000F8037368}");
inline constexpr CATID kProgrammableCategory =
    com::GuidLiteral("{40FC6ED5-2438-11CF-A3DB-080036F12502}");

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case, the registry form.
std::string FormatGuid(REFGUID guid);

// Each creates the categories manager anew; a failure to create it is the answer.
// The description is cut to its first 127 characters; the locale is 1033.
HRESULT RegisterComponentCategory(REFCATID category, const std::string& description);
HRESULT RegisterImplementedCategory(REFCLSID clsid, REFCATID category);
HRESULT UnregisterImplementedCategory(REFCLSID clsid, REFCATID category);
// Removes each category from the machine, for every class; the last result.
HRESULT UnregisterComponentCategories(ULONG count, const CATID* categories);

// Deletes `name` below `parent` with its subkeys; whether the key itself went.
bool DeleteKeyTree(win::HKEY parent, const std::string& name);
// Deletes "CLSID\{clsid}" with its subkeys.
bool DeleteClassKey(REFCLSID clsid);
// The class key, then "<prefix>.<name>", then "<prefix>.<name>.<version>", whose deletion is
// the answer; false at the first that fails.
bool DeleteClassRegistration(const std::string& prefix, const std::string& name, long version,
                             REFCLSID clsid);
// Deletes the registration under the prefix of the ProgID the registry holds for the class, the
// class name being what follows the first "." of `text` (all of it without one). True with
// nothing touched when the class has no ProgID, or one without ".".
bool RemoveOldRegistration(const std::string& text, REFCLSID clsid);
// "CLSID\{clsid}\ExtendedErrors\{lookup}" with `text`, else the lookup's ProgID, else
// "Error Lookup Service".
bool RegisterErrorLookup(REFCLSID clsid, REFGUID lookup, const char* text);

// The CLSID key with its in-process server at `modulePath`, after the old registration went.
bool RegisterClassKey(const std::string& description, REFCLSID clsid,
                      const std::string& modulePath);
bool RegisterClassWithProgId(const std::string& prefix, const std::string& name, long version,
                             REFGUID typeLib, REFCLSID clsid, const std::string& modulePath);

// Registers the rows in order until one fails, whose result is the answer: SELFREG_E_CLASS when
// a class's keys could not be written, E_FAIL when one of its categories could not be given, a
// category row's own error. Later rows stay untouched.
HRESULT RegisterObjectMap(const ObjectMap& map, REFGUID typeLib, const std::string& prefix,
                          const std::string& modulePath);
// Takes the rows' categories and registrations away in the same order; a category row removes
// the category from the machine.
HRESULT UnregisterObjectMap(const ObjectMap& map);

}  // namespace symbology
