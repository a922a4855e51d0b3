// Rendula's attach and detach, and the resources it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RendulaApp.h"
#include "rendula/RendulaResources.h"
#include "ui/ModuleState.h"
#include "win/ImageList.h"
#include "win/Resources.h"
#include "win/testing/ScopedServices.h"

namespace {

using namespace representation;

// Attaches Rendula around each test and checks both that cycle and the resources held while it is
// attached. SetUp attaches and TearDown detaches, so a test that detaches for itself attaches
// again before it ends. The resource tests look their item up through Resources() and stop on a
// null result before reading any of its fields. The last two tests read the same four bitmaps, one
// for size and one for the pixels of every 16-wide picture.
class RendulaStartup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AttachRendula()); }
  void TearDown() override { DetachRendula(); }

  // Asked of the application at each call rather than kept, so it is still right after a test has
  // detached and attached again.
  win::HMODULE Resources() const { return RendulaApp().ResourceInstance(); }

  win::testing::ScopedServices services_;
};

TEST_F(RendulaStartup, detach_and_attach_make_a_new_tab_image_list) {
  // The handle is copied so that the old list can still be asked about after the detach.
  const win::HIMAGELIST first = RendulaApp().TabImages();
  EXPECT_EQ(win::ImageList_GetImageCount(first), 8);
  int cx = 0, cy = 0;
  ASSERT_TRUE(win::ImageList_GetIconSize(first, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);

  DetachRendula();
  EXPECT_EQ(RendulaApp().TabImages(), 0u);
  // A count of -1 for the old handle shows that the list itself was destroyed; the zero from
  // TabImages() alone would only show that the application had forgotten it.
  EXPECT_EQ(win::ImageList_GetImageCount(first), -1);
  ASSERT_TRUE(AttachRendula());
  EXPECT_NE(RendulaApp().TabImages(), 0u);
  EXPECT_EQ(win::ImageList_GetImageCount(RendulaApp().TabImages()), 8);
}

TEST_F(RendulaStartup, the_libraries_resources_join_the_hosts_search_until_detach) {
  // Two steps: find the module whose strings hold 7100, then load the text from that module.
  EXPECT_EQ(win::LoadString(ui::FindStringResource(7100), 7100), "Modify representation");
  DetachRendula();
  EXPECT_EQ(ui::FindStringResource(7100), nullptr);
  ASSERT_TRUE(AttachRendula());
  EXPECT_EQ(ui::FindStringResource(40033), Resources());
}

TEST_F(RendulaStartup, the_rule_toolbar_holds_its_buttons_in_order) {
  const win::ToolbarResource* toolbar = win::FindToolbar(Resources(), kRuleToolbar);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->buttonWidth, 16);
  EXPECT_EQ(toolbar->buttonHeight, 15);
  // Eleven entries, eight of them commands. The zeros divide the groups and name no command, which
  // is why the tooltip loop skips them.
  EXPECT_EQ(toolbar->commands, (std::vector<win::UINT>{40012, 40013, 40011, 0, 40005, 40006, 0,
                                                       40007, 0, 40033, 40032}));
  // Every button has its tooltip.
  for (win::UINT command : toolbar->commands) {
    if (command) {
      EXPECT_FALSE(win::LoadString(Resources(), command).empty()) << command;
    }
  }
}

TEST_F(RendulaStartup, the_menus_are_one_pop_up_of_their_commands) {
  const struct {
    win::UINT menu;
    const char* name;
    std::vector<std::pair<win::UINT, std::string>> items;
  } menus[] = {
      {kPlacementMenu, "Placement menu", {{40002, "Change placement..."}}},
      {kEffectMenu, "Effect menu", {{40009, "Change effect..."}, {40008, "Remove effect"}}},
      {kFillMenu, "Fill menu", {{40000, "Solid color"}, {40001, "Hatch"}, {40003, "Gradient"}}},
  };
  for (const auto& expected : menus) {
    const win::MenuResource* menu = win::FindMenu(Resources(), expected.menu);
    ASSERT_NE(menu, nullptr) << expected.menu;
    // The single top item carries the menu's name and the commands are its children. The assertion
    // also guards the items[0] reads that follow.
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].text, expected.name);
    // Gathered into pairs so that one comparison covers ids, texts, order and number.
    std::vector<std::pair<win::UINT, std::string>> items;
    for (const win::MenuItem& item : menu->items[0].items) items.emplace_back(item.id, item.text);
    EXPECT_EQ(items, expected.items);
  }
}

