// The language and right-to-left flags, and which languages load the satellite library.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "com/Server.h"
#include "modulestartup/ModuleApp.h"
#include "modulestartup/ModuleFlags.h"
#include "win/Environment.h"
#include "win/Locale.h"
#include "win/Services.h"
#include "win/StringTable.h"
#include "win/testing/ScopedServices.h"

namespace {

// Checks how language and environment variables combine into the cached flags, and which string
// table an application then ends up with. The module and its satellites register different texts
// under string 1, so the loaded text shows which one was chosen. The table-driven tests change the
// language and variables, call ReadModuleFlags to refresh the cache, and then look at the results.
// The satellite name is also tested by itself, from plain paths.
constexpr const char* kTestModule = "SymbologyFlagsTestModule";

// The satellite this program's copy of the framework looks for: "Res" and its file name.
std::string ProgramSatellite() {
  // Any address inside this program will do: the library's own anchor is linked into the same
  // binary, so InitInstance arrives at the same name.
  return symbology::SatelliteNameFor(
      com::ModulePathOf(reinterpret_cast<const void*>(&ProgramSatellite)));
}

// The cached flags do not follow this change until ReadModuleFlags runs.
void SetLanguage(win::LANGID language) {
  win::GetServices().userLocale = language;
  win::GetServices().uiLanguage = language;
}

// No value removes the override, while an empty string sets one; the cases cover both, and both
// must give the flag's default.
void SetVariable(const char* name, const std::optional<std::string>& value) {
  if (value)
    win::SetEnvironmentOverride(name, *value);
  else
    win::UnsetEnvironmentOverride(name);
}

class ModuleFlags : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    win::RegisterStringTable(kTestModule, {{1, "own"}});
    // English (1033) gets a satellite too, so when it is not loaded the cause is SatelliteWanted
    // and not a missing table.
    for (win::LANGID language : {1025, 1031, 1033, 1037})
      win::RegisterSatelliteTable(ProgramSatellite(), language, {{1, "satellite"}});
  }
  void TearDown() override { symbology::ReadModuleFlags(); }

  win::testing::ScopedServices services_;
};

struct FlagCase {
  win::LANGID language;
  std::optional<std::string> rtl;
  std::optional<std::string> rtlUi;
  bool rightToLeft;
  bool rightToLeftUi;
  bool satelliteLoaded;
};

TEST_F(ModuleFlags, language_and_variables_give_the_flags_and_the_satellite) {
  // 1037 is 0x40D, primary language 13, Hebrew; 1031 is 0x407, language 7, which is neither Hebrew
  // nor Arabic, so its flags stay false but its satellite loads. In the third case OVRA_RTL reads
  // false in mixed case, and the gate overrules OVRA_RTLUI. The 300 characters of the last case
  // exceed the 260-character buffer and count as true.
  const FlagCase cases[] = {
      {1037, std::nullopt, std::nullopt, true, false, false},
      {1025, std::nullopt, "Yes", true, true, true},
      {1037, "FaLsE", "1", false, false, false},
      {1031, "1", "1", false, false, true},
      {1033, std::nullopt, std::nullopt, false, false, false},
      {1033, "1", "1", false, false, false},
      {1025, "", "", true, false, false},
      {1025, std::string(300, 'x'), "1", true, true, true},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.language << " " << c.rtl.value_or("<unset>") << " "
                                      << c.rtlUi.value_or("<unset>"));
    SetLanguage(c.language);
    SetVariable("OVRA_RTL", c.rtl);
    SetVariable("OVRA_RTLUI", c.rtlUi);
    // This must come after the language and variables are set and before InitInstance, which
    // decides on the satellite from the cached flags.
    symbology::ReadModuleFlags();
    EXPECT_EQ(symbology::UiLanguage(), win::PrimaryLangId(c.language));
    EXPECT_EQ(symbology::RightToLeft(), c.rightToLeft);
    EXPECT_EQ(symbology::RightToLeftUi(), c.rightToLeftUi);
    symbology::CModuleApp app(kTestModule);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.ResourceInstance() != app.ModuleInstance(), c.satelliteLoaded);
    EXPECT_EQ(win::LoadString(app.ResourceInstance(), 1), c.satelliteLoaded ? "satellite" : "own");
    app.ExitInstance();
    // ExitInstance points the resources back at the module, so the two handles match whether or
    // not a satellite was loaded.
    EXPECT_EQ(app.ResourceInstance(), app.ModuleInstance());
  }
}

TEST_F(ModuleFlags, a_variable_over_the_buffer_counts_as_true_even_when_it_begins_with_false) {
  SetLanguage(1037);
  win::SetEnvironmentOverride("OVRA_RTLUI", "false" + std::string(300, ' '));
  EXPECT_TRUE(symbology::ReadEnvironmentFlag("OVRA_RTLUI", false));
  win::SetEnvironmentOverride("OVRA_RTLUI", "FALSE");
  EXPECT_FALSE(symbology::ReadEnvironmentFlag("OVRA_RTLUI", true));
}

TEST_F(ModuleFlags, tables_follow_their_own_variable_under_the_right_to_left_gate) {
  // The last case leaves the table variable unset, where its default is true, so the false result
  // comes from the OVRA_RTL gate.
  struct {
    std::optional<std::string> rtl, tables;
    bool expected;
  } const cases[] = {
      {std::nullopt, std::nullopt, true},
      {std::nullopt, "false", false},
      {std::nullopt, "on", true},
      {"false", std::nullopt, false},
  };
  SetLanguage(1037);
  for (const auto& c : cases) {
    SetVariable("OVRA_RTL", c.rtl);
    SetVariable("OVRA_TABLERTL", c.tables);
    symbology::ReadModuleFlags();
    EXPECT_EQ(symbology::RightToLeftTables(), c.expected);
  }
  // With both variables unset their defaults would give true; the language test comes before them
  // and answers false.
  SetLanguage(1031);
  SetVariable("OVRA_RTL", std::nullopt);
  SetVariable("OVRA_TABLERTL", std::nullopt);
  symbology::ReadModuleFlags();
  EXPECT_FALSE(symbology::RightToLeftTables());
}

TEST(SatelliteName, is_res_and_the_module_file_name_without_its_suffix) {
  EXPECT_EQ(symbology::SatelliteNameFor("/opt/corvane/lib/Palettra.so"), "ResPalettra");
  // Without a dot the whole file name is kept.
  EXPECT_EQ(symbology::SatelliteNameFor("/opt/corvane/lib/Rendula"), "ResRendula");
}

}  // namespace
