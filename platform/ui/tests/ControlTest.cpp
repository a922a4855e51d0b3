// The simple controls and what every control shares.
#include "ui/Control.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/CheckBox.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/MDIForm.h"
#include "ui/Menu.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/ProgressBar.h"
#include "ui/Recorder.h"
#include "ui/StatusBar.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/WindowText.h"

using namespace ui;

namespace {

// The frame holds first, second and check, while outside sits directly on the form, so a test can
// tell container scope from form scope. Members are built in declaration order and destroyed in
// reverse, so the containers must stay declared before the controls built on them.
class ControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
  }
  Form form{"frmControls"};
  Frame frame{form, "fraGroup"};
  OptionButton first{frame, "optFirst"};
  OptionButton second{frame, "optSecond"};
  OptionButton outside{form, "optOutside"};
  CheckBox check{frame, "chkCheck"};
};

// Setting second clears first, because both are in the frame, but leaves outside alone. The click
// sets second and raises OnClick once; SetValue(true) on a button that is already set raises
// nothing more, so the count stays at 1.
TEST_F(ControlTest, option_buttons_exclude_each_other_within_their_container) {
  int clicks = 0;
  second.OnClick = [&] { ++clicks; };
  outside.SetValue(true);
  first.SetValue(true);
  second.UserClick();
  second.SetValue(true);
  EXPECT_FALSE(first.Value());
  EXPECT_TRUE(second.Value());
  EXPECT_TRUE(outside.Value());
  EXPECT_EQ(clicks, 1);
}

// A value outside the range is moved to the nearest bound instead of being refused: 250 becomes
// 100 in the starting range.
TEST_F(ControlTest, a_progress_bar_keeps_its_value_within_its_range) {
  ProgressBar bar{form, "prgDone"};
  bar.SetValue(250);
  EXPECT_EQ(bar.Value(), 100);
  // A maximum below the minimum is raised to it, so (10, 5) gives the range 10 to 10 and pulls the
  // value 100 down to 10.
  bar.SetRange(10, 5);
  EXPECT_EQ(bar.Maximum(), 10);
  EXPECT_EQ(bar.Value(), 10);
  bar.SetRange(0, 400);
  bar.SetValue(-3);
  EXPECT_EQ(bar.Value(), 0);
  bar.SetValue(300);
  EXPECT_NE(WindowText(form).find("ProgressBar prgDone 0,0 3000x300 value=300 max=400"),
            std::string::npos);
}

// The handler reads Value() and already sees the new state. Setting vbChecked twice raises one
// click, then the mouse click and the space bar each toggle, which gives 1, 0, 1. A value of 3 is
// refused with an error, not clamped.
TEST_F(ControlTest, a_check_box_raises_click_when_its_value_changes) {
  std::vector<int16_t> values;
  check.OnClick = [&] { values.push_back(check.Value()); };
  check.SetValue(vbChecked);
  check.SetValue(vbChecked);
  check.UserClick();
  check.UserPressKey(vbKeySpace);
  EXPECT_EQ(values, (std::vector<int16_t>{1, 0, 1}));
  EXPECT_THROW(check.SetValue(3), com::ComError);
}

// Enabled and visible states are inherited at the time of use: the check box itself is never
// disabled or hidden here, yet it refuses the click and counts as not shown because its frame is.
TEST_F(ControlTest, disabling_a_container_stops_the_user_but_not_code) {
  frame.SetEnabled(false);
  EXPECT_FALSE(check.UserClick());
  EXPECT_EQ(check.Value(), vbUnchecked);
  check.SetValue(vbChecked);
  EXPECT_EQ(check.Value(), vbChecked);
  frame.SetVisible(false);
  EXPECT_FALSE(check.IsShown());
}

// Hiding a control does not move the focus away. UserPressKey checks that the control can be
// reached and UserPressFocusedKey goes by the focus, so the same key is refused by one and heard
// through the other.
TEST_F(ControlTest, a_control_hidden_with_the_focus_still_gets_the_focused_keys) {
  ASSERT_TRUE(check.UserFocus());
  int16_t heard = 0;
  check.OnKeyDown = [&](int16_t& code, int16_t) { heard = code; };
  check.SetVisible(false);
  EXPECT_TRUE(check.HasFocus());
  // Only as the control with the focus: a person cannot reach a hidden control otherwise.
  EXPECT_FALSE(check.UserPressKey(vbKeyDown));
  // Zero is the starting value of heard, so this shows that the refused key never reached the
  // handler.
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(check.UserPressFocusedKey(vbKeyDown));
  EXPECT_EQ(heard, vbKeyDown);
}

