/*
 * Drives the grid the way a program and a user would and checks what each leaves behind: cell
 * contents, geometry, scrolling, sort order and the change record. The fixture shows a form, sizes
 * the grid to 5 rows by 3 columns and then logs the enter, leave and scroll events in one list, so
 * tests can check their order as well as their number. Row 0 and column 0 start as the fixed ones,
 * with the current cell at (1, 1), and many expected numbers follow from that. Setters stand for
 * program code, while the calls beginning with User stand for mouse and keyboard input.
 */
#include "ui/HFlexGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/Form.h"

using namespace ui;

namespace {

class HFlexGridTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    // The counts are set before the handlers are attached, so nothing raised by this sizing can
    // end up in the event log.
    grid.SetRows(5);
    grid.SetCols(3);
    grid.OnEnterCell = [this] { events.push_back("Enter"); };
    grid.OnLeaveCell = [this] { events.push_back("Leave"); };
    grid.OnScroll = [this] { events.push_back("Scroll"); };
  }
  // Gives 0 when the call succeeds, so a comparison with an error number also fails if nothing was
  // thrown. An exception of another type passes through and fails the test by itself.
  int32_t ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Number();
    }
    return 0;
  }
  // The form comes before the grid because the grid is constructed on it; members are destroyed in
  // reverse order, so the grid also goes first.
  Form form{"frmGrid"};
  HFlexGrid grid{form, "grdGrid"};
  std::vector<std::string> events;
};

TEST_F(HFlexGridTest, counts_above_16_bits_fail_instead_of_wrapping) {
  // 32768 is one more than a signed 16-bit number holds and would wrap to -32768; 40000 would
  // become -25536. The count of 5 checked below shows that a refused call leaves the grid as it
  // was.
  EXPECT_EQ(ErrorOf([&] { grid.SetRows(32768); }), UiErrorHResult(UiError::Overflow));
  EXPECT_EQ(ErrorOf([&] { grid.SetCols(40000); }), UiErrorHResult(UiError::Overflow));
  EXPECT_EQ(grid.Rows(), 5);
  // Five rows have the indexes 0 to 4, so 5 is the first one refused.
  EXPECT_EQ(ErrorOf([&] { grid.SetRow(5); }), UiErrorHResult(UiError::InvalidRowValue));
  EXPECT_EQ(ErrorOf([&] { grid.SetCol(-1); }), UiErrorHResult(UiError::InvalidColValue));
  EXPECT_EQ(ErrorOf([&] { grid.TextMatrix(9, 0); }), UiErrorHResult(UiError::InvalidRowValue));
}

TEST_F(HFlexGridTest, growing_keeps_cells_and_shrinking_drops_the_tail) {
  grid.SetTextMatrix(4, 2, "last");
  grid.SetTextMatrix(1, 1, "kept");
  grid.SetRows(10);
  EXPECT_EQ(grid.TextMatrix(4, 2), "last");
  // Only rows 0 to 2 survive this call. Growing back to 5 creates row 4 afresh, so its old text
  // must not reappear, while row 1 was never cut off.
  grid.SetRows(3);
  grid.SetRows(5);
  EXPECT_EQ(grid.TextMatrix(4, 2), "");
  EXPECT_EQ(grid.TextMatrix(1, 1), "kept");
}

TEST_F(HFlexGridTest, clear_drops_text_and_format_but_keeps_counts) {
  // The text and the cell format calls act on the current cell, so the row and column have to be
  // set first.
  grid.SetRow(2);
  grid.SetCol(1);
  grid.SetText("x");
  grid.SetCellFontBold(true);
  grid.SetCellAlignment(flexAlignRightCenter);
  grid.Clear();
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(grid.Text(), "");
  EXPECT_FALSE(grid.CellFontBold());
  EXPECT_EQ(grid.CellAlignment(), flexAlignGeneral);
}

TEST_F(HFlexGridTest, a_cell_change_by_code_raises_leave_and_enter) {
  grid.SetRow(1);
  grid.SetRow(3);
  grid.SetCol(2);
  // Three calls give two pairs of events: row 1 is already current, so the first call changes
  // nothing. The selection end follows the current cell, which is why it reads (3, 2) afterwards.
  EXPECT_EQ(events, (std::vector<std::string>{"Leave", "Enter", "Leave", "Enter"}));
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 2);
}

TEST_F(HFlexGridTest, scrolling_moves_the_cell_geometry) {
  grid.SetRows(30);
  // The columns now take 500 + 960 + 960 = 2420 of the 3000 available, so no horizontal bar is
  // needed. The rows take 300 + 29 * 240 = 7260 against a height of 1500, which calls for the
  // vertical one.
  grid.SetColWidth(0, 500);
  grid.SetRowHeight(0, 300);
  grid.Move(0, 0, 3000, 1500);
  EXPECT_TRUE(grid.VerticalScrollBar());
  EXPECT_FALSE(grid.HorizontalScrollBar());
  grid.SetRow(10);
  grid.SetCol(2);
  // Columns 0 and 1 lie to the left of the cell, at 500 and the default 960. Above it are the
  // fixed row of 300 and rows 1 to 9 at the default 240.
  EXPECT_EQ(grid.CellLeft(), 500 + 960);
  EXPECT_EQ(grid.CellTop(), 300 + 9 * 240);
  events.clear();
  grid.SetTopRow(8);
  // With row 8 on top, just rows 8 and 9 remain between the fixed row and row 10: 300 + 480 = 780.
  EXPECT_EQ(grid.CellTop(), 300 + 2 * 240);
  // Setting the top row it already has raises no second event.
  grid.SetTopRow(8);
  EXPECT_EQ(events, std::vector<std::string>{"Scroll"});
  // A column of -1 stands for all columns: three of 2000 make 6000, twice the width of the grid.
  grid.SetColWidth(-1, 2000);
  EXPECT_TRUE(grid.HorizontalScrollBar());
}

