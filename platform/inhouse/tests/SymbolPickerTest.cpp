/*
 * Checks the symbol picker as a child window of a page, and the button wrappers beside it. Values
 * set by code change the picker's selection silently, while a user's choice also sends the parent
 * a message. The page's message handler collects these messages so that their order can be
 * compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "morrow/Buttons.h"
#include "morrow/SymbolPickerDlg.h"
#include "morrow/UIInit.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/GlyphPicker.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

TEST(SymbolPickerTest, a_plugin_child_tells_its_parent_of_chosen_characters_and_fonts) {
  ui::testing::ScopedToolkit toolkit;
  ui::Form page("CharacterMarkerPage");
  std::vector<win::UINT> heard;
  // The handler only listens: it notes the two picker messages and returns no result of its own.
  page.OnMessage = [&](win::UINT message, win::WPARAM, win::LPARAM) -> std::optional<win::LRESULT> {
    if (message == kSymbolPickerCharChosen || message == kSymbolPickerFontChosen)
      heard.push_back(message);
    return std::nullopt;
  };
  QwSymbolPickerDlg picker;
  // No window with this handle was made here, so creation fails, yet the same picker can still be
  // created under a real parent. Once it has a window, a further call is refused.
  EXPECT_FALSE(picker.CreateAsPlugin(0x7FFF, {0, 0, 10, 10}, 0, 0));
  ASSERT_TRUE(picker.CreateAsPlugin(page.hWnd(), {10, 20, 210, 170}, 0x46030400, 0x10000));
  EXPECT_FALSE(picker.CreateAsPlugin(page.hWnd(), {10, 20, 210, 170}, 0x46030400, 0x10000));
  EXPECT_EQ(ui::GetParent(picker.Window()), page.hWnd());
  EXPECT_EQ(static_cast<win::DWORD>(ui::GetWindowLong(picker.Window(), win::GWL_EXSTYLE)),
            0x10000u);

  picker.SetSelectedFontName("Wingdings");
  picker.SetSelectedChar(65);
  EXPECT_EQ(picker.GetSelectedChar(), 65);
  // Had the setters notified the parent, a page that fills in the picker would hear its own
  // changes as user choices.
  EXPECT_TRUE(heard.empty());
  picker.UserChooseChar(66);
  picker.UserChooseFont("Symbol");
  EXPECT_EQ(heard, (std::vector<win::UINT>{kSymbolPickerCharChosen, kSymbolPickerFontChosen}));
  EXPECT_EQ(picker.GetSelectedChar(), 66);
  EXPECT_EQ(picker.GetSelectedFontName(), "Symbol");

  // The window shows the selection, and a person's pick there reaches the parent too.
  auto* window = dynamic_cast<ui::GlyphPicker*>(ui::ControlFromHandle(picker.Window()));
  // The cast gives null if the handle belongs to another kind of control, and the lines below
  // dereference it.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SelectedChar(), 66);
  EXPECT_EQ(window->FontName(), "Symbol");
  page.Show();
  // Drops the two earlier messages so that the comparison sees only the pick made in the window
  // itself.
  heard.clear();
  ASSERT_TRUE(window->UserChooseChar(67));
  EXPECT_EQ(heard, std::vector<win::UINT>{kSymbolPickerCharChosen});
  EXPECT_EQ(picker.GetSelectedChar(), 67);
}

TEST(SymbolPickerTest, image_and_drop_buttons_keep_their_button_and_kind) {
  ui::testing::ScopedToolkit toolkit;
  QwUIInit();
  EXPECT_TRUE(IsUIInitialized());
  ui::Form editor("Editor");
  ui::CommandButton zoomIn(editor, "cmdZoomIn");
  QwImageButton image;
  image.Attach(zoomIn);
  image.SetButtonType(29);
  EXPECT_EQ(image.Button(), &zoomIn);
  EXPECT_EQ(image.ButtonType(), 29);
  CDropButton drop;
  // The drop button is attached to the command button that the image button already holds; both
  // wrappers refer to it by address.
  drop.Attach(zoomIn);
  EXPECT_EQ(drop.Button(), &zoomIn);
}

}  // namespace
}  // namespace morrow
