// Owner-drawn list boxes, check list boxes, combo boxes and buttons.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UiTest.h"
#include "ui/CheckListBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/WindowServices.h"

using namespace ui;

namespace {

// Keeps a copy of every draw request instead of drawing. A test clears draws, performs one step
// and then compares which entries were asked for, in which order and in which state.
class RecordingCheckList : public CheckListBox {
 public:
  using CheckListBox::CheckListBox;
  void DrawItem(const win::DRAWITEMSTRUCT& item) override { draws.push_back(item); }
  std::vector<win::DRAWITEMSTRUCT> draws;
};

// Answers the list's owner requests and logs each of them, so a test can check when the list asks
// and with which index. The three logs are independent and are not reset by the list.
class VariableList : public ListBox {
 public:
  VariableList(Control& container, std::string name) : ListBox(container, std::move(name)) {
    // Set in the constructor, before the first AddItem, because the list asks for an item's height
    // when the item is added.
    SetWindowStyle(win::LBS_OWNERDRAWVARIABLE | win::LBS_WANTKEYBOARDINPUT);
  }
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override {
    measured.push_back(item.itemID);
    // The height depends on the index at the time of measuring: 20, 24, 28 and 32 for items 0 to
    // 3. With no two alike, a test can tell whether a height moved along with its item.
    item.itemHeight = 20 + 4 * item.itemID;
  }
  void DeleteItem(const win::DELETEITEMSTRUCT& item) override {
    // The struct is only borrowed for the call, so the index and the item data are copied out.
    deleted.emplace_back(item.itemID, item.itemData);
  }
  int VKeyToItem(win::UINT key, win::UINT caret) override {
    keys.emplace_back(key, caret);
    // -2 says that the key has been dealt with and the list must do nothing more.
    return key == vbKeySpace ? -2 : -1;
  }
  std::vector<win::UINT> measured;
  std::vector<std::pair<win::UINT, uintptr_t>> deleted;
  std::vector<std::pair<win::UINT, win::UINT>> keys;
};

// A drop-down list whose entries are drawn by the owner at one fixed height. The requests are
// logged for the field as well as for the dropped entries; itemState tells them apart.
class PreviewCombo : public ComboBox {
 public:
  PreviewCombo(Control& container, std::string name)
      : ComboBox(container, std::move(name), vbComboDropDownList) {
    SetWindowStyle(win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED);
  }
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override {
    // The field is measured too, with kNoItem as its index. Leaving that request untouched keeps
    // the field at its default height, while the entries become 44 pixels high.
    if (item.itemID != win::kNoItem) item.itemHeight = 44;
  }
  void DrawItem(const win::DRAWITEMSTRUCT& item) override { draws.push_back(item); }
  std::vector<win::DRAWITEMSTRUCT> draws;
};

// Shows a form holding one check list box and logs the WM_COMMAND messages the form receives.
// Tests needing another control create it on the same form as a local.
class OwnerDrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Move(0, 0, 400 * kPixel, 400 * kPixel);
    // The id comes back in the low word of each WM_COMMAND, next to the notification code in the
    // high word.
    layers.SetControlId(2668);
    layers.Move(0, 0, 150 * kPixel, 200 * kPixel);
    // Returning nullopt after logging lets the form go on handling the message as usual. The hook
    // is in place before Show, so no command is missed.
    form.OnMessage = [this](win::UINT message, win::WPARAM wParam,
                            win::LPARAM) -> std::optional<win::LRESULT> {
      if (message == win::WM_COMMAND) commands.push_back(wParam);
      return std::nullopt;
    };
    form.Show();
  }
  // A left click at the point of the list's client area, in pixels.
  static void ClickAt(Control& control, int x, int y) {
    // The control takes the same units as Move, so the pixel values are scaled by kPixel.
    control.UserMouseDown(vbLeftButton, 0, x * kPixel, y * kPixel);
    control.UserMouseUp(vbLeftButton, 0, x * kPixel, y * kPixel);
  }

  // Declared before layers, which takes the form as its container; members are built in this order
  // and destroyed in reverse.
  Form form{"frmOwnerDraw"};
  RecordingCheckList layers{form, "lstLayers"};
  std::vector<win::WPARAM> commands;
};

