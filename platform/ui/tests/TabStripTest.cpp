/*
 * Checks which tab of a strip is selected as tabs are added, removed and clicked, when the events
 * are raised, and how much room is left for the content; a tabbed dialog is checked beside it. The
 * fixture notes the key of the selected tab at each click, so the vector shows both the number of
 * events and that the selection had changed by then. The strip starts empty and each test adds the
 * tabs it needs. Sizes of controls are in twips, while ItemRect answers in pixels.
 */
#include "ui/TabStrip.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/SSTab.h"
#include "win/Screen.h"
#include "win/WindowMessages.h"

using namespace ui;

namespace {

class TabStripTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    // The handler reads the selected tab without a null check, so it relies on a click being
    // raised only while a tab is selected.
    strip.OnClick = [this] { clicks.push_back(strip.SelectedItem()->Key()); };
  }
  Form form{"frmTabs"};
  TabStrip strip{form, "tabStrip"};
  // Three pages, numbered from 0 to 2.
  SSTab dialog{form, "sstDialog", 3};
  Label onSecond{dialog, "lblSecond"};
  std::vector<std::string> clicks;
};

TEST_F(TabStripTest, the_first_tab_is_selected_without_a_click) {
  EXPECT_EQ(strip.SelectedItem(), nullptr);
  strip.TabList().Add(0, "General", "General");
  // Index 0 appends and 1 is the first position, so this tab goes in front of "General". The
  // selection stays with the tab and not with the position.
  strip.TabList().Add(1, "First", "First");
  EXPECT_EQ(strip.SelectedItem()->Key(), "General");
  EXPECT_EQ(strip.TabList().Item(1).Key(), "First");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TabStripTest, selecting_by_code_raises_click_also_for_the_selected_tab) {
  strip.TabList().Add(0, "a", "A");
  strip.TabList().Add(0, "b", "B");
  strip.SelectKey("b");
  strip.SelectKey("b");
  // Positions count from 1, so this selects "a".
  strip.SelectIndex(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b", "a"}));
}

TEST_F(TabStripTest, selecting_a_missing_key_fails_and_keeps_the_selection) {
  strip.TabList().Add(0, "a", "A");
  try {
    strip.SelectKey("missing");
    // Reached only when no error was thrown. The catch is there to compare the error number, which
    // EXPECT_THROW cannot do.
    FAIL();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), UiErrorHResult(UiError::ElementNotFound));
  }
  EXPECT_EQ(strip.SelectedItem()->Key(), "a");
  // Keys are compared without regard to case, so "A" collides with the existing "a".
  EXPECT_THROW(strip.TabList().Add(0, "A", "Again"), com::ComError);
}

TEST_F(TabStripTest, before_click_can_refuse_a_users_click) {
  strip.TabList().Add(0, "a", "A");
  Tab& b = strip.TabList().Add(0, "b", "B");
  // A nonzero cancel refuses the change. UserClickTab still returns true, since the click itself
  // was delivered.
  strip.OnBeforeClick = [](int16_t& cancel) { cancel = 1; };
  EXPECT_TRUE(strip.UserClickTab(b));
  EXPECT_EQ(strip.SelectedItem()->Key(), "a");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TabStripTest, removing_the_selected_tab_selects_a_neighbour) {
  strip.TabList().Add(0, "a", "A");
  strip.TabList().Add(0, "b", "B");
  strip.SelectKey("b");
  // The removed tab was the last one, so the selection falls back to the tab before it. An emptied
  // strip has no selection at all.
  strip.TabList().Remove("b");
  EXPECT_EQ(strip.SelectedItem()->Key(), "a");
  strip.TabList().Clear();
  EXPECT_EQ(strip.SelectedItem(), nullptr);
}

TEST_F(TabStripTest, the_client_area_is_inside_the_tab_row) {
  // The tab row takes its height from the top only, while the border is taken off on all four
  // sides, hence twice in width and height.
  strip.Move(100, 200, 3000, 2000);
  EXPECT_EQ(strip.ClientLeft(), 100 + TabStrip::kBorder);
  EXPECT_EQ(strip.ClientTop(), 200 + TabStrip::kTabRowHeight + TabStrip::kBorder);
  EXPECT_EQ(strip.ClientWidth(), 3000 - 2 * TabStrip::kBorder);
  EXPECT_EQ(strip.ClientHeight(), 2000 - TabStrip::kTabRowHeight - 2 * TabStrip::kBorder);
}

