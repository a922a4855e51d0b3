// Registration as an installer does it: regsvr in a process of its own on the test's registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CategoryDescription.h"
#include "hosts/testing/ServerRegistration.h"
#include "symbology/framework/PageCategories.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedTempDir.h"

namespace {

TEST(PalettraRegistration, registers_its_three_categories_and_takes_them_away) {
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  EXPECT_EQ(CategoryDescription(symbology::kSymbolPropertyPagesCategory), "Symbol PropertyPages");
  EXPECT_EQ(CategoryDescription(symbology::kTextBackgroundPropertyPagesCategory),
            "Text Background PropertyPages");
  EXPECT_EQ(CategoryDescription(symbology::kLegendSymbolEditorsCategory), "Legend Symbol Editors");

  ASSERT_TRUE(palettra.Unregister());
  EXPECT_EQ(CategoryDescription(symbology::kSymbolPropertyPagesCategory), "<none>");
  EXPECT_EQ(CategoryDescription(symbology::kTextBackgroundPropertyPagesCategory), "<none>");
  EXPECT_EQ(CategoryDescription(symbology::kLegendSymbolEditorsCategory), "<none>");
}

// A path cut at 260 characters would register a server that cannot be loaded.
TEST(PalettraRegistration, a_module_at_a_long_path_registers_that_whole_path) {
  win::testing::ScopedTempDir temp;
  std::filesystem::path tree = temp.Path();
  while (tree.string().size() < 200) tree /= std::string(40, 'd');
  // A server finds the libraries it needs in the lib folder beside its own.
  const std::filesystem::path directory = tree / "bin";
  std::filesystem::create_directories(directory);
  std::filesystem::create_directory_symlink(
      std::filesystem::path(SYMBOLOGY_TEST_SERVER_PATH).parent_path(), tree / "lib");
  const std::string server =
      (directory / (std::string(300 - directory.string().size() - 4, 's') + ".so")).string();
  ASSERT_EQ(server.size(), 300u);
  std::filesystem::copy_file(SYMBOLOGY_TEST_SERVER_PATH, server);

  hosts::testing::ScopedServerRegistration registration(server);
  ASSERT_TRUE(registration.Registered());
  EXPECT_EQ(win::RegistryKey::Open(win::HKEY_CLASSES_ROOT,
                                   "CLSID\\{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A20}\\InprocServer32")
                .GetString(""),
            server);
}

}  // namespace
