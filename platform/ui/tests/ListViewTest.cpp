/*
 * Covers the list view's search, styles, selection, layout, column sizing, sorting and label
 * editing from the side of the program that uses it. The fixture builds a report of two columns
 * and five items in a window with room for three rows, so scrolling is always in play. Items and
 * columns are numbered from 1, while the top index counts from 0. Sub items count from 1 as well,
 * since 0 would be the item's own text.
 */
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/WindowServices.h"

using namespace ui;

namespace {

class ListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    // The height is the two borders, the header and exactly three rows. The columns take 2200 of
    // the 3000 in width, so only the vertical bar is needed.
    view.Move(0, 0, 3000,
              2 * ListView::kBorder + ListView::kHeaderHeight + 3 * ListView::kRowHeight);
    view.Columns().Add(0, "Name", "Name", 1000);
    view.Columns().Add(0, "Kind", "Kind", 1200);
    for (const char* name : {"Pump", "Pipe", "Valve", "Meter", "Tank"}) {
      ListItem& item = view.Items().Add(0, std::string("K") + name, name);
      // The length of the name decides the kind: Pump, Pipe and Tank become "Node", Valve and
      // Meter "Link".
      item.SetSubItems(1, std::string(name).size() == 4 ? "Node" : "Link");
      item.SetTag(std::string("tag-") + name);
    }
  }
  Form form{"frmView"};
  ListView view{form, "lvwItems"};
};

TEST_F(ListViewTest, find_item_matches_text_sub_items_and_tags) {
  struct Case {
    std::string text;
    int16_t where;
    int16_t match;
    std::string expectedKey;
  };
  // The second number picks what is searched: 0 the text, 1 the sub items, 2 the tag. The third
  // allows a partial match, so "Pi" finds Pipe only when it is 1. Case is ignored, and the first
  // hit wins: "LINK" fits Valve and Meter, and Valve comes first.
  for (const Case& c :
       {Case{"pipe", 0, 0, "KPipe"}, Case{"Pi", 0, 0, ""}, Case{"Pi", 0, 1, "KPipe"},
        Case{"LINK", 1, 0, "KValve"}, Case{"tag-Tank", 2, 0, "KTank"}}) {
    ListItem* found = view.FindItem(c.text, c.where, nullptr, c.match);
    EXPECT_EQ(found ? found->Key() : "", c.expectedKey) << c.text;
  }
  // The search starts at item 2 and does not wrap around, so Pump at item 1 is missed.
  EXPECT_EQ(view.FindItem("Pump", 0, &view.Items().Item(2)), nullptr);
}

TEST_F(ListViewTest, the_extended_style_message_sets_the_masked_properties) {
  using namespace win;
  view.SetFullRowSelect(true);
  const HWND list = view.hWnd();
  // A mask of 0 replaces the whole style, which is why full row selection, absent from the new
  // value, goes off. The result is the style as it was before the call.
  EXPECT_EQ(ui::SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                            LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP),
            static_cast<LRESULT>(LVS_EX_FULLROWSELECT));
  EXPECT_TRUE(view.GridLines());
  EXPECT_TRUE(view.AllowColumnReorder());
  EXPECT_FALSE(view.FullRowSelect());
  // A mask changes only its bits.
  ui::SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES,
                  LVS_EX_CHECKBOXES);
  EXPECT_TRUE(view.Checkboxes());
  // The grid lines bit is in the mask but not in the value, so it is cleared. Column reordering is
  // outside the mask and stays on.
  EXPECT_FALSE(view.GridLines());
  EXPECT_EQ(ui::SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE),
            static_cast<LRESULT>(LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP));
}

TEST_F(ListViewTest, the_arrows_home_and_end_move_the_selection_after_the_key_notice) {
  // With nothing selected, the first Down picks the first item. Up on the first item and Down on
  // the last leave the selection where it is.
  const struct {
    int16_t key;
    const char* selected;
  } keys[] = {{vbKeyDown, "Pump"}, {vbKeyDown, "Pipe"}, {vbKeyUp, "Pump"},  {vbKeyUp, "Pump"},
              {vbKeyEnd, "Tank"},  {vbKeyDown, "Tank"}, {vbKeyHome, "Pump"}};
  std::vector<std::string> heard;
  view.OnItemClick = [&](ListItem& item) { heard.push_back(item.Text()); };
  for (const auto& k : keys) {
    ASSERT_TRUE(view.UserPressKey(k.key));
    ASSERT_NE(view.SelectedItem(), nullptr);
    EXPECT_EQ(view.SelectedItem()->Text(), k.selected) << k.key;
  }
  // Moving the selection is no click.
  EXPECT_TRUE(heard.empty());
}

TEST_F(ListViewTest, sub_items_beyond_the_columns_fail) {
  EXPECT_EQ(view.Items().Item(1).SubItems(1), "Node");
  // Two columns leave room for one sub item, so 2 is already too far.
  EXPECT_THROW(view.Items().Item(1).SubItems(2), com::ComError);
  EXPECT_THROW(view.Items().Item(1).SetSubItems(0, "x"), com::ComError);
}

TEST_F(ListViewTest, sub_items_can_be_keyed_and_bold) {
  // The third column is what makes sub item 2 valid.
  view.Columns().Add(0, "State", "State");
  ListItem& item = view.Items().Item(1);
  // An index of 0 appends after the existing "Kind", so the new entry becomes sub item 2. Its key
  // is found below whatever the case.
  item.AddSubItem(0, "State", "open").SetBold(true);
  EXPECT_EQ(item.SubItems(2), "open");
  EXPECT_TRUE(item.ListSubItems().Item("state").Bold());
  view.Items().Item(2).SetSubItems(2, "closed");
  EXPECT_EQ(view.Items().Item(2).ListSubItems().Count(), 2);
  // This item never got a second sub item, but the column exists, so reading it gives an empty
  // text and no error.
  EXPECT_EQ(view.Items().Item(3).SubItems(2), "");
}

