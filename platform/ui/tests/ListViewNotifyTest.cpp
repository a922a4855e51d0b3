/*
 * Plays the part of a dialog that steers a list view through its notifications. Handlers
 * registered by control id and code receive what the simulated mouse, keys and drawing cause, and
 * their return values decide what the list does next. Starting an edit makes a full circle: the
 * user's action notifies the dialog, whose handler calls back into the list to open the label. The
 * last test replaces the label data with a cache that the dialog keeps in step with the rows.
 */
#include <cctype>
#include <string>
#include <vector>

#include "TestDialogs.h"
#include "UiTest.h"
#include "ui/Dialog.h"
#include "ui/ListView.h"
#include "ui/WindowText.h"
#include "win/Keyboard.h"

namespace {

using namespace win;
using ui::testing::TestDialogModule;

// A capability page's property list: editing starts when the list lets the mouse go or on a
// key that types no punctuation; the page takes or refuses the new label.
class ListViewNotifyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog.HandleNotify(360, NM_RELEASEDCAPTURE, [this](NMHDR&) { return EditSelected(); });
    dialog.HandleNotify(360, LVN_KEYDOWN, [this](NMHDR& header) {
      const auto& key = reinterpret_cast<NMLVKEYDOWN&>(header);
      // The key code of the comma key is not the character ',', so it has to be translated before
      // the punctuation test means anything.
      const auto typed = static_cast<int>(MapVirtualKey(key.wVKey, MAPVK_VK_TO_CHAR));
      return std::ispunct(typed) ? 0 : EditSelected();
    });
    dialog.HandleNotify(360, LVN_ENDLABELEDIT, [this](NMHDR& header) -> LRESULT {
      // A null text says the edit was cancelled. Otherwise a nonzero result makes the list keep
      // the new label, and 0 makes it restore the old one.
      const auto& info = reinterpret_cast<NMLVDISPINFO&>(header);
      ended.push_back(info.item.pszText ? info.item.pszText : "(cancelled)");
      return info.item.pszText && accept ? 1 : 0;
    });
    // An index of 0 appends, while items are numbered from 1, so "TitleByDefault" becomes item 2.
    list.Items().Add(0, {}, "NameByDefault");
    list.Items().Add(0, {}, "TitleByDefault");
    dialog.Show();
  }

  // Does nothing without a selection. The 0 it returns serves as the answer to the notification.
  LRESULT EditSelected() {
    if (list.SelectedItem()) list.EditLabel(*list.SelectedItem());
    return 0;
  }

  ui::Dialog dialog{TestDialogModule(), 300, "Lists"};
  // Refers to the control inside the dialog, so the dialog must be declared first.
  ui::ListView& list = dialog.ItemAs<ui::ListView>(360);
  std::vector<std::string> ended;
  bool accept = true;
};

TEST_F(ListViewNotifyTest, the_parent_takes_or_refuses_an_edited_label) {
  ui::ListItem& title = list.Items().Item(2);
  // The click selects the item and then releases the mouse capture, which the dialog answers by
  // opening the label.
  ASSERT_TRUE(list.UserClickItem(title));
  EXPECT_EQ(list.EditingItem(), &title);
  ASSERT_TRUE(list.UserEditLabel(title, "Roads"));
  EXPECT_EQ(title.Text(), "Roads");
  EXPECT_EQ(list.EditingItem(), nullptr);

  accept = false;
  // Reports that the edit took place, not that the label was kept: the call succeeds although the
  // dialog refuses "Rivers".
  ASSERT_TRUE(list.UserEditLabel(title, "Rivers"));
  EXPECT_EQ(title.Text(), "Roads");

  ASSERT_TRUE(list.UserCancelLabelEdit(title));
  EXPECT_EQ(title.Text(), "Roads");
  // Refused and cancelled edits reach the dialog too, in the order they ended.
  EXPECT_EQ(ended, (std::vector<std::string>{"Roads", "Rivers", "(cancelled)"}));
}

TEST_F(ListViewNotifyTest, a_letter_key_starts_an_edit_and_punctuation_does_not) {
  ui::ListItem& name = list.Items().Item(1);
  list.SetSelectedItem(&name);
  struct Case {
    int16_t key;
    bool edits;
  };
  // The digit shows that the rule is about punctuation, not about letters alone.
  for (const Case& c :
       {Case{VK_OEM_COMMA, false}, Case{VK_OEM_PERIOD, false}, Case{'R', true}, Case{'7', true}}) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(list.UserCancelLabelEdit(name));  // closes any edit the last key opened
    ASSERT_TRUE(list.UserPressKey(c.key));
    EXPECT_EQ(list.EditingItem() == &name, c.edits);
  }
}