TEST_F(RendulaStartup, the_choosers_are_a_tree_with_ok_and_cancel) {
  const struct {
    win::UINT dialog;
    const char* caption;
    win::LONG cx, cy;
    int tree;
  } choosers[] = {
      {kEffectChooserDialog, "Geometric Effects", 143, 215, kEffectTree},
      {kPlacementChooserDialog, "Marker Placements", 168, 214, kPlacementTree},
  };
  for (const auto& expected : choosers) {
    const win::DialogTemplate* dialog = win::FindDialog(Resources(), expected.dialog);
    ASSERT_NE(dialog, nullptr) << expected.dialog;
    EXPECT_EQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->cx, expected.cx);
    EXPECT_EQ(dialog->cy, expected.cy);
    // The order is the tree, the button with id 1, then Cancel. Fewer than three items must stop
    // the test here, before they are indexed.
    ASSERT_EQ(dialog->items.size(), 3u);
    EXPECT_EQ(dialog->items[0].id, expected.tree);
    EXPECT_EQ(dialog->items[1].id, 1);
    EXPECT_EQ(dialog->items[2].text, "Cancel");
  }
  // The effect chooser's OK waits for a choice.
  EXPECT_NE(win::FindDialog(Resources(), kEffectChooserDialog)->items[1].style & 0x08000000u, 0u);
}

TEST_F(RendulaStartup, the_bitmaps_hold_their_images) {
  const struct {
    win::UINT bitmap;
    win::LONG width, height;
  } bitmaps[] = {{7000, 7 * 16, 16}, {7001, 8 * 16, 16}, {7002, 6 * 16, 16}, {7008, 8 * 16, 15}};
  for (const auto& expected : bitmaps) {
    const win::BitmapResource* bitmap = win::FindBitmap(Resources(), expected.bitmap);
    ASSERT_NE(bitmap, nullptr) << expected.bitmap;
    EXPECT_EQ(bitmap->width, expected.width);
    EXPECT_EQ(bitmap->height, expected.height);
  }
}

TEST_F(RendulaStartup, the_pictures_are_drawn_each_its_own) {
  const struct {
    win::UINT bitmap;
    uint32_t transparent;
  } strips[] = {{7000, 0xFF00FF}, {7001, 0xFFFFFF}, {7002, 0xFFFFFF}, {7008, 0xFFFFFF}};
  for (const auto& strip : strips) {
    const win::BitmapResource* bitmap = win::FindBitmap(Resources(), strip.bitmap);
    ASSERT_NE(bitmap, nullptr) << strip.bitmap;
    // One list per 16-wide cell: 7000 is 112 wide and gives 7 pictures.
    std::vector<std::vector<uint32_t>> pictures(static_cast<size_t>(bitmap->width / 16));
    // Going row by row keeps each picture in row order. In 7000, x = 17, y = 2 is bitmap pixel 2 *
    // 112 + 17 = 241 and becomes element 2 * 16 + 1 = 33 of picture 1.
    for (win::LONG y = 0; y < bitmap->height; ++y)
      for (win::LONG x = 0; x < bitmap->width; ++x)
        pictures[static_cast<size_t>(x / 16)].push_back(
            bitmap->pixels[static_cast<size_t>(y * bitmap->width + x)]);
    for (size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_NE(std::count(pictures[i].begin(), pictures[i].end(), strip.transparent),
                static_cast<std::ptrdiff_t>(pictures[i].size()))
          << strip.bitmap << " picture " << i << " is blank";
      // A drawing leaves the ground showing inside its cell; a plain block covers it.
      size_t ground = 0;
      for (size_t pixel = 0; pixel < pictures[i].size(); ++pixel) {
        const auto x = static_cast<win::LONG>(pixel % 16), y = static_cast<win::LONG>(pixel / 16);
        // The outermost pixels do not count, so a block with only a bare border still fails. In
        // 7008, 15 high, the rows looked at are 1 to 13.
        if (x > 0 && x < 15 && y > 0 && y + 1 < bitmap->height &&
            pictures[i][pixel] == strip.transparent)
          ++ground;
      }
      EXPECT_GT(ground, 0u) << strip.bitmap << " picture " << i << " is a plain block";
      // Comparing only with earlier pictures meets each pair once.
      for (size_t j = 0; j < i; ++j)
        EXPECT_NE(pictures[i], pictures[j]) << strip.bitmap << " pictures " << j << ", " << i;
    }
  }
}

}  // namespace