TEST_F(ListViewTest, the_layout_gives_hit_tests_item_tops_and_scroll_state) {
  EXPECT_EQ(view.VisibleRows(), 3);
  EXPECT_TRUE(view.VerticalScrollBar());
  EXPECT_FALSE(view.HorizontalScrollBar());
  EXPECT_EQ(view.HitTest(10, ListView::kHeaderHeight + 10)->Text(), "Pump");
  // This point lies in the header, which belongs to no item.
  EXPECT_EQ(view.HitTest(10, 10), nullptr);
  view.Items().Item(5).EnsureVisible();
  // Scrolls just far enough to bring item 5 in as the last of three rows: items 3 to 5 are in
  // view, and item 3 has the index 2.
  EXPECT_EQ(view.TopIndex(), 2);
  EXPECT_EQ(view.Items().Item(5).Top(), ListView::kHeaderHeight + 2 * ListView::kRowHeight);
  EXPECT_EQ(view.HitTest(10, ListView::kHeaderHeight + 10)->Text(), "Valve");
  EXPECT_EQ(view.Columns().Item(2).Left(), 1000);
}

TEST_F(ListViewTest, autosize_fits_the_widest_text) {
  view.Items().Item(1).SetText("A much longer pump name");
  // 23 * 82.5 is 1897.5, rounded up to 1898.
  view.AutosizeColumn(1, true);
  // 23 code points of 8.25 points at 10 twips per point each, plus 12 pixels of room.
  EXPECT_EQ(view.Columns().Item(1).Width(), 1898 + 12 * 15);
  view.AutosizeColumn(2, false);
  // "Node" and "Link" have four code points: 4 * 82.5 = 330.
  EXPECT_EQ(view.Columns().Item(2).Width(), 330 + 12 * 15);
}

// With its header, the last column also takes the rest of the list's width (less the border and
// the vertical scroll bar five rows need), as the list of the desktop does; a text wider than
// that rest keeps its own width.
TEST_F(ListViewTest, autosize_with_the_header_lets_the_last_column_fill_the_list) {
  // Sized first, because the rest left for the last column depends on this width.
  view.AutosizeColumn(1, true);
  view.AutosizeColumn(2, true);
  const int32_t rest =
      3000 - 2 * ListView::kBorder - ListView::kScrollBarSize - view.Columns().Item(1).Width();
  EXPECT_EQ(view.Columns().Item(2).Width(), rest);
  view.Items().Item(1).SetSubItems(1, "A kind with a much longer name than the list");
  view.AutosizeColumn(2, true);
  EXPECT_GT(view.Columns().Item(2).Width(), rest);
}

TEST_F(ListViewTest, sorting_follows_the_sort_key_and_order) {
  // Key 1 sorts by the first sub item and order 1 is descending, so "Node" comes before "Link".
  view.SetSortKey(1);
  view.SetSortOrder(1);
  view.SetSorted(true);
  EXPECT_EQ(view.Items().Item(1).SubItems(1), "Node");
  EXPECT_EQ(view.Items().Item(5).SubItems(1), "Link");
  // Sorting stays switched on, so changing the key and order rearranges the items without a
  // further call.
  view.SetSortKey(0);
  view.SetSortOrder(0);
  EXPECT_EQ(view.Items().Item(1).Text(), "Meter");
  // In a sorted view the new item goes to its sorted place, although the index 0 would otherwise
  // append it.
  view.Items().Add(0, "KAir", "Air");
  EXPECT_EQ(view.Items().Item(1).Text(), "Air");
}

TEST_F(ListViewTest, label_edits_can_be_cancelled) {
  ListItem& item = view.Items().Item(1);
  // Setting the flag to a nonzero value keeps the old text. The edit itself still counts as done,
  // so the user's call returns true.
  view.OnAfterLabelEdit = [](int16_t& cancel, std::string& text) {
    if (text.empty()) cancel = 1;
  };
  EXPECT_TRUE(view.UserEditLabel(item, ""));
  EXPECT_EQ(item.Text(), "Pump");
  EXPECT_TRUE(view.UserEditLabel(item, "Booster"));
  EXPECT_EQ(item.Text(), "Booster");
  view.SetLabelEdit(1);
  EXPECT_FALSE(view.UserEditLabel(item, "Other"));
  // The program opens the label of the selected item, so the selection must be made first.
  view.SetSelectedItem(&item);
  view.StartLabelEdit();
  EXPECT_TRUE(view.UserEditLabel(item, "Other"));
  EXPECT_EQ(item.Text(), "Other");
}

TEST_F(ListViewTest, removing_the_selected_item_clears_the_selection) {
  std::vector<std::string> clicks;
  view.OnItemClick = [&](ListItem& item) { clicks.push_back(item.Key()); };
  view.UserClickItem(view.Items().Item("KValve"));
  EXPECT_TRUE(view.Items().Item("KValve").Selected());
  // The selection is cleared and does not pass to a neighbor. Meter moves up from 4 to 3, and no
  // further click is raised.
  view.Items().Remove("KValve");
  EXPECT_EQ(view.SelectedItem(), nullptr);
  EXPECT_EQ(view.Items().Item(3).Key(), "KMeter");
  EXPECT_EQ(clicks, std::vector<std::string>{"KValve"});
}

}  // namespace