TEST_F(TabStripTest, a_tabbed_dialog_shows_the_current_tabs_controls) {
  std::vector<int16_t> previous;
  dialog.OnTabClick = [&](int16_t tab) { previous.push_back(tab); };
  // The dialog starts on page 0, so a control placed on page 1 is hidden at once.
  dialog.PlaceOnTab(onSecond, 1);
  EXPECT_FALSE(onSecond.IsShown());
  dialog.SetTab(1);
  // Unlike the strip, the tabbed dialog raises nothing when the current page is set again. The one
  // event recorded carries 0, the page that was left, and the refused click on the disabled page
  // adds none.
  dialog.SetTab(1);
  EXPECT_TRUE(onSecond.IsShown());
  dialog.SetTabEnabled(2, false);
  EXPECT_FALSE(dialog.UserClickTab(2));
  EXPECT_EQ(previous, std::vector<int16_t>{0});
  EXPECT_THROW(dialog.SetTab(3), com::ComError);
}

TEST_F(TabStripTest, vertical_tabs_stand_in_a_column_left_of_the_display_area) {
  TabStrip& tabs = strip;
  tabs.Move(0, 0, 3000, 2000);
  tabs.SetWindowStyle(win::WS_CHILD | win::WS_VISIBLE | win::TCS_VERTICAL | win::TCS_MULTILINE);
  tabs.SetPadding(0, 6);
  tabs.SetMinTabWidth(26);
  // In a vertical strip the item height of 24 becomes the width of the column, and the tab's
  // length runs downwards. The length of 6 is below the minimum of 26, so the tabs cover 0 to 26
  // and 26 to 52.
  tabs.SetItemSize(6, 24);
  Tab& effects = tabs.TabList().Add(0, {}, "", "6");
  Tab& layer = tabs.TabList().Add(0, {}, "", "2");
  ASSERT_TRUE(tabs.Vertical());

  const win::RECT first = tabs.ItemRect(effects);
  const win::RECT second = tabs.ItemRect(layer);
  EXPECT_EQ((std::vector<win::LONG>{first.left, first.top, first.right, first.bottom}),
            (std::vector<win::LONG>{0, 0, 24, 26}));
  EXPECT_EQ((std::vector<win::LONG>{second.left, second.top, second.right, second.bottom}),
            (std::vector<win::LONG>{0, 26, 24, 52}));
  // The item height is in pixels and the client area in twips, so the column has to be converted
  // before the two are compared.
  const int32_t column = 24 * win::TwipsPerPixelX();
  EXPECT_EQ(tabs.ClientLeft(), column + TabStrip::kBorder);
  EXPECT_EQ(tabs.ClientTop(), TabStrip::kBorder);
  EXPECT_EQ(tabs.ClientWidth(), 3000 - column - 2 * TabStrip::kBorder);
  EXPECT_EQ(tabs.ClientHeight(), 2000 - 2 * TabStrip::kBorder);

  // A horizontal strip lays its tabs along the top, each as long as its caption needs.
  tabs.SetWindowStyle(win::WS_CHILD | win::WS_VISIBLE);
  tabs.SetItemSize(0, 0);
  effects.SetCaption("Effects");
  const win::RECT across = tabs.ItemRect(effects);
  EXPECT_EQ(across.top, 0);
  EXPECT_EQ(across.bottom, 24);
  // The minimum width of 26 is not reset, yet "Effects" needs more, so the tab grows past it and
  // the next tab starts at its right edge.
  EXPECT_GT(across.right, 26);
  EXPECT_EQ(tabs.ItemRect(layer).left, across.right);
  EXPECT_EQ(tabs.ClientTop(), TabStrip::kTabRowHeight + TabStrip::kBorder);
}

}  // namespace
