// Rendula loaded as a host loads it: where its texts come from under the user's language.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "ui/ModuleState.h"
#include "win/Environment.h"
#include "win/Services.h"
#include "win/StringTable.h"
#include "win/testing/ScopedServices.h"

namespace {

constexpr const char* kTranslated = "\xD8\xAA\xD8\xB9\xD8\xAF\xD9\x8A\xD9\x84";

class RendulaLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (win::LANGID language : {1025, 1033})
      win::RegisterSatelliteTable("ResRendula", language, {{7100, kTranslated}});
  }

  // The text of 7100 the host's resource search finds while Rendula is loaded.
  std::string LoadedText() {
    void* rendula = dlopen(RENDULA_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_TRUE(rendula) << dlerror();
    if (!rendula) return {};
    const std::string text = win::LoadString(ui::FindStringResource(7100), 7100);
    dlclose(rendula);
    return text;
  }

  void SetLanguage(win::LANGID language) {
    win::GetServices().userLocale = language;
    win::GetServices().uiLanguage = language;
  }

  win::testing::ScopedServices services_;
};

TEST_F(RendulaLoad, english_takes_the_librarys_own_texts_though_a_satellite_exists) {
  SetLanguage(1033);
  EXPECT_EQ(LoadedText(), "Modify representation");
}

TEST_F(RendulaLoad, arabic_takes_the_satellite_only_with_right_to_left_ui) {
  SetLanguage(1025);
  win::SetEnvironmentOverride("OVRA_RTLUI", "1");
  EXPECT_EQ(LoadedText(), kTranslated);
  win::UnsetEnvironmentOverride("OVRA_RTLUI");
  EXPECT_EQ(LoadedText(), "Modify representation");
  // Unloaded, the library left the search.
  EXPECT_EQ(ui::FindStringResource(7100), nullptr);
}

}  // namespace