// The first check ties the width to the label's own measuring; the fixed 825 and 198 twips pin the
// measuring itself, so a change of font metrics shows up here. 825 twips are 55 pixels at 15 twips
// to the pixel.
TEST_F(ControlTest, an_auto_sized_label_follows_its_caption) {
  Label label(form, "lblAuto");
  label.SetAutoSize(true);
  label.SetCaption("Ten chars.");
  EXPECT_EQ(label.Width(), label.TextWidth("Ten chars."));
  EXPECT_EQ(label.Width(), 825);
  EXPECT_EQ(label.Height(), 198);
}

// The form is moved after both controls are docked, so the layout has to be redone on a resize.
// The status bar docks to the bottom without being told; the picture box goes to the top through
// align value 1. Align value 5 is refused.
TEST_F(ControlTest, docked_controls_follow_the_form) {
  StatusBar status(form, "sbrStatus");
  PictureBox top(form, "picTop");
  top.SetHeight(500);
  top.SetAlign(1);
  form.Move(0, 0, 6000, 4000);
  EXPECT_EQ(status.Top(), form.ScaleHeight() - StatusBar::kHeight);
  EXPECT_EQ(status.Width(), form.ScaleWidth());
  EXPECT_EQ(top.Top(), 0);
  EXPECT_EQ(top.Width(), form.ScaleWidth());
  EXPECT_THROW(top.SetAlign(5), com::ComError);
}

// Positions count from 1, and index 0 in Add means append. Adding "New" at index 1 puts it before
// "Open", which moves to position 2. Keys are matched without regard to case; an unknown key gives
// 0, but a position past the end throws.
TEST_F(ControlTest, image_lists_map_keys_to_positions_and_back) {
  ImageList images(form, "ilsImages");
  images.Add(0, "Open", "open.bmp");
  images.Add(1, "New", "new.bmp");
  EXPECT_EQ(images.IndexOfKey("open"), 2);
  EXPECT_EQ(images.IndexOfKey("missing"), 0);
  EXPECT_EQ(images.KeyOfIndex(1), "New");
  EXPECT_EQ(images.ListImages().Item("Open").Picture(), "open.bmp");
  EXPECT_THROW(images.KeyOfIndex(3), com::ComError);
}

// Selecting from code and by the user both raise a click, but choosing the item already selected
// does not: "a" makes 1, beta makes 2, beta again adds none. Removing the selected item at
// position 2 leaves no selection.
TEST_F(ControlTest, an_image_combo_raises_click_for_a_new_selection) {
  ImageCombo combo(form, "icbCombo");
  int clicks = 0;
  combo.OnClick = [&] { ++clicks; };
  combo.Add(0, "a", "Alpha", "1");
  ComboItem& beta = combo.Add(0, "b", "Beta", "2");
  combo.SelectKey("a");
  combo.UserSelect(beta);
  combo.UserSelect(beta);
  EXPECT_EQ(combo.Text(), "Beta");
  EXPECT_EQ(clicks, 2);
  combo.Remove(2);
  EXPECT_EQ(combo.SelectedItem(), nullptr);
}

// Choices are taken from the script in the order queued and match a caption without its ampersand,
// ignoring case, so "cut" finds "Cu&t". Choosing the disabled item counts as choosing nothing: the
// record holds 0 and no handler runs.
TEST_F(ControlTest, a_form_menu_pops_up_with_the_chosen_item) {
  Menu context(form, "mnuContext", "Context");
  Menu cut(context, "mnuCut", "Cu&t");
  Menu paste(context, "mnuPaste", "&Paste");
  paste.SetEnabled(false);
  std::vector<std::string> clicks;
  cut.OnClick = [&] { clicks.push_back("cut"); };
  paste.OnClick = [&] { clicks.push_back("paste"); };
  Script().QueuePopupChoice(PopupChoice{std::string("cut")});
  Script().QueuePopupChoice(PopupChoice{std::string("Paste")});
  form.PopupMenu(context, 0, 100, 200);
  form.PopupMenu(context);
  EXPECT_EQ(clicks, std::vector<std::string>{"cut"});
  ASSERT_EQ(Records().popups.size(), 2u);
  EXPECT_EQ(Records().popups[0].chosen, 1);
  EXPECT_EQ(Records().popups[0].y, 200);
  EXPECT_EQ(Records().popups[1].chosen, 0);
}

