/*
 * Checks the behavior that list boxes and combo boxes share, such as insertion, selection and item
 * data, along with what is particular to the two combo styles. One shown form holds a list box, a
 * drop-down list and an editable combo. The click handler stores the index it finds when it runs,
 * so the log gives both the number of clicks and the selection each one saw. Failures are compared
 * by the error number carried by the exception.
 */
#include "ui/ListControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

using namespace ui;

namespace {

class ListControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    list.OnClick = [this] { clicks.push_back(list.ListIndex()); };
  }
  // Takes the common base type and reads through its indexed access, so the result is the order a
  // program would see.
  std::vector<std::string> Items(const ListControl& control) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < control.ListCount(); ++i) items.push_back(control.List(i));
    return items;
  }
  // A result of 0 means that nothing was thrown, which no expected error number matches.
  int32_t ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Number();
    }
    return 0;
  }
  Form form{"frmLists"};
  ListBox list{form, "lstItems"};
  ComboBox dropList{form, "cboList", vbComboDropDownList};
  ComboBox editable{form, "cboEdit", vbComboDropDown};
  std::vector<int32_t> clicks;
};

TEST_F(ListControlTest, sorted_lists_insert_in_place_but_an_index_insert_stays) {
  list.SetSorted(true);
  for (const char* item : {"pear", "Apple", "fig"}) {
    list.AddItem(item);
    // Where a sorted list puts an item is not known to the caller, so the data is attached through
    // the index of the newest item.
    list.SetItemData(list.NewIndex(), static_cast<int32_t>(std::string(item).size()));
  }
  // "pear" goes to 0, "Apple" pushes it to 1, and "fig" then lands between them at 1.
  EXPECT_EQ(list.NewIndex(), 1);
  list.AddItem("zzz", 0);
  EXPECT_EQ(list.NewIndex(), 0);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"zzz", "Apple", "fig", "pear"}));
  // The "zzz" forced to the front is out of order, yet it does not draw "b" ahead of it: the new
  // item goes between "Apple" and "fig".
  list.AddItem("b");
  EXPECT_EQ(list.NewIndex(), 2);
  // Item data travels with its item.
  EXPECT_EQ(list.ItemData(1), 5);
  EXPECT_EQ(list.ItemData(4), 4);
}

TEST_F(ListControlTest, the_selection_follows_its_item) {
  for (const char* item : {"a", "b", "c"}) list.AddItem(item);
  list.SetListIndex(1);
  // The selected "b" is pushed from 1 to 2 here and returns to 1 when the first item goes.
  // Removing "b" itself leaves no selection. None of these shifts raises a click, so only the
  // explicit selection is logged.
  list.AddItem("first", 0);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(list.Text(), "b");
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 1);
  list.RemoveItem(1);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(clicks, std::vector<int32_t>{1});
}

TEST_F(ListControlTest, click_is_raised_when_code_changes_the_selection) {
  list.AddItem("a");
  list.AddItem("b");
  list.SetListIndex(0);
  // Selecting the same index again is silent, so four actions leave three entries.
  list.SetListIndex(0);
  list.UserSelect(1);
  list.UserPressKey(vbKeyUp);
  EXPECT_EQ(clicks, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(ListControlTest, out_of_range_positions_fail_with_the_windows_error_numbers) {
  list.AddItem("a");
  // Nothing is selected, so the index passed on is -1.
  EXPECT_EQ(ErrorOf([&] { list.ItemData(list.ListIndex()); }),
            UiErrorHResult(UiError::InvalidPropertyArrayIndex));
  EXPECT_EQ(ErrorOf([&] { list.SetListIndex(1); }), UiErrorHResult(UiError::InvalidPropertyValue));
  EXPECT_EQ(ErrorOf([&] { list.AddItem("x", 3); }), UiErrorHResult(UiError::InvalidProcedureCall));
  EXPECT_EQ(ErrorOf([&] { list.RemoveItem(5); }), UiErrorHResult(UiError::InvalidProcedureCall));
  // Reading the text of a missing item gives an empty string, unlike the calls above, which throw.
  EXPECT_EQ(list.List(7), "");
}

TEST_F(ListControlTest, a_drop_down_list_only_takes_texts_it_holds) {
  dropList.AddItem("Node");
  dropList.AddItem("Link");
  // The match ignores case, and the text then reads as the item is spelled in the list.
  dropList.SetText("link");
  EXPECT_EQ(dropList.ListIndex(), 1);
  EXPECT_EQ(dropList.Text(), "Link");
  EXPECT_EQ(ErrorOf([&] { dropList.SetText("Drawing"); }),
            UiErrorHResult(UiError::TextPropertyReadOnly));
  // On this style a typed letter selects an item that begins with it, again ignoring case.
  dropList.UserType("n");
  EXPECT_EQ(dropList.Text(), "Node");
}

TEST_F(ListControlTest, an_editable_combo_keeps_typed_text) {
  int changes = 0;
  editable.OnChange = [&] { ++changes; };
  editable.AddItem("OnClick");
  editable.SetListIndex(0);
  // Typing adds to the selected item's text; the result matches no item, so the selection is
  // dropped.
  editable.UserType("X");
  EXPECT_EQ(editable.Text(), "OnClickX");
  EXPECT_EQ(editable.ListIndex(), -1);
  editable.SetText("Free text");
  EXPECT_EQ(editable.Text(), "Free text");
  // One change comes from the typed letter and one from the assigned text. Selecting by index,
  // done with the handler already attached, adds none.
  EXPECT_EQ(changes, 2);
  editable.Clear();
  EXPECT_EQ(editable.ListCount(), 0);
}

TEST_F(ListControlTest, a_combo_left_by_the_focus_tells_its_container) {
  std::vector<std::pair<win::WORD, win::WORD>> commands;
  form.OnMessage = [&](win::UINT message, win::WPARAM wParam,
                       win::LPARAM) -> std::optional<win::LRESULT> {
    // The low word of wParam holds the control's id and the high word the notification code.
    if (message == win::WM_COMMAND) commands.emplace_back(win::LOWORD(wParam), win::HIWORD(wParam));
    return std::nullopt;
  };
  editable.SetControlId(301);
  editable.UserFocus();
  dropList.UserFocus();
  // Stops the test here if nothing arrived, since front() on an empty vector is undefined.
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), std::make_pair(win::WORD{301}, win::CBN_KILLFOCUS));
}

TEST_F(ListControlTest, a_combo_keeps_its_height) {
  editable.Move(10, 20, 3000, 2000);
  // The height asked for, 2000, is ignored while the width is taken.
  EXPECT_EQ(editable.Height(), 315);
  EXPECT_EQ(editable.Width(), 3000);
}

}  // namespace
