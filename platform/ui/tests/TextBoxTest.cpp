/*
 * Drives the plain, Unicode and multi-line text boxes the way a user and a program would, and
 * checks the text, the selection and the events that result. Calls starting with User stand for
 * keyboard and focus input and go through the key and validation handlers; the setters stand for
 * code. The handlers write to counters or logs, so the tests can compare the exact order and
 * number of events.
 */
#include "ui/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/UnicodeTextBox.h"

using namespace ui;

namespace {

class TextBoxTest : public UiTest {
 protected:
  // The form and boxes are members, built before the toolkit is, so the base SetUp must run before
  // the form is shown. The change counter listens to the plain box alone.
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    box.OnChange = [this] { ++changes; };
  }
  Form form{"frmText"};
  TextBox box{form, "txtBox"};
  UnicodeTextBox unicode{form, "txtUnicode"};
  int changes = 0;
};

TEST_F(TextBoxTest, change_is_raised_when_code_changes_the_text) {
  box.SetText("abc");
  // Setting the text it already has raises nothing, so the three calls give two changes.
  box.SetText("abc");
  box.SetText("");
  EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxTest, selection_counts_code_points_and_is_clamped) {
  box.SetText("Größe");
  box.SetSelStart(2);
  // "Größe" has five code points. From position 2 three are left, so a length of 10 is cut to 3;
  // counting UTF-8 bytes would split the ö.
  box.SetSelLength(10);
  EXPECT_EQ(box.SelLength(), 3);
  EXPECT_EQ(box.SelText(), "öße");
  box.SetSelText("ss");
  EXPECT_EQ(box.Text(), "Grss");
  // The replacement leaves the caret after the inserted text: 2 + 2 = 4. That is also the end of
  // "Grss", where 99 is clamped to, while negative values throw instead.
  EXPECT_EQ(box.SelStart(), 4);
  box.SetSelStart(99);
  EXPECT_EQ(box.SelStart(), 4);
  EXPECT_THROW(box.SetSelStart(-1), com::ComError);
  EXPECT_THROW(box.SetSelLength(-1), com::ComError);
}

TEST_F(TextBoxTest, typing_edits_at_the_caret_unless_locked) {
  box.UserType("ab");
  box.UserPressKey(vbKeyLeft);
  box.UserType("X");
  EXPECT_EQ(box.Text(), "aXb");
  // The caret stands after the X. Backspace removes the X before it, then Delete removes the b
  // after it, which leaves "a".
  box.UserPressKey(vbKeyBack);
  box.UserPressKey(vbKeyDelete);
  EXPECT_EQ(box.Text(), "a");
  box.SetLocked(true);
  box.UserType("zz");
  EXPECT_EQ(box.Text(), "a");
}

TEST_F(TextBoxTest, key_handlers_can_swallow_keys) {
  std::vector<std::string> events;
  box.OnKeyDown = [&](int16_t& key, int16_t) {
    events.push_back("down " + std::to_string(key));
    // The key is passed by reference. Zeroing it at key down drops the whole stroke: Q gives no
    // press, no up and no text. Changing it in the press handler replaces the character, so x is
    // entered as y, though key up still reports 88.
    if (key == 'Q') key = 0;
  };
  box.OnKeyPress = [&](int32_t& key) {
    events.push_back("press " + std::to_string(key));
    if (key == 'x') key = 'y';
  };
  box.OnKeyUp = [&](int16_t& key, int16_t) { events.push_back("up " + std::to_string(key)); };
  box.UserType("qx");
  EXPECT_EQ(box.Text(), "y");
  EXPECT_EQ(events, (std::vector<std::string>{"down 81", "down 88", "press 120", "up 88"}));
}

TEST_F(TextBoxTest, max_length_limits_what_is_typed) {
  box.SetMaxLength(3);
  box.UserType("abcdef");
  EXPECT_EQ(box.Text(), "abc");
}

TEST_F(TextBoxTest, the_unicode_box_takes_any_character) {
  EXPECT_EQ(unicode.ClassName(), "VxTextBox");
  unicode.UserType("Ωμέγα 😀");
  EXPECT_EQ(unicode.Text(), "Ωμέγα 😀");
  // Five letters, a space and the emoji make 7 code points; UTF-16 units would make 8.
  EXPECT_EQ(unicode.SelStart(), 7);
}

TEST_F(TextBoxTest, the_unicode_box_hears_enter_and_esc_before_the_form_buttons) {
  CommandButton ok{form, "cmdOK"};
  CommandButton cancel{form, "cmdCancel"};
  ok.SetDefault(true);
  cancel.SetCancel(true);
  int pressed = 0;
  ok.OnClick = [&pressed] { ++pressed; };
  cancel.OnClick = [&pressed] { ++pressed; };
  std::vector<int16_t> downs;
  unicode.OnKeyDown = [&downs](int16_t& keyCode, int16_t) { downs.push_back(keyCode); };
  ASSERT_TRUE(unicode.UserPressKey(vbKeyReturn));
  ASSERT_TRUE(unicode.UserPressKey(vbKeyEscape));
  // Both keys reach the box's own handler, and neither the default nor the cancel button is
  // clicked.
  EXPECT_EQ(downs, (std::vector<int16_t>{vbKeyReturn, vbKeyEscape}));
  EXPECT_EQ(pressed, 0);
  // The plain box leaves them to the buttons.
  ASSERT_TRUE(box.UserPressKey(vbKeyReturn));
  EXPECT_EQ(pressed, 1);
}

// A handler that gave the focus away from its own Validate used to validate itself endlessly.
TEST_F(TextBoxTest, a_validate_handler_may_move_the_focus_itself) {
  TextBox other{form, "txtOther"};
  std::vector<std::string> log;
  // The handler moves the focus while the user's move to the other box is still under way.
  box.OnValidate = [&](bool&) {
    log.push_back("validate");
    unicode.SetFocus();
  };
  box.OnLostFocus = [&] { log.push_back("box lost"); };
  unicode.OnGotFocus = [&] { log.push_back("unicode got"); };
  unicode.OnLostFocus = [&] { log.push_back("unicode lost"); };
  other.OnGotFocus = [&] { log.push_back("other got"); };
  ASSERT_TRUE(box.UserFocus());
  ASSERT_TRUE(other.UserFocus());
  // Validate runs once, although its own SetFocus also leaves the box. The handler's move finishes
  // first, then the user's move goes on from the Unicode box to its target.
  EXPECT_EQ(log, (std::vector<std::string>{"validate", "box lost", "unicode got", "unicode lost",
                                           "other got"}));
  EXPECT_TRUE(other.HasFocus());
}

TEST_F(TextBoxTest, the_multi_line_box_breaks_lines_with_cr_lf_and_tells_each_change) {
  UnicodeMultiTextBox lines{form, "txtLines"};
  int told = 0;
  lines.OnChange = [&told] { ++told; };
  EXPECT_EQ(lines.ClassName(), "VxMultiTextBox");
  lines.SetText("SELECT *");
  lines.SetSelStart(8);
  lines.UserType("\nFROM Ω");
  EXPECT_EQ(lines.Text(), "SELECT *\r\nFROM Ω");
  // One change comes from SetText, one from the line break, although it is stored as two
  // characters, and six from "FROM Ω". Moving the caret adds none.
  EXPECT_EQ(told, 1 + 1 + 6);
}

}  // namespace
