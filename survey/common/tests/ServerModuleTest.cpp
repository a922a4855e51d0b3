// The resource module of a server: chosen at start-up and kept until shut-down, else chosen at
// every call.
#include "survey/common/ServerModule.h"

#include <gtest/gtest.h>

#include <string>

#include "win/testing/ScopedServices.h"

namespace {

constexpr win::UINT kServerModuleTranslatedText = 8100;
constexpr const char* kServerModuleEnglishText = "The point has no coordinate.";
constexpr const char* kServerModuleGermanText = "Der Punkt hat keine Koordinate.";

// Asks for the module anew at each call, so the text shows which module is in effect at that
// moment.
std::string ServerModuleText() {
  return win::LoadString(survey::ResourceModule(), kServerModuleTranslatedText);
}

TEST(ServerModule, the_module_chosen_at_start_up_serves_until_shut_down) {
  win::testing::ScopedServices services;
  struct Case {
    win::LANGID atStartUp;
    const char* text;
  };
  // 1031 is German and 2057 British English.
  for (const Case& c :
       {Case{1031, kServerModuleGermanText}, Case{2057, kServerModuleEnglishText}}) {
    SCOPED_TRACE(c.atStartUp);
    services->uiLanguage = c.atStartUp;
    survey::StartUpServerModule();
    // One of these languages is German and the others are not, so in both rounds at least one
    // would change the text if the module were chosen again.
    for (win::LANGID later : {1031, 1033, 1036}) {
      services->uiLanguage = later;
      EXPECT_EQ(ServerModuleText(), c.text);
    }
    // Ends the round, so that the next start-up chooses afresh and the test below finds no module
    // kept.
    survey::ShutDownServerModule();
  }
}

TEST(ServerModule, a_copy_not_started_chooses_at_every_call) {
  win::testing::ScopedServices services;
  services->uiLanguage = 1031;
  EXPECT_EQ(ServerModuleText(), kServerModuleGermanText);
  services->uiLanguage = 1033;
  EXPECT_EQ(ServerModuleText(), kServerModuleEnglishText);
}

}  // namespace
