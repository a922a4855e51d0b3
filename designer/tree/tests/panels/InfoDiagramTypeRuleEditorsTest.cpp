#include <gtest/gtest.h>

#include <cstdint>

#include "panels/testing/InfoDiagramTypeTest.h"
#include "ui/CommandButton.h"

namespace designer {
namespace {

using testing::InfoDiagramTypeTest;

using InfoDiagramTypeRuleEditorsTest = InfoDiagramTypeTest;

// Each cell of a rule's row: the list over it is as wide as the cell (less the 22 twips it
// starts left of it), and the "..." button at the row's right end lies past the last column.
TEST_F(InfoDiagramTypeRuleEditorsTest, the_lists_fill_their_cells_and_the_button_covers_no_cell) {
  AddRule("Pump");
  Show(feeders, "Rules");
  ui::HFlexGrid& grid = Grid();
  ASSERT_EQ(grid.Cols(), 4);
  int32_t cellsEnd = grid.Left();
  for (int32_t col = 0; col < grid.Cols(); ++col) cellsEnd += grid.ColWidth(col);
  const ui::CommandButton& button = host->m_infExtensionBtn;
  for (int32_t col = 0; col < grid.Cols(); ++col) {
    SCOPED_TRACE(col);
    ClickCell(1, col);
    // The Active column leaves the button as it was: hidden as the cell is entered.
    ASSERT_EQ(button.Visible(), col != 3);
    if (button.Visible()) {
      EXPECT_GE(button.Left(), cellsEnd);
      EXPECT_LE(button.Left() + button.Width(), grid.Left() + grid.Width());
    }
    if (col == 1 || col == 3) {
      ASSERT_TRUE(host->m_infCombo.Visible());
      EXPECT_EQ(host->m_infCombo.Left(), grid.Left() + grid.CellLeft() - 22);
      EXPECT_EQ(host->m_infCombo.Width(), grid.ColWidth(col) - 22);
    }
  }
  // A label and value grid keeps the button in the value cell, the editor left of it.
  Show(feeders, "General");
  ASSERT_EQ(grid.Cols(), 2);
  ClickCell(host->CtrlManager()->GetRow("Data Source"), 1);
  ASSERT_TRUE(button.Visible());
  EXPECT_LT(button.Left(), grid.Left() + grid.ColWidth(0) + grid.ColWidth(1));
}

}  // namespace
}  // namespace designer
