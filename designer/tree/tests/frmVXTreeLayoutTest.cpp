/*
 * Checks where the editor places its controls for a given inner size, and how dragging the
 * splitter bar changes that. The bar's left edge is a percentage of the inner width, 35 at the
 * start, and the tree ends there while the pane begins there. Most tests size the window through
 * Sized, change a control or the window, and compare the positions after the next layout. A layout
 * follows from moving the window, calling Resize, dropping the bar or clicking a tab.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer::testing {
namespace {

class frmVXTreeLayoutTest : public ProjectEditorTest {
 protected:
  // Shows the editor with an inner area of `width` by `height` above its status bar.
  frmVXTree& Sized(int32_t width, int32_t height) {
    frmVXTree& editor = Editor();
    editor.Show();
    editor.SetWindowState(0);
    const int32_t bar = editor.StatusBar1.Height();
    // Move takes outer sizes, so the frame, the difference between outer and scale size, is added
    // to the wanted inner size. The height also gets the status bar, which lies inside the scale
    // height.
    editor.Move(0, 0, width + editor.Width() - editor.ScaleWidth(),
                height + bar + editor.Height() - editor.ScaleHeight());
    EXPECT_EQ(editor.ScaleWidth(), width);
    EXPECT_EQ(editor.ScaleHeight(), height + bar);
    return editor;
  }
};

TEST_F(frmVXTreeLayoutTest, places_the_pane_for_the_size_and_the_share) {
  frmVXTree& editor = Sized(9000, 6000);
  // 35 percent of 9000 is 3150. The tree starts at the margin of 120 and ends at the bar, so it is
  // 3150 - 120 = 3030 wide; its height is 6000 less a margin at both ends, 5760.
  EXPECT_EQ(editor.picSplitter.Left(), 3150);
  EXPECT_EQ(editor.vxTreeView.Left(), 120);
  EXPECT_EQ(editor.vxTreeView.Width(), 3030);
  EXPECT_EQ(editor.vxTreeView.Height(), 5760);
  EXPECT_EQ(editor.m_infSingleImage.Left(), 3270);
  EXPECT_EQ(editor.m_infLabel.Left(), 3270 + 915 + 240);
  EXPECT_EQ(editor.m_infLabel.Top(), 518);
  EXPECT_EQ(editor.m_infLabel.Width(), 9000 - 3150 - 915 - 720);
  EXPECT_EQ(editor.m_infClose.Left(), 7905);
  EXPECT_EQ(editor.m_infClose.Top(), 5385);
  EXPECT_EQ(editor.m_infSave.Left(), 6810);
  EXPECT_EQ(editor.m_infSave.Top(), 5385);
  // The lines sit above the button row: 5385 - 120 = 5265, and the second one 15 lower. They run
  // from the left edge of Save to 9000 - 120 = 8880.
  EXPECT_EQ(editor.m_infline0.Y1(), 5265);
  EXPECT_EQ(editor.m_infline1.Y1(), 5280);
  EXPECT_EQ(editor.m_infline0.X1(), 6810);
  EXPECT_EQ(editor.m_infline0.X2(), 8880);
  for (const ui::CommandButton* button :
       {&editor.m_infAddBtn, &editor.m_infAddFlagModelBtn, &editor.m_infEditAttribute}) {
    // These three share one place, 495 above the line at 5265, and span 6810 to 8880, the width of
    // Save and Close with their gap. The Delete and Up buttons lie another 495 higher, at 4275.
    EXPECT_EQ(button->Top(), 4770);
    EXPECT_EQ(button->Width(), 2070);
  }
  EXPECT_EQ(editor.m_infDeleteBtn.Top(), 4275);
  EXPECT_EQ(editor.m_infUpBtn.Left(), 6315);
  EXPECT_EQ(editor.m_infUpBtn.Top(), 4275);
  EXPECT_EQ(editor.m_infDownBtn.Left(), 6315);
  EXPECT_EQ(editor.m_infDownBtn.Top(), 4770);
  EXPECT_EQ(editor.m_infTabStrip.Top(), 120 + 915 + 240);
  EXPECT_EQ(editor.m_infHFGrid.Left(), editor.m_infTabStrip.ClientLeft());
  EXPECT_EQ(editor.m_infListView.Height(), editor.m_infTabStrip.ClientHeight());
}

TEST_F(frmVXTreeLayoutTest, loading_binds_the_splitter_to_the_bar_along_the_tree) {
  frmVXTree& editor = Sized(9000, 6000);
  // Apart from the width, these are settings that make the picture box act as a splitter: the
  // colour of the form, a pointer of its own and no stop for the Tab key.
  EXPECT_EQ(editor.picSplitter.Width(), 60);
  EXPECT_EQ(editor.picSplitter.BackColor(), ui::vbButtonFace);
  EXPECT_EQ(editor.picSplitter.MousePointer(), ui::vbCustom);
  EXPECT_FALSE(editor.picSplitter.TabStop());
  EXPECT_EQ(editor.picSplitter.Top(), editor.vxTreeView.Top());
  EXPECT_EQ(editor.picSplitter.Height(), editor.vxTreeView.Height());
}

TEST_F(frmVXTreeLayoutTest, a_dragged_bar_stays_inside_its_limits_and_its_drop_gives_the_share) {
  frmVXTree& editor = Sized(8000, 6000);
  // The bar starts at 2800, 35 percent of 8000. Its darker colour lasts from this press until the
  // drop.
  ASSERT_TRUE(editor.picSplitter.UserMouseDown(ui::vbLeftButton, 0, 30, 200));
  EXPECT_EQ(editor.picSplitter.BackColor(), ui::vbButtonShadow);
  // Beyond the left limit: bar width + 600.
  ASSERT_TRUE(editor.UserMouseMove(ui::vbLeftButton, 0, 100, 300));
  EXPECT_EQ(editor.picSplitter.Left(), 660);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbNoDrop);
  // The window holds the mouse: a move over the tree reaches it.
  ASSERT_TRUE(editor.vxTreeView.UserMouseMove(ui::vbLeftButton, 0, 4000 - 120, 300));
  EXPECT_EQ(editor.picSplitter.Left(), 4000);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbCustom);
  // Beyond the right limit: 8000 - 2400 - 2 × 60.
  ASSERT_TRUE(editor.UserMouseMove(ui::vbLeftButton, 0, 7900, 300));
  EXPECT_EQ(editor.picSplitter.Left(), 5480);
  // Dragging moves only the bar. The share stays at 35 until the button is released.
  EXPECT_EQ(editor.SplitterPercent(), 35);

  // The share comes from where the mouse is released, 4000 of 8000, not from 5480, where the bar
  // stood last.
  ASSERT_TRUE(editor.UserMouseUp(ui::vbLeftButton, 0, 4000, 300));
  EXPECT_EQ(editor.SplitterPercent(), 50);
  EXPECT_EQ(editor.picSplitter.Left(), 4000);
  EXPECT_EQ(editor.vxTreeView.Width(), 3880);
  EXPECT_EQ(editor.picSplitter.BackColor(), ui::vbButtonFace);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);

  // A resized window keeps the share.
  editor.Move(0, 0, 10000 + editor.Width() - editor.ScaleWidth(), editor.Height());
  EXPECT_EQ(editor.picSplitter.Left(), 5000);
}

TEST_F(frmVXTreeLayoutTest, a_click_on_a_tab_lays_the_pane_out) {
  ElementType("Pump");
  frmVXTree& editor = Sized(9000, 6000);
  editor.EditElementType("Pump");
  ui::Tab& tab = editor.m_infTabStrip.TabList().Item("General");
  editor.m_infHFGrid.SetCols(2);
  // A width that the layout would not choose, so the check below can pass only if the click has
  // laid out the columns again.
  editor.m_infHFGrid.SetColWidth(0, 100);
  ASSERT_TRUE(editor.m_infTabStrip.UserClickTab(tab));
  // The share is rounded, not cut off: a grid 4002 wide would give 1600.8 and so a column of 1601.
  EXPECT_EQ(editor.m_infHFGrid.ColWidth(0),
            static_cast<int32_t>(std::nearbyint(editor.m_infHFGrid.Width() * 0.4)));
}

TEST_F(frmVXTreeLayoutTest, the_preview_frame_follows_its_picture_and_keeps_its_least_top) {
  frmVXTree& editor = Sized(9000, 6000);
  editor.m_infPreview.Move(0, 0, 2055, 2055);
  editor.m_infUpBtn.SetVisible(true);
  // The status bar is not added here, so it takes its height out of the 4000.
  editor.Move(0, 0, 9000 + editor.Width() - editor.ScaleWidth(),
              4000 + editor.Height() - editor.ScaleHeight());
  // The picture sits at 240 from the frame's top with 120 below it: 240 + 2055 + 120 = 2415. From
  // its least top of 2600 the frame reaches 5015, past the window's lower edge, rather than moving
  // up over the controls above.
  EXPECT_EQ(editor.m_infFramePreview.Height(), 2415);
  EXPECT_EQ(editor.m_infFramePreview.Width(), 2790);
  EXPECT_EQ(editor.m_infFramePreview.Top(), 2600);
  EXPECT_EQ(editor.m_infPreview.Left(), 120);
  EXPECT_EQ(editor.m_infPreview.Top(), 240);
}

TEST_F(frmVXTreeLayoutTest, grid_columns_take_their_shares_of_one_to_four_columns) {
  frmVXTree& editor = Sized(9000, 6000);
  editor.m_infHFGrid.SetCols(2);
  editor.Resize();
  const int32_t width = editor.m_infHFGrid.Width();
  EXPECT_EQ(editor.m_infHFGrid.ColWidth(0), static_cast<int32_t>(std::nearbyint(width * 0.4)));
  EXPECT_EQ(editor.m_infHFGrid.ColWidth(1), static_cast<int32_t>(std::nearbyint(width * 0.6)));
  editor.m_infHFGrid.SetCols(5);
  // Five columns are outside the one to four that have shares, so the widths set here must survive
  // the layout.
  for (int32_t col = 0; col < 5; ++col) editor.m_infHFGrid.SetColWidth(col, 700);
  editor.Resize();
  for (int32_t col = 0; col < 5; ++col) EXPECT_EQ(editor.m_infHFGrid.ColWidth(col), 700);
}

TEST_F(frmVXTreeLayoutTest, a_window_too_short_moves_only_the_tab_strip_top) {
  frmVXTree& editor = Sized(9000, 6000);
  const int32_t left = editor.m_infTabStrip.Left();
  const int32_t height = editor.m_infTabStrip.Height();
  // A picture 4000 high uses up the room as a short window would. The strip's top still follows
  // it, to 4360, but its left edge and height keep the values of the earlier layout.
  editor.m_infSingleImage.Move(editor.m_infSingleImage.Left(), 120, 915, 4000);
  editor.Resize();
  EXPECT_EQ(editor.m_infTabStrip.Top(), 120 + 4000 + 240);
  EXPECT_EQ(editor.m_infTabStrip.Left(), left);
  EXPECT_EQ(editor.m_infTabStrip.Height(), height);
}

}  // namespace
}  // namespace designer::testing