TEST_F(ListViewNotifyTest, a_list_without_editable_labels_edits_only_when_the_program_asks) {
  // Uses the same template, but the handlers above were registered on the other dialog, so nobody
  // answers for this list.
  ui::Dialog plain(TestDialogModule(), 300, "Plain");
  ui::ListView& other = plain.ItemAs<ui::ListView>(360);
  EXPECT_EQ(other.View(), 3);  // report view from the template
  EXPECT_EQ(other.LabelEdit(), 0);
  other.SetLabelEdit(1);
  ui::ListItem& row = other.Items().Add(0, {}, "value");
  plain.Show();
  // With this setting the user cannot open a label; the same call succeeds once the program has
  // opened it.
  EXPECT_FALSE(other.UserEditLabel(row, "new"));
  other.EditLabel(row);
  EXPECT_TRUE(other.UserEditLabel(row, "new"));
  EXPECT_EQ(row.Text(), "value");  // nobody answered LVN_ENDLABELEDIT: refused
}

TEST_F(ListViewNotifyTest, callback_images_are_asked_for_the_rows_in_view_as_the_list_draws) {
  std::vector<int> images;  // the page's cache, one entry per row
  std::vector<intptr_t> released;
  int drawn = 0;
  // Empties the list before the handlers below exist, so the removal of the two default items does
  // not reach a cache that has no entries for them.
  list.Items().Clear();
  dialog.HandleNotify(360, LVN_INSERTITEM, [&](NMHDR& header) -> LRESULT {
    const auto& note = reinterpret_cast<NMLISTVIEW&>(header);
    // Inserting at the row's own index keeps the cache parallel to the list; -1 marks a row whose
    // image has not been made yet.
    images.insert(images.begin() + note.iItem, -1);
    return 0;
  });
  dialog.HandleNotify(360, LVN_DELETEITEM, [&](NMHDR& header) -> LRESULT {
    const auto& note = reinterpret_cast<NMLISTVIEW&>(header);
    // The notification carries the value stored with the item, which lets the owner release what
    // belongs to it.
    released.push_back(note.lParam);
    images.erase(images.begin() + note.iItem);
    return 0;
  });
  dialog.HandleNotify(360, LVN_GETDISPINFO, [&](NMHDR& header) -> LRESULT {
    auto& info = reinterpret_cast<NMLVDISPINFO&>(header);
    EXPECT_EQ(info.item.mask, LVIF_IMAGE);
    int& image = images[static_cast<size_t>(info.item.iItem)];
    // Numbers are given out in the order rows are first asked for, so the counter also tells how
    // many different rows were drawn.
    if (image == -1) image = drawn++;
    info.item.iImage = image;
    return 0;
  });
  for (int i = 0; i < 12; ++i) {
    ui::ListItem& item = list.Items().Add(0, {}, "item" + std::to_string(i));
    item.SetImageCallback(true);
    item.SetData(100 + i);
  }
  ASSERT_EQ(images.size(), 12u);
  const int inView = list.VisibleRows();
  ASSERT_GT(inView, 0);
  // The scroll by 6 further down relies on this: with at most six rows in view, the first page
  // ends by row 5 and the second ends by row 11, so the two share no row.
  ASSERT_LE(inView, 6);

  // Producing the window's text draws the list, and drawing is what asks for the images. Row 11 is
  // out of view and so has none.
  const std::string text = ui::WindowText(dialog);
  EXPECT_EQ(drawn, inView);
  EXPECT_NE(text.find("\"item0\" image=0"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"item11\" image="), std::string::npos) << text;
  ui::WindowText(dialog);
  EXPECT_EQ(drawn, inView);  // the page draws each entry once

  ASSERT_TRUE(list.UserScroll(6));
  ui::WindowText(dialog);
  // The second page consists of rows not seen before, so the count grows by one full page.
  EXPECT_EQ(drawn, 2 * inView);

  list.Items().Remove(1);
  // The first item is gone and its stored value, 100, comes back once, although that row was
  // scrolled out of view.
  EXPECT_EQ(released, (std::vector<intptr_t>{100}));
}

}  // namespace
