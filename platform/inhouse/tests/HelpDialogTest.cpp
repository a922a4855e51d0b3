/*
 * Checks that a help dialog keeps its settings and turns F1 and right clicks into WinHelp calls.
 * The fixture replaces the system services with recording ones, so a test drives the dialog by
 * script and then compares the recorded calls with the control ids.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "morrow/HelpDialog.h"
#include "ui/ModuleState.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace morrow {
namespace {

class HelpDialogTest : public ::testing::Test {
 protected:
  // The dialogs are given only a resource id, so the module that holds their templates has to come
  // from the current module state.
  HelpDialogTest() { state_.resources = inhouse::testing::TestModule(); }

  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleState state_;
  // Declared after state_, which it refers to, so it is destroyed first and the state outlives its
  // use.
  ui::ModuleStateScope scope_{state_};
};

TEST_F(HelpDialogTest, keeps_its_flag_and_help_file) {
  CHelpDialog readOnly(inhouse::testing::kHelpDialog, 0, true);
  CHelpDialog editable(inhouse::testing::kHelpDialog, 0, false);
  EXPECT_TRUE(readOnly.Flag());
  EXPECT_FALSE(editable.Flag());
  readOnly.SetHelpFile("ovra_csDisplayUI.hlp");
  EXPECT_EQ(readOnly.HelpFile(), "ovra_csDisplayUI.hlp");
  // A resource id without a dialog template is refused in the constructor.
  EXPECT_THROW(CHelpDialog(9999, 0, false), std::invalid_argument);
}

TEST_F(HelpDialogTest, f1_and_right_click_ask_help_by_control_id) {
  CHelpDialog dialog(inhouse::testing::kHelpDialog, 0, false);
  dialog.SetHelpFile("ovra_csEditor.hlp");
  ui::Script().QueueAction(dialog.Name(), [&](ui::Form&) {
    dialog.Item(101)->UserHelpClick(10, 10);
    dialog.Item(104)->UserMouseUp(2, 0, 10, 10);
    dialog.SetContextHelp(false);
    // Repeats the right click after context help is turned off; it must add no third call to the
    // two expected below.
    dialog.Item(104)->UserMouseUp(2, 0, 10, 10);
  });
  dialog.DoModal();
  // The right click hands over the pairs (control id, control id) of every control, then (0, 0).
  const std::vector<win::DWORD> pairs = {101, 101, 102, 102, 103, 103, 104, 104, 105,
                                         105, 106, 106, 1,   1,   2,   2,   0,   0};
  EXPECT_EQ(services_->shellCalls,
            (std::vector<win::ShellCall>{
                {"winhelp", "ovra_csEditor.hlp", win::HELP_CONTEXTPOPUP, 101, {}},
                {"winhelp", "ovra_csEditor.hlp", win::HELP_CONTEXTMENU, 104, pairs}}));
}

}  // namespace
}  // namespace morrow
