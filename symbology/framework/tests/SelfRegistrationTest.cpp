// The registry entries of an object map: what registering writes, what it first takes away, and
// where a failing row stops the walk.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CategoryDescription.h"
#include "TestClasses.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "symbology/framework/SelfRegistration.h"
#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using symbology::testing::CTestFillPage;
using symbology::testing::CTestLinePage;
using symbology::testing::kTestPagesCategory;
using symbology::testing::TestObjectMap;

constexpr GUID kTypeLibrary = com::GuidLiteral("{016DF9D3-7E81-11D2-A2D1-0000F8774FB5}");
// Only stored and compared as text; no test here loads a server from it.
const std::string kModule = "/opt/corvane/lib/TestServer.so";
const std::string kLineKey = "CLSID\\{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A20}";
const std::string kFillKey = "CLSID\\{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A21}";

// An empty name reads the key's default value. An entry that is not there gives nullopt, which
// equals no string, so a comparison with the expected text fails.
std::optional<std::string> Value(const std::string& key, const std::string& name = "") {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name);
}

bool KeyExists(const std::string& key) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, key);
}

// A class implements a category by having a subkey named after it, so the key's existence is the
// whole test.
bool Implements(const std::string& classKey, const char* category) {
  return KeyExists(classKey + "\\Implemented Categories\\" + category);
}

HRESULT RegisterTestMap() {
  return symbology::RegisterObjectMap(TestObjectMap(), kTypeLibrary, "ovraDisplayUI", kModule);
}

// Googletest builds a new fixture for each test, so every test starts with its own registry root
// and sees no entries of another.
class SelfRegistration : public ::testing::Test {
 protected:
  // Denied keys and forced creation failures are set through free functions and are not tied to
  // the fixture's lifetime. Left in place, they would make later tests fail.
  void TearDown() override {
    win::ClearRegistryDenials();
    com::testing::ResetCreationFailures();
  }
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(SelfRegistration, a_class_row_writes_its_prog_ids_class_key_and_categories) {
  ASSERT_EQ(RegisterTestMap(), S_OK);
  const std::string progId = "ovraDisplayUI.SimpleLinePropertyPage";
  const struct {
    std::string key, name, value;
  } values[] = {
      {progId, "", progId},
      {progId + "\\CLSID", "", "{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A20}"},
      {progId + "\\CurVer", "", progId + ".1"},
      {progId + ".1", "", progId},
      {progId + ".1\\CLSID", "", "{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A20}"},
      {kLineKey, "", progId},
      {kLineKey + "\\InprocServer32", "", kModule},
      {kLineKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kLineKey + "\\ProgID", "", progId + ".1"},
      {kLineKey + "\\VersionIndependentProgID", "", progId},
      {kLineKey + "\\TypeLib", "", "{016DF9D3-7E81-11D2-A2D1-0000F8774FB5}"},
  };
  // The names and the class refer to each other: both ProgIDs lead to the class identifier through
  // CLSID, CurVer leads from the plain name to the versioned one, and the class key holds both
  // names.
  for (const auto& v : values) EXPECT_EQ(Value(v.key, v.name), v.value) << v.key << " " << v.name;
  // Registry text is kept with its terminator.
  EXPECT_EQ(win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, kLineKey + "\\InprocServer32")
                .GetValue("ThreadingModel")
                ->bytes,
            std::string("Apartment", 10));
  // The row lists only the last of these categories; registering adds the other two by itself.
  for (const char* category :
       {"{C0CE08F6-9CC1-11D0-B4AD-0000F8037368}", "{40FC6ED5-2438-11CF-A3DB-080036F12502}",
        "{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A10}"})
    EXPECT_TRUE(Implements(kLineKey, category)) << category;
  EXPECT_EQ(CategoryDescription(kTestPagesCategory), "Test PropertyPages");
  // No row of the map describes this category, so its description comes from registering the
  // classes.
  EXPECT_EQ(CategoryDescription(symbology::kTolvernObjectsCategory), "Tolvern Objects");
  EXPECT_EQ(com::ClassesOfCategory(kTestPagesCategory),
            (std::vector<CLSID>{CTestLinePage::kClsid, CTestFillPage::kClsid}));
}

TEST_F(SelfRegistration, an_earlier_registration_under_another_prefix_goes_first_with_its_subkeys) {
  ASSERT_EQ(symbology::RegisterClassWithProgId("old", "SimpleLinePropertyPage", 1, kTypeLibrary,
                                               CTestLinePage::kClsid, "/old/OldServer.so"),
            true);
  // Two levels deep, because a key with subkeys of its own has to be emptied before it can be
  // deleted.
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, kLineKey + "\\Foreign\\Deeper");
  // Makes sure the old names were really there, or their absence below would prove nothing.
  ASSERT_TRUE(KeyExists("old.SimpleLinePropertyPage.1"));

  ASSERT_EQ(RegisterTestMap(), S_OK);
  // The second registration is never told the prefix "old", so it has to learn the old names from
  // what the registry holds for the class.
  EXPECT_FALSE(KeyExists("old.SimpleLinePropertyPage"));
  EXPECT_FALSE(KeyExists("old.SimpleLinePropertyPage.1"));
  EXPECT_FALSE(KeyExists(kLineKey + "\\Foreign"));
  EXPECT_EQ(Value(kLineKey + "\\InprocServer32"), kModule);
  EXPECT_EQ(Value(kLineKey + "\\ProgID"), "ovraDisplayUI.SimpleLinePropertyPage.1");
}

