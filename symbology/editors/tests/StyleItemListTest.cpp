// The selector's style item list: the fill with its message pump and refusal, the thumbnails
// drawn once on request, the rename through the gallery with its rollback.
#include <gtest/gtest.h>

#include "SelectorTestStyles.h"
#include "TestModuleApp.h"
#include "com/FailureInjection.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/StyleItemList.h"
#include "ui/Dialog.h"
#include "ui/ModuleState.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

namespace st = symbology::testing;

constexpr int kStyleItemListId = 2649;
// The host's handler for this message runs while a fill pumps the queue, which lets a test act in
// the middle of the fill.
constexpr win::UINT kStyleItemListNested = win::WM_USER + 1;

// Holds a real dialog with the list attached and a style file of three lines and one marker.
// Members are built in declaration order: the module is prepared first, the module state is
// entered before `host_` reads its resources, and `list_` comes last so that it is destroyed
// before the dialog it is attached to.
class StyleItemListFixture : public ::testing::Test {
 protected:
  StyleItemListFixture() {
    for (const char* name : {"Red Line", "Blue Line", "Green Line"})
      styles_.AddItem("Lines.style", st::SelectorTestLine(0x0000FF, 1).Get(), name, "Roads");
    // The marker shares file and category with the lines, so a fill that ignored the class would
    // list "Dot" as well.
    styles_.AddItem("Lines.style", st::SelectorTestMarker(8, 0).Get(), "Dot", "Roads");
    list_.Attach(host_, kStyleItemListId);
    host_.Show();
  }
  // An injected failure that a test did not use up must not reach the next test.
  ~StyleItemListFixture() override { com::testing::ClearFailures(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& item : list_.List().Items()) names.push_back(item->Text());
    return names;
  }

  // The comma expression runs the preparation as the first member's initialiser, ahead of the
  // members below that depend on it.
  bool prepared_ = (st::PrepareEditorsTestModule(), true);
  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  st::SelectorStyles styles_;
  ui::Dialog host_{ui::CurrentModuleState().resources, 2069, "StyleItemListHost"};
  CStyleItemList list_;
};

// An empty category means no filter. A category without items, or an unknown class, gives an empty
// list and still counts as success; each fill also drops the items of the one before.
TEST_F(StyleItemListFixture, fill_lists_the_class_items_of_the_category) {
  EXPECT_TRUE(list_.Fill("Line Symbols", ""));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Red Line", "Blue Line", "Green Line"}));
  EXPECT_TRUE(list_.Fill("Line Symbols", "Parks"));
  EXPECT_TRUE(Names().empty());
  EXPECT_TRUE(list_.Fill("No Such Class", ""));
  EXPECT_TRUE(Names().empty());
}

TEST_F(StyleItemListFixture, a_fill_pumps_messages_and_refuses_a_second_fill_while_it_runs) {
  std::vector<bool> nested;
  host_.HandleMessageOf(kStyleItemListNested, [&](win::WPARAM, win::LPARAM) {
    nested.push_back(list_.Fill("Line Symbols", "Roads"));
    return win::LRESULT{0};
  });
  // Posted, not sent: the message waits in the queue until the fill pumps it, so the nested call
  // happens while the outer fill is running.
  ui::PostMessage(host_.hWnd(), kStyleItemListNested);
  EXPECT_TRUE(list_.Fill("Line Symbols", ""));
  // Exactly one false entry means that the handler ran once and was refused; the outer fill still
  // ends with its three items.
  EXPECT_EQ(nested, std::vector<bool>{false});
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(StyleItemListFixture, destroying_the_list_window_stops_a_fill_at_its_next_item) {
  host_.HandleMessageOf(kStyleItemListNested, [&](win::WPARAM, win::LPARAM) {
    // Sent, so the window is destroyed before the handler returns to the fill, which then has to
    // notice it and clear its running state.
    ui::SendMessage(list_.List().hWnd(), win::WM_DESTROY);
    return win::LRESULT{0};
  });
  ui::PostMessage(host_.hWnd(), kStyleItemListNested);
  list_.Fill("Line Symbols", "");
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(list_.Filling());
}

TEST_F(StyleItemListFixture, thumbnails_follow_the_preview_ratio_and_are_drawn_once_on_request) {
  list_.Fill("Line Symbols", "");
  int width = 0;
  int height = 0;
  ASSERT_TRUE(win::ImageList_GetIconSize(list_.ImageList(), &width, &height));
  EXPECT_EQ(width, 94);
  EXPECT_EQ(height, 47);
  // The fill adds rows without drawing; a thumbnail is made when the list asks for an item's
  // image.
  EXPECT_EQ(win::ImageList_GetImageCount(list_.ImageList()), 0);
  auto& items = list_.List().Items();
  // Image indexes follow the order of the requests, not of the rows: row 2 gets image 0 and keeps
  // it when asked again, then row 1 gets image 1, which makes two images in all.
  EXPECT_EQ(list_.List().CallbackImage(items.Item(2)), 0);
  EXPECT_EQ(list_.List().CallbackImage(items.Item(2)), 0);
  EXPECT_EQ(list_.List().CallbackImage(items.Item(1)), 1);
  EXPECT_EQ(win::ImageList_GetImageCount(list_.ImageList()), 2);
}

TEST_F(StyleItemListFixture, a_rename_the_gallery_refuses_keeps_the_old_label_and_name) {
  list_.Fill("Line Symbols", "");
  auto& list = list_.List();
  ui::ListItem& red = list.Items().Item(1);
  list.SetSelectedItem(&red);
  // The failure applies to one call: the same rename further down succeeds without anything being
  // cleared.
  com::testing::FailCall("StyleGallery.UpdateItem", E_FAIL);
  // The edit itself is accepted even though the gallery refuses the name, so the refusal shows in
  // the label and the item name, not in this result.
  ASSERT_TRUE(list.UserEditLabel(red, "Crimson"));
  EXPECT_EQ(red.Text(), "Red Line");
  EXPECT_EQ(list_.SelectedItemName(), "Red Line");

  ASSERT_TRUE(list.UserEditLabel(red, "Crimson"));
  EXPECT_EQ(red.Text(), "Crimson");
  // Filling again reads the names anew, which shows that the rename reached the stored item and
  // not just the label.
  list_.Fill("Line Symbols", "");
  EXPECT_EQ(Names()[0], "Crimson");
}

TEST_F(StyleItemListFixture, the_selected_symbol_comes_as_a_copy) {
  list_.Fill("Line Symbols", "");
  EXPECT_FALSE(list_.SelectedSymbolClone());
  EXPECT_EQ(list_.SelectedItemName(), "");
  // Items count from 1, so item 3 is "Green Line".
  list_.List().SetSelectedItem(&list_.List().Items().Item(3));
  com::ComPtr<IUnknown> first = list_.SelectedSymbolClone();
  com::ComPtr<IUnknown> second = list_.SelectedSymbolClone();
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(com::IsSameObject(first.Get(), second.Get()));
  EXPECT_EQ(list_.SelectedItemName(), "Green Line");
}

}  // namespace
}  // namespace symbology