// Makes a rectangle inside EXPECT_EQ: the commas of a braced list would split the macro's
// arguments, those in a call's parentheses do not.
win::RECT Rect(win::LONG left, win::LONG top, win::LONG right, win::LONG bottom) {
  return {left, top, right, bottom};
}

TEST_F(OwnerDrawTest, a_check_list_box_checks_and_selects_by_its_check_boxes) {
  // Three rows of 36 pixels end at 108, well inside the list's height of 200, so each of them is
  // drawn.
  layers.SetItemHeight(0, 36);
  for (int i = 0; i < 3; ++i) layers.AddItem("");
  DoEvents();
  // The painting draws every entry right of its check box.
  ASSERT_EQ(layers.draws.size(), 3u);
  for (win::UINT i = 0; i < 3; ++i) {
    const win::DRAWITEMSTRUCT& draw = layers.draws[i];
    EXPECT_EQ(draw.itemID, i);
    EXPECT_EQ(draw.itemAction, win::ODA_DRAWENTIRE);
    EXPECT_EQ(draw.CtlType, win::ODT_LISTBOX);
    // Entry 1, for example, spans 36 to 72 from top to bottom and runs from the end of the check
    // area to the list's right edge at 150.
    EXPECT_EQ(draw.rcItem, Rect(CheckListBox::kCheckAreaWidth, 36 * i, 150, 36 * (i + 1)));
  }
  // The check boxes were drawn left of the entries.
  ASSERT_FALSE(Records().paints.empty());
  int boxes = 0;
  // Takes the latest painting only. One FrameRect is expected for each check box, and its right
  // edge must not reach into the area handed to DrawItem.
  for (const win::DrawCall& call : Records().paints.back().calls) {
    if (call.name != "FrameRect") continue;
    ++boxes;
    EXPECT_LE(call.rect.right, CheckListBox::kCheckAreaWidth);
  }
  EXPECT_EQ(boxes, 3);

  layers.draws.clear();
  // x = 5 lies in the check area and y = 46 in the second row, 36 to 72, so entry 1 is both
  // checked and selected.
  ClickAt(layers, 5, 36 + 10);
  EXPECT_EQ(layers.GetCheck(1), 1);
  EXPECT_EQ(layers.ListIndex(), 1);
  // Nothing was selected before, so no other entry has to be redrawn. The drawing happens within
  // the click, without DoEvents.
  ASSERT_EQ(layers.draws.size(), 1u);
  EXPECT_EQ(layers.draws[0].itemID, 1u);
  EXPECT_EQ(layers.draws[0].itemAction, win::ODA_SELECT);
  EXPECT_EQ(layers.draws[0].itemState, win::ODS_SELECTED);
  // The check change is notified before the selection change.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], win::MAKEWPARAM(2668, win::CLBN_CHKCHANGE));
  EXPECT_EQ(commands[1], win::MAKEWPARAM(2668, win::LBN_SELCHANGE));

  // A click on an entry's text selects it without touching the check; both entries whose
  // selection changed are drawn.
  layers.draws.clear();
  // y = 10 is in row 0. The entry losing the selection is drawn first, with state 0, then the one
  // gaining it.
  ClickAt(layers, 60, 10);
  EXPECT_EQ(layers.ListIndex(), 0);
  EXPECT_EQ(layers.GetCheck(0), 0);
  EXPECT_EQ(layers.GetCheck(1), 1);
  ASSERT_EQ(layers.draws.size(), 2u);
  EXPECT_EQ(layers.draws[0].itemID, 1u);
  EXPECT_EQ(layers.draws[0].itemState, 0u);
  EXPECT_EQ(layers.draws[1].itemID, 0u);
  EXPECT_EQ(layers.draws[1].itemState, win::ODS_SELECTED);

  // Below the last entry nothing changes.
  layers.draws.clear();
  commands.clear();
  // y = 113 is below the bottom of the last row at 108, although still inside the list.
  ClickAt(layers, 5, 3 * 36 + 5);
  EXPECT_EQ(layers.ListIndex(), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(layers.GetCheck(i), i == 1 ? 1 : 0);
  EXPECT_TRUE(layers.draws.empty());
  EXPECT_TRUE(commands.empty());
}

// Follows heights and item data through adding, removing and clearing. MeasureItem must run once
// for each item added and DeleteItem once for each item leaving.
TEST_F(OwnerDrawTest, a_variable_list_measures_each_new_item_and_tells_each_removal_once) {
  VariableList list{form, "lstAttributes"};
  list.Move(0, 0, 200 * kPixel, 300 * kPixel);
  for (const char* text : {"a", "b", "c", "d"}) list.AddItem(text);
  EXPECT_EQ(list.measured, (std::vector<win::UINT>{0, 1, 2, 3}));
  EXPECT_EQ(list.ItemHeight(2), 28);
  // Items 0 and 1 take 20 + 24 = 44 pixels, so item 2 covers 44 to 72, and the point at y = 50
  // below hits it.
  EXPECT_EQ(list.ItemRect(2), Rect(0, 20 + 24, 200, 20 + 24 + 28));
  EXPECT_EQ(list.ItemFromPoint({10, 50}), 2);
  // The heights add up to 104. A bottom edge does not belong to its item, so y = 104 already hits
  // none.
  EXPECT_EQ(list.ItemFromPoint({10, 20 + 24 + 28 + 32}), -1);

  list.SetItemData(1, 7);
  // The former item 2 moves up to index 1 and keeps its 28 pixels; measuring it again at its new
  // index would give 24.
  list.RemoveItem(1);
  // The heights follow their items.
  EXPECT_EQ(list.ItemHeight(1), 28);
  list.Clear();
  // One removal comes from RemoveItem and three from Clear, which goes from the last item to the
  // first: 2, 1, 0.
  ASSERT_EQ(list.deleted.size(), 4u);
  EXPECT_EQ(list.deleted[0], (std::pair<win::UINT, uintptr_t>{1, 7}));
  EXPECT_EQ(list.deleted[1].first, 2u);
  EXPECT_EQ(list.deleted[2].first, 1u);
  EXPECT_EQ(list.deleted[3].first, 0u);
}

TEST_F(OwnerDrawTest, keys_reach_vkeytoitem_which_can_take_them) {
  VariableList list{form, "lstAttributes"};
  for (const char* text : {"alpha", "beta"}) list.AddItem(text);
  int32_t presses = 0;
  list.OnKeyPress = [&](int32_t&) { ++presses; };
  // VariableList answers space with -2, so the press ends there and OnKeyPress does not run. The
  // caret passed along is item 0.
  list.UserPressKey(vbKeySpace);
  ASSERT_EQ(list.keys.size(), 1u);
  EXPECT_EQ(list.keys[0], (std::pair<win::UINT, win::UINT>{vbKeySpace, 0}));
  EXPECT_EQ(presses, 0);
  // -1 leaves the key to the list.
  list.UserPressKey(vbKeyDown);
  EXPECT_EQ(list.keys.back().first, static_cast<win::UINT>(vbKeyDown));
  EXPECT_EQ(list.ListIndex(), 0);
  // Without LBS_WANTKEYBOARDINPUT the owner is not asked.
  list.SetWindowStyle(win::LBS_OWNERDRAWVARIABLE);
  list.UserPressKey(vbKeySpace);
  EXPECT_EQ(list.keys.size(), 2u);
}

TEST_F(OwnerDrawTest, an_owner_drawn_combo_draws_its_field_and_its_dropped_items) {
  PreviewCombo combo{form, "cboRules"};
  combo.Move(0, 0, 180 * kPixel);
  for (const char* text : {"", "", ""}) combo.AddItem(text);
  combo.SetItemData(1, 12);
  // Index 0 asks for an entry's height and -1 for the field's, which MeasureItem left alone.
  EXPECT_EQ(combo.ItemHeight(0), 44);
  EXPECT_NE(combo.ItemHeight(-1), 44);

  InvalidateRect(combo.hWnd(), nullptr, true);
  DoEvents();
  // The list is closed, so only the field is drawn; with nothing selected its index is kNoItem.
  ASSERT_EQ(combo.draws.size(), 1u);
  EXPECT_EQ(combo.draws[0].itemID, win::kNoItem);
  EXPECT_TRUE(combo.draws[0].itemState & win::ODS_COMBOBOXEDIT);
  EXPECT_EQ(combo.draws[0].CtlType, win::ODT_COMBOBOX);

  combo.SetListIndex(1);
  // Cleared after the selection is set, so that a draw caused by SetListIndex is not counted with
  // the dropped list.
  combo.draws.clear();
  ASSERT_TRUE(combo.UserDropDown());
  ASSERT_EQ(combo.draws.size(), 3u);
  for (win::UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(combo.draws[i].itemID, i);
    // Rows follow each other every 44 pixels at the combo's width of 180; row 1 covers 44 to 88.
    EXPECT_EQ(combo.draws[i].rcItem, Rect(0, 44 * i, 180, 44 * (i + 1)));
    EXPECT_EQ(combo.draws[i].itemState, i == 1 ? win::ODS_SELECTED : 0u);
  }
  EXPECT_EQ(combo.draws[1].itemData, 12u);

  // The field shows the selection, with the focus state.
  combo.draws.clear();
  // Expecting a single draw below also shows that this first update finds nothing pending; only
  // the invalidation after it makes the field paint.
  UpdateWindow(combo.hWnd());
  InvalidateRect(combo.hWnd(), nullptr, false);
  UpdateWindow(combo.hWnd());
  ASSERT_EQ(combo.draws.size(), 1u);
  EXPECT_EQ(combo.draws[0].itemID, 1u);
  EXPECT_EQ(combo.draws[0].itemState, win::ODS_COMBOBOXEDIT | win::ODS_SELECTED | win::ODS_FOCUS);
}

TEST_F(OwnerDrawTest, the_drop_down_messages_open_the_list_at_the_width_they_give) {
  PreviewCombo combo{form, "cboRules"};
  combo.Move(0, 0, 180 * kPixel);
  combo.AddItem("");
  combo.AddItem("");
  // 100 is narrower than the combo, so the answer is the combo's own 180. The wider 260 is taken
  // and returned as it is.
  EXPECT_EQ(SendMessage(combo.hWnd(), win::CB_SETDROPPEDWIDTH, 100), 180);
  EXPECT_EQ(SendMessage(combo.hWnd(), win::CB_SETDROPPEDWIDTH, 260), 260);
  EXPECT_EQ(SendMessage(combo.hWnd(), win::CB_GETDROPPEDWIDTH), 260);
  combo.draws.clear();
  // The entries are drawn before SendMessage returns, so no DoEvents is needed before looking at
  // draws.
  SendMessage(combo.hWnd(), win::CB_SHOWDROPDOWN, 1);
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(SendMessage(combo.hWnd(), win::CB_GETDROPPEDSTATE), 1);
  ASSERT_EQ(combo.draws.size(), 2u);
  EXPECT_EQ(combo.draws[1].rcItem, Rect(0, 44, 260, 88));
  // Already open, it draws nothing again; the user's pick closes it.
  SendMessage(combo.hWnd(), win::CB_SHOWDROPDOWN, 1);
  EXPECT_EQ(combo.draws.size(), 2u);
  ASSERT_TRUE(combo.UserSelect(1));
  EXPECT_FALSE(combo.DroppedDown());
  SendMessage(combo.hWnd(), win::CB_SHOWDROPDOWN, 1);
  SendMessage(combo.hWnd(), win::CB_SHOWDROPDOWN, 0);
  EXPECT_EQ(SendMessage(combo.hWnd(), win::CB_GETDROPPEDSTATE), 0);
}

TEST_F(OwnerDrawTest, an_owner_drawn_button_is_drawn_by_its_container) {
  CommandButton preview{form, "cmdPreview"};
  // WM_DRAWITEM carries this id in wParam, which is how the form's hook below recognises the
  // button.
  preview.SetControlId(2672);
  preview.SetWindowStyle(win::BS_OWNERDRAW);
  preview.Move(0, 0, 100 * kPixel, 60 * kPixel);
  std::vector<win::DRAWITEMSTRUCT> draws;
  // Takes the place of the hook from SetUp, so commands is no longer filled in this test.
  form.OnMessage = [&](win::UINT message, win::WPARAM wParam,
                       win::LPARAM lParam) -> std::optional<win::LRESULT> {
    if (message != win::WM_DRAWITEM || wParam != 2672) return std::nullopt;
    // lParam points to a struct that is valid only while the message is handled, so it is copied.
    // Returning 1 reports the message as processed.
    draws.push_back(*reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam));
    return 1;
  };
  InvalidateRect(preview.hWnd(), nullptr, true);
  DoEvents();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].CtlType, win::ODT_BUTTON);
  EXPECT_EQ(draws[0].itemAction, win::ODA_DRAWENTIRE);
  EXPECT_EQ(draws[0].rcItem, Rect(0, 0, 100, 60));
  EXPECT_EQ(draws[0].hwndItem, preview.hWnd());
}

