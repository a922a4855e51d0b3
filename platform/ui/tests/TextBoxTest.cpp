#include "ui/TextBox.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/UnicodeTextBox.h"

using namespace ui;

namespace {

class TextBoxTest : public UiTest {
 protected:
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
  box.SetText("abc");
  box.SetText("");
  EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxTest, selection_counts_code_points_and_is_clamped) {
  box.SetText("Größe");
  box.SetSelStart(2);
  box.SetSelLength(10);
  EXPECT_EQ(box.SelLength(), 3);
  EXPECT_EQ(box.SelText(), "öße");
  box.SetSelText("ss");
  EXPECT_EQ(box.Text(), "Grss");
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
  EXPECT_EQ(unicode.SelStart(), 7);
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
  EXPECT_EQ(told, 1 + 1 + 6);
}

}  // namespace