TEST_F(HFlexGridTest, keys_keep_the_current_cell_in_view) {
  grid.SetRows(10);
  grid.Move(0, 0, 4000, 4 * 240);  // the fixed row and three more
  // Rows 1 to 3 are in view at first. Going down to 5 scrolls twice, at rows 4 and 5, and leaves
  // rows 3 to 5 in view, so the cell lies below the fixed row and two others.
  for (int i = 0; i < 4; ++i) grid.UserPressKey(vbKeyDown);
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_EQ(grid.CellTop(), 3 * 240);
  // Rows 4 and 3 are still in view on the way up; rows 2 and 1 each cost one scroll. With the two
  // from going down, that makes the four counted below.
  for (int i = 0; i < 4; ++i) grid.UserPressKey(vbKeyUp);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Scroll"), 4);
}

// A grid at the top used to keep row 1 on top after its fixed row went, hiding row 0.
TEST_F(HFlexGridTest, a_grid_at_the_top_stays_there_when_fixed_rows_change) {
  grid.SetRows(10);
  ASSERT_EQ(grid.TopRow(), 1);
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.TopRow(), 0);
  // The top row moves along with the count of fixed rows, from 0 to 2, as long as the grid has not
  // been scrolled away from its first movable row.
  grid.SetFixedRows(2);
  EXPECT_EQ(grid.TopRow(), 2);
  grid.SetTopRow(5);
  grid.SetFixedRows(1);
  EXPECT_EQ(grid.TopRow(), 5);  // a scrolled grid keeps its place
}

TEST_F(HFlexGridTest, sort_moves_whole_rows_by_the_selected_columns) {
  const char* values[][2] = {{"b", "10"}, {"a", "9"}, {"C", "100"}, {"a", "1"}};
  for (int r = 0; r < 4; ++r) {
    // Row 0 is fixed, so the data starts at row 1 and the sort must leave the header row out.
    grid.SetTextMatrix(r + 1, 1, values[r][0]);
    grid.SetTextMatrix(r + 1, 2, values[r][1]);
  }
  // The last member is the text expected in column 2 after the sort, from row 1 down.
  struct Case {
    int32_t col;
    int32_t colSel;
    int16_t how;
    std::vector<std::string> column2;
  };
  // Generic order treats these texts as numbers, so 9 comes before 10, while string order puts
  // "100" before "9". The last case compares column 1 first and column 2 for ties, which puts
  // ("a", "1") ahead of ("a", "9"). Each case sorts the rows as the one before left them.
  for (const Case& c : {Case{2, 2, flexSortGenericAscending, {"1", "9", "10", "100"}},
                        Case{2, 2, flexSortStringAscending, {"1", "10", "100", "9"}},
                        Case{2, 2, flexSortNumericDescending, {"100", "10", "9", "1"}},
                        Case{1, 2, flexSortGenericAscending, {"1", "9", "10", "100"}}}) {
    grid.SetCol(c.col);
    // Must follow the call that sets the column, because that one draws the selection back to a
    // single column.
    grid.SetColSel(c.colSel);
    grid.Sort(c.how);
    std::vector<std::string> column2;
    for (int r = 1; r < 5; ++r) column2.push_back(grid.TextMatrix(r, 2));
    EXPECT_EQ(column2, c.column2) << c.how;
  }
  // "C" sorts after "b", so case is ignored; by character code it would come before "a". It also
  // still stands beside its own "100", so the row moved as a whole.
  EXPECT_EQ(grid.TextMatrix(4, 1), "C");
}

TEST_F(HFlexGridTest, fixed_cells_are_not_made_current_by_a_click) {
  // A click on the fixed row is accepted and reported by the mouse position, yet the current row
  // stays at 1.
  EXPECT_TRUE(grid.UserClickCell(0, 2));
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_TRUE(grid.UserClickCell(3, 2));
  EXPECT_EQ(grid.Row(), 3);
  grid.UserPressKey(vbKeyDown);
  EXPECT_EQ(grid.Row(), 4);
}

}  // namespace

namespace {

TEST_F(HFlexGridTest, the_changes_list_changed_cells_once_or_all_after_a_reshaping) {
  // Taking the changes empties the record, so what the fixture did to the grid does not show up in
  // the checks below.
  grid.TakeChanges();
  grid.SetTextMatrix(2, 1, "x");
  grid.SetTextMatrix(2, 1, "y");
  // The current column is still 1, so the bold format lands on cell (3, 1). Moving the current
  // cell adds no entry of its own.
  grid.SetRow(3);
  grid.SetCellFontBold(true);
  HFlexGrid::Changes changes = grid.TakeChanges();
  EXPECT_EQ(changes.cells, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {3, 1}}));
  EXPECT_FALSE(changes.all);
  EXPECT_FALSE(changes.layout);
  EXPECT_TRUE(grid.FormatAt(3, 1).bold);
  grid.SetColWidth(1, 500);
  EXPECT_TRUE(grid.TakeChanges().layout);
  grid.SetTextMatrix(1, 1, "z");
  // A sort may move any row, so the single entry for (1, 1) gives way to the flag that covers the
  // whole grid, and the cell list comes back empty.
  grid.Sort(flexSortGenericAscending);
  changes = grid.TakeChanges();
  EXPECT_TRUE(changes.all);
  EXPECT_TRUE(changes.cells.empty());
  // Once the reshaping has been taken, single cells are listed again.
  grid.SetTextMatrix(1, 1, "w");
  EXPECT_EQ(grid.TakeChanges().cells.size(), 1u);
}

}  // namespace