TEST_F(OwnerDrawTest, a_hidden_combo_or_edit_prints_its_text_into_the_given_dc_and_stays_hidden) {
  ComboBox combo{form, "cboValue", vbComboDropDownList};
  combo.AddItem("Dashed");
  combo.SetListIndex(0);
  TextBox edit{form, "txtValue"};
  edit.SetText("12.5");
  // Gives the edit a frame outside its client area, so PRF_NONCLIENT applies to something as well.
  edit.SetExStyle(win::WS_EX_CLIENTEDGE);
  struct Case {
    Control* control;
    std::string text;
  };
  for (const Case& c : {Case{&combo, "Dashed"}, Case{&edit, "12.5"}}) {
    c.control->SetVisible(false);
    // Printing must go to the given DC only; the count taken here shows afterwards that no window
    // painting was recorded.
    const size_t paints = Records().paints.size();
    const win::HDC dc = win::CreateCompatibleDC(0);
    SendMessage(c.control->hWnd(), win::WM_PRINT, dc, win::PRF_CLIENT | win::PRF_NONCLIENT);
    int texts = 0;
    for (const win::DrawCall& call : win::RecordedCalls(dc)) {
      // Other calls, such as those for background or frame, are ignored, but the text must appear
      // exactly once, neither missing nor printed twice.
      if (call.name == "DrawText" && call.text == c.text) ++texts;
    }
    EXPECT_EQ(texts, 1) << c.text;
    EXPECT_FALSE(c.control->Visible());
    EXPECT_EQ(Records().paints.size(), paints);
    win::DeleteDC(dc);
  }
  // Printed with PRF_CHECKVISIBLE, a hidden window draws nothing.
  const win::HDC dc = win::CreateCompatibleDC(0);
  // The edit is still hidden from the loop above, so the flag alone makes the difference.
  SendMessage(edit.hWnd(), win::WM_PRINT, dc, win::PRF_CLIENT | win::PRF_CHECKVISIBLE);
  EXPECT_TRUE(win::RecordedCalls(dc).empty());
  win::DeleteDC(dc);
}

}  // namespace
