// Message boxes, the open-file dialog and outside editors, answered from the script.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/Application.h"
#include "ui/CommonDialog.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

using namespace ui;

namespace {
// The tests read Records() from index 0 and expect an empty script at the start, so they depend on
// the base fixture giving each of them fresh ones.
class DialogTest : public UiTest {};

// A box with a Cancel button answers Cancel, whatever its default button. Without one the default
// button answers: vbYesNo gives Yes, and with vbDefaultButton2 it gives No.
TEST_F(DialogTest, an_unanswered_box_closes_as_by_escape) {
  struct Case {
    int32_t flags;
    int16_t answer;
  };
  for (const Case& c :
       {Case{vbOKOnly, vbOK}, Case{vbOKCancel, vbCancel},
        Case{vbYesNoCancel | vbDefaultButton1, vbCancel}, Case{vbRetryCancel, vbCancel},
        Case{vbYesNo, vbYes}, Case{vbYesNo | vbDefaultButton2, vbNo},
        Case{vbAbortRetryIgnore | vbDefaultButton3, vbIgnore}}) {
    EXPECT_EQ(MsgBox("text", c.flags), c.answer) << c.flags;
    EXPECT_FALSE(Records().messageBoxes.back().answered);
  }
}

// The one flags value is split into buttons, icon and default button for the record, and the whole
// value is kept as well. A box without a title argument takes the application's title; one that is
// passed is recorded as given.
TEST_F(DialogTest, a_box_is_recorded_with_its_parts_and_answered_in_order) {
  App().SetTitle("Designer");
  Script().QueueMessageBoxAnswer(vbNo);
  Script().QueueMessageBoxAnswer(vbOK);
  EXPECT_EQ(MsgBox("Save changes?", vbYesNoCancel | vbQuestion | vbDefaultButton3 | vbSystemModal),
            vbNo);
  EXPECT_EQ(MsgBox("Done", vbInformation, std::string("")), vbOK);
  const MessageBoxRecord& first = Records().messageBoxes[0];
  EXPECT_EQ(first.prompt, "Save changes?");
  EXPECT_EQ(first.title, "Designer");
  EXPECT_EQ(first.icon, vbQuestion);
  EXPECT_EQ(first.buttons, vbYesNoCancel);
  EXPECT_EQ(first.defaultButton, 3);
  EXPECT_TRUE(first.flags & vbSystemModal);
  EXPECT_EQ(Records().messageBoxes[1].title, "");
  // Both queued answers were used up, one for each box, so nothing is left over to answer a later
  // one.
  EXPECT_TRUE(Script().Empty());
}

// Reset drops "Designer", and the box falls back to the title "Test" instead of having none.
TEST_F(DialogTest, a_box_without_a_title_carries_the_hosts_even_after_a_reset) {
  App().SetTitle("Designer");
  App().Reset();
  MsgBox("Done", vbInformation);
  EXPECT_EQ(Records().messageBoxes.back().title, "Test");
}

// The single queued answer serves the first call. The second finds the queue empty and returns
// nullopt, as a cancelled dialog does, yet both calls are recorded and the answered flag tells
// them apart.
TEST_F(DialogTest, the_open_file_dialog_returns_the_scripted_path_or_a_cancel) {
  OpenFileRequest request;
  request.title = "Open Project";
  request.filters = {{"Projects (*.vxp)", "*.vxp"}, {"All files (*.*)", "*.*"}};
  Script().QueueOpenFileAnswer("/data/network.vxp");
  EXPECT_EQ(GetOpenFileName(request), std::optional<std::string>("/data/network.vxp"));
  EXPECT_EQ(GetOpenFileName(request), std::nullopt);
  ASSERT_EQ(Records().openFileDialogs.size(), 2u);
  EXPECT_EQ(Records().openFileDialogs[0].request, request);
  EXPECT_TRUE(Records().openFileDialogs[0].answered);
  EXPECT_FALSE(Records().openFileDialogs[1].answered);
}

// The callback in the scripted answer stands in for what the editor changes; it has run by the
// time RunOutsideEditor returns. A call with nothing queued comes back not accepted and is
// recorded as unanswered.
TEST_F(DialogTest, an_outside_editor_runs_its_scripted_edits) {
  std::string edited;
  Script().QueueEditorAnswer({true, "FIELD_NAME", [&] { edited = "changed"; }});
  EditorAnswer answer = RunOutsideEditor("VxQueryEditor", "attribute Owner", 0x1234);
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value, "FIELD_NAME");
  EXPECT_EQ(edited, "changed");
  EXPECT_FALSE(RunOutsideEditor("PropertySheet", "builder").accepted);
  ASSERT_EQ(Records().editors.size(), 2u);
  EXPECT_EQ(Records().editors[0].owner, 0x1234);
  EXPECT_FALSE(Records().editors[1].answered);
}

}  // namespace
