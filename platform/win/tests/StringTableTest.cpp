// StringTable: compiled tables, satellites by UI language and the LoadString cap.
#include "win/StringTable.h"

#include <gtest/gtest.h>

#include "win/Text.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace win {
namespace {

// Tables compiled from tests/data by corvane_add_string_table.
constexpr const char* kModule = "WinTestModule";
constexpr const char* kSatellite = "ResWinTestModule";

TEST(StringTableTest, compiled_text_keeps_every_character) {
  const HMODULE module = GetModuleHandle(kModule);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(LoadString(module, 1), "Open");
  // The two spaces before the closing quote are part of the stored text, so nothing on the way
  // from the table may trim line ends.
  EXPECT_EQ(LoadString(module, 2), "Line one\nLine two\twith a tab and a backslash \\ end  ");
  EXPECT_EQ(LoadString(module, 3), "\xC3\x84nderung \xE6\x97\xA5\xE6\x9C\xAC \"quoted\" 100%");
  EXPECT_EQ(LoadString(module, 999), "");
  // LoadString gives the same empty text for a missing id as for an empty entry; HasString is what
  // tells that the id is absent.
  EXPECT_FALSE(HasString(module, 999));
  EXPECT_EQ(LoadString(nullptr, 1), "");
}

TEST(StringTableTest, buffer_cap_counts_characters) {
  const HMODULE module = GetModuleHandle(kModule);
  EXPECT_EQ(CodePointCount(LoadString(module, 4)), 600u);
  // The cap includes room for a terminator, as a Windows buffer size does: 512 leaves 511
  // characters, 3 leaves 2 and 1 leaves none.
  EXPECT_EQ(CodePointCount(LoadString(module, 4, 512)), 511u);
  // Two characters are three bytes here, so a cap applied to bytes would lose the n.
  EXPECT_EQ(LoadString(module, 3, 3), "\xC3\x84n");
  EXPECT_EQ(LoadString(module, 1, 1), "");
}

TEST(StringTableTest, satellite_by_ui_language_with_fallback_to_the_module) {
  testing::ScopedServices services;
  struct Case {
    LANGID uiLanguage;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {1033, "Open"},  // English never loads a satellite
      {1031,
       "\xC3\x96"
       "ffnen"},  // German satellite
      {2055,
       "\xC3\x96"
       "ffnen"},       // Swiss German takes the German one
      {1036, "Open"},  // French: no satellite, own table
      {1041, "Open"},
  };
  for (const auto& c : cases) {
    services->uiLanguage = c.uiLanguage;
    // The module is resolved again in each round because the choice depends on the language just
    // set. 2055 is 0x0807 and 1031 is 0x0407: they share the primary language 0x07, which is how
    // Swiss German reaches the German table.
    EXPECT_EQ(LoadString(ResourceModuleFor(kModule, kSatellite), 1), c.expected) << c.uiLanguage;
  }
  services->uiLanguage = 1031;
  // Fallback works per module and not per string: once the satellite is chosen, an id it lacks
  // gives empty text although kModule has that id.
  EXPECT_EQ(LoadString(ResourceModuleFor(kModule, kSatellite), 2), "")
      << "a satellite answers alone, as the resource instance does on Windows";
}

TEST(StringTableTest, satellite_library_is_loaded_only_from_the_module_directory) {
  testing::ScopedServices services;
  testing::ScopedTempDir elsewhere;
  constexpr const char* kLibrary = "ResWinSatelliteLibrary";
  services->uiLanguage = 1031;
  // The refusals come before the successful load at the end, so no earlier load in this test can
  // account for their results.
  EXPECT_EQ(LoadSatellite(kLibrary), nullptr) << "no directory, no library";
  EXPECT_EQ(LoadSatellite(kLibrary, elsewhere.Path()), nullptr);
  // When the library is not found in the given directory, the module's own table answers.
  EXPECT_EQ(LoadString(ResourceModuleFor(kModule, kLibrary, elsewhere.Path()), 1), "Open");

  services->uiLanguage = 1033;
  EXPECT_EQ(LoadString(ResourceModuleFor(kModule, kLibrary, WIN_TEST_SATELLITE_DIR), 1), "Open")
      << "English never loads a satellite";
  services->uiLanguage = 1031;
  // Only the language differs from the English call above; the directory and library are the same.
  EXPECT_EQ(LoadString(ResourceModuleFor(kModule, kLibrary, WIN_TEST_SATELLITE_DIR), 1),
            "\xC3\x96"
            "ffnen");
}

TEST(StringTableTest, runtime_registration_adds_and_replaces) {
  RegisterStringTable("RuntimeModule", {{1, "one"}, {2, "two"}});
  // The second registration merges into the first by id, and the module name is matched without
  // regard to case: id 1 survives, id 2 is replaced.
  RegisterStringTable("runtimemodule", {{2, "TWO"}});
  const HMODULE module = GetModuleHandle("RUNTIMEMODULE");
  EXPECT_EQ(LoadString(module, 1), "one");
  EXPECT_EQ(LoadString(module, 2), "TWO");
  EXPECT_EQ(GetModuleHandle("NoSuchModule"), nullptr);
}

}  // namespace
}  // namespace win
