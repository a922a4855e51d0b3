// The start-up of a capability page server: which languages take the satellite, and the C
// locale left alone.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "modulestartup/ModuleFlags.h"
#include "serverpages/frame/ServerPageModule.h"
#include "win/Environment.h"
#include "win/Services.h"
#include "win/StringTable.h"
#include "win/testing/ScopedServices.h"

namespace serverpages {
namespace server_page_module_test {
namespace {

// The base name Pagemodule leads to the satellite name resPagemodule, the name the suite registers
// its satellite tables under.
constexpr const char* kModulePath = "/opt/ovra/bin/Pagemodule.so";

class ServerPageModuleTest : public ::testing::Test {
 protected:
  // Both tables hold string 103 with different texts, so the text loaded tells which resources the
  // module chose. English gets a satellite as well, so "own" under 1033 shows a choice and not a
  // missing table.
  static void SetUpTestSuite() {
    win::RegisterStringTable("Pagemodule", {{103, "own"}});
    for (win::LANGID language : {1031, 1033, 1037})
      win::RegisterSatelliteTable("resPagemodule", language, {{103, "satellite"}});
  }
  void TearDown() override { symbology::ReadModuleFlags(); }

  // The title string the module serves after its start-up in `language`.
  std::string TitleAfterStartUp(win::LANGID language) {
    // Both languages are set before Attach, because the start-up under test is what picks the
    // resources.
    win::GetServices().userLocale = language;
    win::GetServices().uiLanguage = language;
    win::DialogTemplate page;
    page.id = 102;
    ServerPageModule module("Pagemodule", page, {"Pagemodule 1.0", {}});
    module.Attach(kModulePath);
    // The title is copied into a string of its own before Detach, so the result doesn't depend on
    // the module staying attached.
    const std::string title = win::LoadString(module.Resources(), 103);
    module.Detach();
    return title;
  }
  // An empty optional removes the variable, while an empty string sets it to empty text; the
  // Hebrew cases tell the two apart.
  static void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value)
      win::SetEnvironmentOverride(name, *value);
    else
      win::UnsetEnvironmentOverride(name);
  }

  win::testing::ScopedServices services_;
};

// Directory and extension are dropped when present; a bare name such as Tilora only gains the
// prefix.
TEST_F(ServerPageModuleTest, the_satellite_is_res_and_the_base_name_of_the_module) {
  EXPECT_EQ(SatelliteNameOf("/opt/ovra/bin/Globara.so"), "resGlobara");
  EXPECT_EQ(SatelliteNameOf("Tilora"), "resTilora");
}

TEST_F(ServerPageModuleTest, english_keeps_its_own_strings_and_german_takes_the_satellite) {
  EXPECT_EQ(TitleAfterStartUp(1033), "own");
  EXPECT_EQ(TitleAfterStartUp(1031), "satellite");
}

TEST_F(ServerPageModuleTest, hebrew_takes_the_satellite_only_with_the_right_to_left_interface) {
  // OVRA_RTLUI turns the satellite on when OVRA_RTL is unset, but "false" in OVRA_RTL outweighs a
  // "1" in OVRA_RTLUI. An empty value counts as off.
  const struct {
    std::optional<std::string> rtl;
    std::optional<std::string> rtlUi;
    const char* title;
  } cases[] = {
      {std::nullopt, std::nullopt, "own"},
      {std::nullopt, "", "own"},
      {std::nullopt, "1", "satellite"},
      {std::nullopt, "FALSE", "own"},
      {"false", "1", "own"},
      {"yes", "on", "satellite"},
  };
  for (const auto& c : cases) {
    // Both variables are set or removed for each case, so no value carries over from the one
    // before.
    SetVariable("OVRA_RTL", c.rtl);
    SetVariable("OVRA_RTLUI", c.rtlUi);
    EXPECT_EQ(TitleAfterStartUp(1037), c.title)
        << c.rtl.value_or("<unset>") << " " << c.rtlUi.value_or("<unset>");
  }
}

TEST_F(ServerPageModuleTest, start_up_leaves_the_c_locale_alone) {
  // A null locale only queries. The answer is copied because a later setlocale call may overwrite
  // the buffer it points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  TitleAfterStartUp(1031);
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

}  // namespace
}  // namespace server_page_module_test
}  // namespace serverpages
