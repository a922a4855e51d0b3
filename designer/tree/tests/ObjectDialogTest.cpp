/*
 * Checks what a dialog gets from ObjectDialog, using a small dialog whose OK step runs a function
 * the test can swap. The queued user actions run while the dialog is shown modally, so a lambda
 * among them can inspect or change it before it closes. OK reads the trimmed name, runs the work,
 * marks the project modified and unloads. An exception from the work skips the last two steps,
 * which leaves the dialog open for another try.
 */
#include "grid/ObjectDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "com/VbError.h"
#include "tree/testing/DialogTest.h"
#include "ui/CommandButton.h"
#include "ui/TextBox.h"

namespace designer::testing {
namespace {

// A copy dialog whose OK work the test gives.
class CopyDialog : public ObjectDialog {
 public:
  CopyDialog() : ObjectDialog("frmCopyDialog", 4000, 2000, "11599", 4242, kUnableToCopy) {
    SetButtons(ok, cancel);
    SelectAllOnFocus(name);
    OnLoad = [this] { LoadStep(); };
    ok.OnClick = [this] {
      Attempt([this] {
        typed = TrimmedName(name);
        // An empty name leaves before the work runs, so nothing is changed and the dialog stays.
        if (typed.empty()) return TryAgain("Give a name");
        work();
        MarkProjectModified();
        Unload();
      });
    };
    cancel.OnClick = [this] { Unload(); };
  }
  ui::TextBox name{*this, "txtName"};
  ui::CommandButton ok{*this, "cmdOK"};
  ui::CommandButton cancel{*this, "cmdCancel"};
  std::function<void()> work = [] {};
  std::string typed;
};

using ObjectDialogTest = DialogTest<CopyDialog>;

TEST_F(ObjectDialogTest, a_container_set_to_nothing_unloads_and_every_unload_forgets_it) {
  CopyDialog& dialog = Instance();
  dialog.SetContainer(&Editor());
  dialog.Load();
  EXPECT_EQ(dialog.Container(), &Editor());
  // No Unload call is needed here: taking the container away is enough.
  dialog.SetContainer(nullptr);
  EXPECT_FALSE(dialog.IsLoaded());

  dialog.SetContainer(&Editor());
  dialog.Load();
  dialog.Unload();
  EXPECT_EQ(dialog.Container(), nullptr);
}

TEST_F(ObjectDialogTest, ok_trims_and_a_failure_is_shown_under_the_dialogs_title) {
  CopyDialog& dialog = Instance();
  dialog.work = [] { throw com::VbError(5); };
  // The first OK throws, and the lambda then finds the box trimmed from "  Pipes  " to "Pipes" and
  // swaps in work that succeeds. The second OK completes.
  Open({ui::act::Type("txtName", "  Pipes  "), ui::act::Click("cmdOK"),
        [](ui::Form& form) {
          auto& shown = static_cast<CopyDialog&>(form);
          EXPECT_TRUE(shown.IsLoaded());
          EXPECT_EQ(shown.name.Text(), "Pipes");
          shown.work = [] {};
        },
        ui::act::Click("cmdOK")});
  // Two clicks but one box, as only the first click failed.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to copy");
  EXPECT_EQ(Boxes()[0].prompt, "Invalid procedure call or argument");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_EQ(Boxes()[0].buttons, ui::vbOKOnly);
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(dialog.typed, "Pipes");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

TEST_F(ObjectDialogTest, a_name_box_selects_its_whole_text_on_focus) {
  Open({ui::act::Type("txtName", "Pipes"),
        [](ui::Form& form) {
          auto& shown = static_cast<CopyDialog&>(form);
          // The focus moves away first so that the name box really gains it again. The selection
          // start then goes from 2 to 0, with all 5 characters of "Pipes" selected.
          shown.ok.SetFocus();
          shown.name.SetSelStart(2);
          shown.name.SetFocus();
          EXPECT_EQ(shown.name.SelStart(), 0);
          EXPECT_EQ(shown.name.SelLength(), 5);
          EXPECT_EQ(shown.HelpContextID(), 4242);
          EXPECT_EQ(shown.ok.HelpContextID(), 4242);
          EXPECT_EQ(shown.ok.Caption(), "");
          EXPECT_EQ(shown.Caption(), "OK");
        },
        ui::act::PressKey(ui::vbKeyEscape)});
}

}  // namespace
}  // namespace designer::testing