// The owner's position is added to half the difference in size: (6000 - 2000) / 2 = 2000 across
// and (4000 - 1000) / 2 = 1500 down. Start-up position 1 centres on the owner and 2 on the screen,
// which is 1024 pixels wide at 15 twips each.
TEST_F(ControlTest, forms_centre_on_their_owner_or_the_screen) {
  Form owner("frmOwner");
  owner.Move(1000, 1000, 6000, 4000);
  owner.Show();
  Form centred("frmCentred");
  centred.Move(0, 0, 2000, 1000);
  centred.SetStartUpPosition(1);
  centred.Show(vbModeless, &owner);
  EXPECT_EQ(centred.Left(), 1000 + 2000);
  EXPECT_EQ(centred.Top(), 1000 + 1500);
  Form onScreen("frmScreen");
  onScreen.Move(0, 0, 3000, 2000);
  onScreen.SetStartUpPosition(2);
  onScreen.Show();
  EXPECT_EQ(onScreen.Left(), (1024 * 15 - 3000) / 2);
  // Centred over an owner at the screen's edge, it stays on the screen.
  owner.Move(1024 * 15 - 2000, 0, 2000, 1000);
  // Plain centring would give left 13360 + (2000 - 4000) / 2 = 12360, so the right edge would be
  // at 16360, past the screen's 15360; left is pulled back to 11360. The top would be -1000 and
  // becomes 0.
  Form clamped("frmClamped");
  clamped.Move(0, 0, 4000, 3000);
  clamped.SetStartUpPosition(1);
  clamped.Show(vbModeless, &owner);
  EXPECT_EQ(clamped.Left(), 1024 * 15 - 4000);
  EXPECT_EQ(clamped.Top(), 0);
}

// The borders take 120 twips of the width and 465 of the height, leaving 9000 by 6000 for the
// children. Vertical tiling puts the two side by side, 4500 wide at full height, in the order they
// were shown. The child shown last is the active one.
TEST_F(ControlTest, the_mdi_form_arranges_its_children) {
  MDIForm frame("frmMain");
  frame.Move(0, 0, 9120, 6465);
  frame.Show();
  Form a("frmA");
  Form b("frmB");
  for (Form* child : {&a, &b}) {
    child->SetMDIChild(true);
    child->Show();
  }
  EXPECT_EQ(frame.ChildForms(), (std::vector<Form*>{&a, &b}));
  EXPECT_EQ(frame.ActiveChild(), &b);
  frame.Arrange(vbTileVertical);
  EXPECT_EQ(b.Left(), 4500);
  EXPECT_EQ(b.Width(), 4500);
  EXPECT_EQ(b.Height(), 6000);
}

// Destroying a control withdraws both its handle and its name, so a stale handle finds nullptr
// instead of a dead object.
TEST_F(ControlTest, handles_find_their_controls) {
  EXPECT_EQ(ControlFromHandle(check.hWnd()), &check);
  EXPECT_NE(check.hWnd(), first.hWnd());
  WindowHandle gone;
  {
    Label temporary(form, "lblTemporary");
    gone = temporary.hWnd();
  }
  EXPECT_EQ(ControlFromHandle(gone), nullptr);
  EXPECT_EQ(form.FindControl("lblTemporary"), nullptr);
}

// Sizes are set in twips and window rectangles come back in pixels, 15 twips to one. Offsets add
// up through the parents: the check box is at 30 + 10 + 5 = 45 across and 20 + 40 + 7 = 67 down.
// No border or caption offset is added for the form.
TEST_F(ControlTest, a_window_rectangle_is_on_screen_and_the_client_of_its_parent_maps_it_back) {
  form.Move(30 * 15, 20 * 15, 400 * 15, 300 * 15);
  frame.Move(10 * 15, 40 * 15, 200 * 15, 100 * 15);
  check.Move(5 * 15, 7 * 15, 50 * 15, 20 * 15);
  const struct {
    const Control* control;
    win::RECT onScreen;
  } cases[] = {
      {&form, {30, 20, 430, 320}},
      {&frame, {40, 60, 240, 160}},
      {&check, {45, 67, 95, 87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    const win::RECT rect = GetWindowRect(c.control->hWnd());
    EXPECT_EQ(rect.left, c.onScreen.left);
    EXPECT_EQ(rect.top, c.onScreen.top);
    EXPECT_EQ(rect.right, c.onScreen.right);
    EXPECT_EQ(rect.bottom, c.onScreen.bottom);
  }
  // The frame's client: the check box where it was placed in it.
  const win::RECT rect = GetWindowRect(check.hWnd());
  // Subtracting the frame's corner (40, 60) from (45, 67) must give back the 5 and 7 the check box
  // was moved to.
  win::POINT corner{rect.left, rect.top};
  ASSERT_TRUE(ScreenToClient(frame.hWnd(), &corner));
  EXPECT_EQ(corner.x, 5);
  EXPECT_EQ(corner.y, 7);
}

}  // namespace
