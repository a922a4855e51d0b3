// Quellon's registration: the keys regsvr writes and takes away, the category it announces, and
// creation by every name a host may use.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <string>

#include "com/ClassRegistry.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/CategoryDescription.h"
#include "survey/tds/QuellonInterfaces.h"
#include "survey/types/SurveyDataConverter.h"
#include "ui/PageInterfaces.h"
#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

// Registers the Quellon library in a scoped registration, compares the registry with a table of
// expected values, creates the classes by name, then unregisters and looks for what is left. The
// class table drives both the check after registering and the one after unregistering, so an entry
// added there is covered by both. Class keys are read under HKEY_CLASSES_ROOT and the category key
// under HKEY_LOCAL_MACHINE. The second test relies on that split: it denies writes to the
// machine's SOFTWARE key alone and expects the classes to register without the category.
struct Class {
  const char* name;
  const char* clsid;
};
const Class kClasses[] = {
    {"Quellonerter", "{7284A102-EB1B-11D4-974F-00105A46CDDF}"},
    {"TDSRawTemplatePP", "{827C26D6-0E1C-11D5-977A-00105A46CDDF}"},
    {"TDSRawTemplate", "{827C26D8-0E1C-11D5-977A-00105A46CDDF}"},
};
// Ends in the same GUID as kCategory below. The two must change together, since one is looked up
// as a key and the other through the category's description.
const std::string kCategoryKey =
    "SOFTWARE\\Ovra\\Tallis\\RegisteredCategories\\{5F2F117A-A455-11D5-9954-00105A904F94}";
constexpr GUID kCategory = com::GuidLiteral("{5F2F117A-A455-11D5-9954-00105A904F94}");

// A value that is not there stays apart from one that is empty. The caller wraps its expected text
// in an optional too, so a missing value is reported as a mismatch.
std::optional<std::string> ClassValue(const std::string& key, const std::string& name = "") {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name);
}

bool ClassKeyExists(const std::string& key) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, key);
}

bool CategoryKeyExists() {
  return win::RegistryKeyExists(win::HKEY_LOCAL_MACHINE, kCategoryKey);
}

TEST(QuellonRegistration, writes_the_class_keys_and_the_category_and_takes_them_away) {
  hosts::testing::ScopedServerRegistration quellon(QUELLON_PATH);
  ASSERT_TRUE(quellon.Registered());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.name);
    const std::string progId = std::string("ovraSurveyDX.") + c.name;
    const std::string classKey = std::string("CLSID\\") + c.clsid;
    struct Value {
      std::string key, name, value;
    };
    // Both ProgIDs lead to the class and CurVer leads from the plain one to the versioned one. For
    // Quellonerter, ovraSurveyDX.Quellonerter\CurVer has to hold ovraSurveyDX.Quellonerter.1.
    const Value values[] = {
        {progId + ".1\\CLSID", "", c.clsid},
        {progId + "\\CLSID", "", c.clsid},
        {progId + "\\CurVer", "", progId + ".1"},
        {classKey, "", progId},
        {classKey + "\\ProgID", "", progId + ".1"},
        {classKey + "\\VersionIndependentProgID", "", progId},
        {classKey + "\\InprocServer32", "", QUELLON_PATH},
        {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {classKey + "\\TypeLib", "", "{E0D8401F-26DC-11D6-926C-00508B48AE82}"},
    };
    for (const Value& v : values)
      EXPECT_EQ(ClassValue(v.key, v.name), std::optional<std::string>(v.value)) << v.key;
    EXPECT_FALSE(ClassKeyExists(classKey + "\\Programmable"));
    // Each name is a separate way in: versioned ProgID, plain ProgID and CLSID text. The pointer
    // lives inside the loop, so one object is released before the next is made.
    for (const std::string& name : {progId + ".1", progId, std::string(c.clsid)}) {
      com::ComPtr<IUnknown> made;
      EXPECT_EQ(com::CreateObject(name, &made), S_OK) << name;
    }
  }
  // The class table has no entry of this name, so creation has to fail.
  com::ComPtr<IUnknown> format;
  EXPECT_NE(com::CreateObject("ovraSurveyDX.TDSRawFormat.1", &format), S_OK);
  com::ComPtr<IPropertyPage> page;
  EXPECT_EQ(com::CreateObject("ovraSurveyDX.TDSRawTemplatePP.1", &page), S_OK);
  com::ComPtr<ITDSRawTemplate> made;
  EXPECT_EQ(com::CreateObject("ovraSurveyDX.TDSRawTemplate.1", &made), S_OK);
  EXPECT_TRUE(CategoryKeyExists());
  EXPECT_EQ(survey::converters::testing::CategoryDescription(kCategory),
            "Ovra Tallis DataExchange TDSRaw Format");

  ASSERT_TRUE(quellon.Unregister());
  for (const Class& c : kClasses) {
    const std::string progId = std::string("ovraSurveyDX.") + c.name;
    EXPECT_FALSE(ClassKeyExists(progId));
    EXPECT_FALSE(ClassKeyExists(progId + ".1"));
    EXPECT_FALSE(ClassKeyExists(std::string("CLSID\\") + c.clsid));
  }
  // The parent key is shared by all classes, so unregistering may remove only the entries below
  // it.
  EXPECT_TRUE(ClassKeyExists("CLSID"));
  EXPECT_FALSE(CategoryKeyExists());
  EXPECT_EQ(survey::converters::testing::CategoryDescription(kCategory), "<none>");
}

TEST(QuellonRegistration,
     without_write_access_to_the_machines_software_the_classes_still_register) {
  // The denial must be in force before DllRegisterServer runs, so this test sets up its own
  // registry root and loads and calls the library by hand instead of using
  // ScopedServerRegistration.
  win::testing::ScopedRegistryRoot root;
  win::DenyRegistryWrite(win::HKEY_LOCAL_MACHINE, "SOFTWARE");
  void* library = dlopen(QUELLON_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(library) << dlerror();
  auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
  ASSERT_TRUE(registerServer);
  // The category cannot be written here, yet the result is still S_OK: that failure must not fail
  // the registration as a whole.
  EXPECT_EQ(registerServer(), S_OK);
  EXPECT_TRUE(ClassKeyExists("CLSID\\{7284A102-EB1B-11D4-974F-00105A46CDDF}\\InprocServer32"));
  EXPECT_FALSE(CategoryKeyExists());
  win::ClearRegistryDenials();
}

}  // namespace
