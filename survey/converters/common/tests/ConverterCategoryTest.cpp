// The category a converter server announces, and the creation of a category's classes.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassDeclaration.h"
#include "com/ComponentCategories.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/ConverterCategory.h"
#include "survey/converters/testing/CategoryDescription.h"
#include "win/Registry.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"

// The survey library linked in loads its texts from the server it serves.
const survey::ServerModuleNames survey::kServerModule{"ConvertersCommonTest",
                                                      "ResConvertersCommonTest"};

namespace {

using namespace survey::converters;

// The same identifier is spelled out again in the key path below, so the two must change together:
// the tests register through this one and look for the key through the other.
constexpr GUID kCategory = com::GuidLiteral("{5F2F117A-A455-11D5-9954-00105A904F94}");
const std::string kCategoryKey =
    "SOFTWARE\\Ovra\\Tallis\\RegisteredCategories\\{5F2F117A-A455-11D5-9954-00105A904F94}";

struct IProbe : IUnknown {
  COM_INTERFACE_ID("{B1C3F0A2-6E2D-4D8B-9A57-3C1F0E2D4A10}");
};

// Only N == 1 gets the first identifier. Every other N shares the second, so a third probe class
// would need an identifier of its own.
template <int N>
class ProbeClass : public com::ComObject<IProbe> {
 public:
  static constexpr GUID kClsid = N == 1
                                     ? com::GuidLiteral("{B1C3F0A3-6E2D-4D8B-9A57-3C1F0E2D4A10}")
                                     : com::GuidLiteral("{B1C3F0A4-6E2D-4D8B-9A57-3C1F0E2D4A10}");
};

class ConverterCategoryTest : public ::testing::Test {
 protected:
  bool KeyExists() { return win::RegistryKeyExists(win::HKEY_LOCAL_MACHINE, kCategoryKey); }
  static std::string Description() {
    return survey::converters::testing::CategoryDescription(kCategory);
  }

  // GoogleTest builds a new fixture for each test, so no test shares this object with another.
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(ConverterCategoryTest, the_key_base_is_checked_before_anything_is_written) {
  EXPECT_EQ(RegisterCategory("", "Text", kCategory), E_INVALIDARG);
  // One character over the limit: 1001 is refused as an argument, while the 1000 below gets past
  // that check and fails with E_FAIL instead.
  EXPECT_EQ(RegisterCategory(std::string(1001, 'k'), "Text", kCategory), E_INVALIDARG);
  EXPECT_EQ(UnregisterCategory("", kCategory, true), E_INVALIDARG);
  EXPECT_EQ(Description(), "<none>");
  // Within the limit, but too long a name for the registry.
  EXPECT_EQ(RegisterCategory(std::string(1000, 'k'), kCategory), E_FAIL);
}

TEST_F(ConverterCategoryTest, a_description_is_registered_cut_to_127_characters) {
  const std::string description(200, 'd');
  ASSERT_EQ(RegisterCategory("Ovra\\Tallis", description, kCategory), S_OK);
  EXPECT_TRUE(KeyExists());
  EXPECT_EQ(Description(), description.substr(0, 127));

  ASSERT_EQ(UnregisterCategory("Ovra\\Tallis", kCategory, true), S_OK);
  EXPECT_FALSE(KeyExists());
  EXPECT_EQ(Description(), "<none>");
  // The key went with the first call, so a repeated removal reports failure rather than S_OK.
  EXPECT_EQ(UnregisterCategory("Ovra\\Tallis", kCategory, true), E_FAIL);
}

TEST_F(ConverterCategoryTest, without_a_description_only_the_key_is_written) {
  ASSERT_EQ(RegisterCategory("Ovra\\Tallis", kCategory), S_OK);
  EXPECT_TRUE(KeyExists());
  EXPECT_EQ(Description(), "<none>");
}

TEST_F(ConverterCategoryTest, classes_of_the_category_that_cannot_be_made_are_skipped) {
  // A category without classes gives an empty result.
  EXPECT_TRUE(CreateCategoryObjects<IProbe>(kCategory).empty());
  com::RegisterClass(com::ClassInfoOf<ProbeClass<1>>());
  com::RegisterClass(com::ClassInfoOf<ProbeClass<2>>());
  com::ComPtr<ICatRegister> manager;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &manager), S_OK);
  for (const CLSID& clsid : {ProbeClass<1>::kClsid, ProbeClass<2>::kClsid})
    ASSERT_EQ(manager->RegisterClassImplCategories(clsid, 1, &kCategory), S_OK);
  com::testing::FailCreation(ProbeClass<1>::kClsid, E_OUTOFMEMORY);

  // Both classes are still listed, so the single object below comes from skipping the failed
  // creation, not from a shorter list.
  EXPECT_EQ(CategoryClasses(kCategory).size(), 2u);
  const auto objects = CreateCategoryObjects<IProbe>(kCategory);
  // The forced failure and both classes are undone before the size is asserted, because a failing
  // ASSERT returns from the test at once and would leave them in place for later tests in the
  // process.
  com::testing::ResetCreationFailures();
  com::RevokeClass(ProbeClass<1>::kClsid);
  com::RevokeClass(ProbeClass<2>::kClsid);
  ASSERT_EQ(objects.size(), 1u);
}

}  // namespace
