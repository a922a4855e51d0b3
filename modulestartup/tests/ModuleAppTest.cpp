// The application's message box: default icon, caption, right-to-left reading and language.
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "display/HostApplication.h"
#include "modulestartup/ModuleApp.h"
#include "modulestartup/ModuleFlags.h"
#include "ui/Recorder.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Environment.h"
#include "win/Services.h"
#include "win/WindowMessages.h"
#include "win/testing/ScopedServices.h"

namespace {

// Button sets the platform names no constant for.
constexpr win::UINT kAbortRetryIgnore = 0x2;
constexpr win::UINT kYesNoCancel = 0x3;
constexpr win::UINT kRetryCancel = 0x5;

// The members are built in declaration order, so the application is created with the scoped
// services and toolkit already in place, and destroyed before them.
class ModuleAppMessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    display::SetHostApplicationName("");
    // The flags are cached in a static that outlives a test, so they are read again under this
    // test's services.
    symbology::ReadModuleFlags();
  }
  void TearDown() override {
    com::testing::FailCreation(display::HostApplicationInfo::kClsid, S_OK);
    display::SetHostApplicationName("");
    symbology::ReadModuleFlags();
  }

  // The flags of the box that `type` shows.
  win::UINT ShownFlags(win::UINT type) {
    // Help id 0 is passed on as 0, without the help prompt offset.
    app_.DoMessageBox("Text", type, 0);
    return static_cast<win::UINT>(ui::Records().messageBoxes.back().flags);
  }

  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  symbology::CModuleApp app_{"Palettra"};
};

TEST_F(ModuleAppMessageBox,
       button_sets_but_abort_retry_ignore_and_retry_cancel_get_the_exclamation) {
  // The exclamation icon adds 0x30 to the button set: OK/Cancel is 1 and becomes 0x31. A type that
  // already carries an icon is left alone, so Yes/No with a question mark stays 0x24.
  const struct {
    win::UINT type, expected;
  } cases[] = {
      {win::MB_OK, 0x30},
      {win::MB_OKCANCEL, 0x31},
      {kAbortRetryIgnore, 0x2},
      {kYesNoCancel, 0x33},
      {win::MB_YESNO, 0x34},
      {kRetryCancel, 0x5},
      {win::MB_YESNO | win::MB_ICONQUESTION, 0x24},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFlags(c.type), c.expected) << c.type;
}

TEST_F(ModuleAppMessageBox, right_to_left_ui_reads_right_to_left_in_the_users_language) {
  // 1025 is 0x401, whose low ten bits give primary language 1, Arabic.
  win::GetServices().userLocale = 1025;
  win::SetEnvironmentOverride("OVRA_RTLUI", "1");
  symbology::ReadModuleFlags();
  // 0x4 for Yes/No, 0x30 for the icon, 0x80000 for right alignment and 0x100000 for right-to-left
  // reading.
  EXPECT_EQ(ShownFlags(win::MB_YESNO), 0x180034u);
  EXPECT_EQ(ui::Records().messageBoxes.back().language, 1);

  win::SetEnvironmentOverride("OVRA_RTLUI", "false");
  symbology::ReadModuleFlags();
  EXPECT_EQ(ShownFlags(win::MB_YESNO), 0x34u);
}

TEST_F(ModuleAppMessageBox, the_caption_is_the_hosts_name_else_the_applications) {
  display::SetHostApplicationName("Tolvern Map");
  app_.DoMessageBox("Text", win::MB_OK, 0);
  EXPECT_EQ(ui::Records().messageBoxes.back().title, "Tolvern Map");
  EXPECT_EQ(ui::Records().messageBoxes.back().prompt, "Text");

  // The host's name is still set, so "Palettra" can come only from the fallback to AppName when
  // creation fails.
  com::testing::FailCreation(display::HostApplicationInfo::kClsid, E_OUTOFMEMORY);
  app_.DoMessageBox("Text", win::MB_OK, 0);
  EXPECT_EQ(ui::Records().messageBoxes.back().title, "Palettra");
}

}  // namespace