TEST_F(SelfRegistration, registering_again_rewrites_the_class_key_without_what_others_added) {
  ASSERT_EQ(RegisterTestMap(), S_OK);
  // Stands for a subkey that registering does not write itself. It disappears because the class
  // key is removed and built anew, not updated in place.
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, kLineKey + "\\AddedByOthers");
  ASSERT_EQ(RegisterTestMap(), S_OK);
  EXPECT_FALSE(KeyExists(kLineKey + "\\AddedByOthers"));
  EXPECT_EQ(Value(kLineKey), "ovraDisplayUI.SimpleLinePropertyPage");
}

TEST_F(SelfRegistration, a_category_description_is_cut_to_127_characters) {
  const CATID category = com::GuidLiteral("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A11}");
  // The category record has room for 128 characters including the terminator, so 127 of the 200
  // remain, and the call still succeeds.
  ASSERT_EQ(symbology::RegisterComponentCategory(category, std::string(200, 'd')), S_OK);
  EXPECT_EQ(CategoryDescription(category), std::string(127, 'd'));
}

TEST_F(SelfRegistration, a_denied_row_stops_the_walk_with_earlier_rows_registered) {
  // Denies the class key of the second row. The line page before it stays registered, as nothing
  // is rolled back, and the category row after it is never reached, so its description is missing.
  win::DenyRegistryWrite(win::HKEY_CLASSES_ROOT, kFillKey);
  EXPECT_EQ(RegisterTestMap(), SELFREG_E_CLASS);
  EXPECT_EQ(Value(kLineKey + "\\InprocServer32"), kModule);
  EXPECT_FALSE(KeyExists("ovraDisplayUI.TestFillPropertyPage"));
  EXPECT_EQ(CategoryDescription(kTestPagesCategory), "<none>");
}

TEST_F(SelfRegistration,
       without_the_categories_manager_a_class_row_fails_and_a_category_row_says_why) {
  // Class rows need the manager too, for their categories. Their failure is reported as the
  // general SELFREG_E_CLASS, which hides the cause.
  com::testing::FailCreation(CLSID_StdComponentCategoriesMgr, E_OUTOFMEMORY);
  EXPECT_EQ(RegisterTestMap(), SELFREG_E_CLASS);
  // The full map would stop at its first class row, so a map with nothing but a category row is
  // needed to see the manager's own error code returned.
  const symbology::ObjectMap categoryOnly({symbology::CategoryRow(kTestPagesCategory, "Pages")});
  EXPECT_EQ(symbology::RegisterObjectMap(categoryOnly, kTypeLibrary, "ovraDisplayUI", kModule),
            E_OUTOFMEMORY);
}

TEST_F(SelfRegistration, unregistering_takes_the_classes_and_the_categories_away) {
  ASSERT_EQ(RegisterTestMap(), S_OK);
  ASSERT_EQ(symbology::UnregisterObjectMap(TestObjectMap()), S_OK);
  for (const std::string& key :
       {std::string("ovraDisplayUI.SimpleLinePropertyPage"),
        std::string("ovraDisplayUI.SimpleLinePropertyPage.1"),
        std::string("ovraDisplayUI.TestFillPropertyPage"), kLineKey, kFillKey})
    EXPECT_FALSE(KeyExists(key)) << key;
  // Only the classes' own keys go; the CLSID key above them is shared with other classes and must
  // stay.
  EXPECT_TRUE(KeyExists("CLSID"));
  EXPECT_EQ(CategoryDescription(kTestPagesCategory), "<none>");
}

TEST_F(SelfRegistration, unregistering_a_class_without_prog_id_deletes_no_key) {
  // Both keys are made by hand, and the class key gets no ProgID entry. Unregistering therefore
  // cannot learn the registered name; it leaves the class key and even the key that matches the
  // row's name, and still reports success.
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, kLineKey + "\\Kept");
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, "ovraDisplayUI.SimpleLinePropertyPage");
  const symbology::ObjectMap lineOnly(
      {symbology::ClassRow<CTestLinePage>("SimpleLinePropertyPage", {&kTestPagesCategory})});
  EXPECT_EQ(symbology::UnregisterObjectMap(lineOnly), S_OK);
  EXPECT_TRUE(KeyExists(kLineKey + "\\Kept"));
  EXPECT_TRUE(KeyExists("ovraDisplayUI.SimpleLinePropertyPage"));
}

TEST_F(SelfRegistration, an_error_lookup_is_named_by_text_prog_id_or_the_service) {
  const GUID lookup = com::GuidLiteral("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A30}");
  const std::string key = kLineKey + "\\ExtendedErrors\\{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A30}";
  // The class itself is not registered in this test, so the call must also create the keys above
  // the lookup's own.
  ASSERT_TRUE(symbology::RegisterErrorLookup(CTestLinePage::kClsid, lookup, "Lookup"));
  EXPECT_EQ(Value(key), "Lookup");
  // Without a text the default name is written, replacing the "Lookup" from the first call.
  ASSERT_TRUE(symbology::RegisterErrorLookup(CTestLinePage::kClsid, lookup, nullptr));
  EXPECT_EQ(Value(key), "Error Lookup Service");
}

}  // namespace
