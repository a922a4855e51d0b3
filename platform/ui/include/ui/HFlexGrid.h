// HFlexGrid: the hierarchical flex grid: a table of text cells with fixed rows and columns,
// a current cell (Row, Col) and a selection (RowSel, ColSel), per-cell bold, alignment and
// colours, column widths and row heights in twips.
//
// Rows and columns are counted in 16 bits: a count above 32767 fails with an overflow instead
// of wrapping. Setting Row or Col outside the grid fails (errors 30009, 30010). A change of
// the current cell, by the user or by code, raises LeaveCell, EnterCell and RowColChange, as
// the Windows grid control does. Layout: rows of 240 twips and columns of 960 unless set; the
// current cell's geometry and the scroll state (TopRow, LeftCol, scroll bars) follow from them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Control.h"

namespace ui {

// Cell alignment codes.
inline constexpr int16_t flexAlignLeftTop = 0;
inline constexpr int16_t flexAlignLeftCenter = 1;
inline constexpr int16_t flexAlignCenterCenter = 4;
inline constexpr int16_t flexAlignRightCenter = 7;
inline constexpr int16_t flexAlignGeneral = 9;
// Sort kinds.
inline constexpr int16_t flexSortGenericAscending = 1;
inline constexpr int16_t flexSortGenericDescending = 2;
inline constexpr int16_t flexSortNumericAscending = 3;
inline constexpr int16_t flexSortNumericDescending = 4;
inline constexpr int16_t flexSortStringNoCaseAscending = 5;
inline constexpr int16_t flexSortStringNoCaseDescending = 6;
inline constexpr int16_t flexSortStringAscending = 7;
inline constexpr int16_t flexSortStringDescending = 8;

class HFlexGrid : public Control {
 public:
  static constexpr int32_t kDefaultRowHeight = 240;
  static constexpr int32_t kDefaultColWidth = 960;
  static constexpr int32_t kMaxCount = 32767;

  HFlexGrid(Control& container, std::string name);

  std::string_view ClassName() const override { return "MSHFlexGrid"; }
  bool CanHaveFocus() const override { return true; }

  // Counts. Growing keeps the cells, shrinking drops the last rows or columns.
  int32_t Rows() const { return rows_; }
  void SetRows(int32_t rows);
  int32_t Cols() const { return cols_; }
  void SetCols(int32_t cols);
  int32_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(int32_t rows);
  int32_t FixedCols() const { return fixedCols_; }
  void SetFixedCols(int32_t cols);

  // The current cell and the selection.
  int32_t Row() const { return row_; }
  void SetRow(int32_t row);
  int32_t Col() const { return col_; }
  void SetCol(int32_t col);
  int32_t RowSel() const { return rowSel_; }
  void SetRowSel(int32_t row);
  int32_t ColSel() const { return colSel_; }
  void SetColSel(int32_t col);

  // Cell text.
  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void SetTextMatrix(int32_t row, int32_t col, std::string text);
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }

  // The format of any cell, its alignment resolved (the Cell... members below read and set the
  // current cell's).
  struct CellFormat {
    bool bold = false;
    int16_t alignment = flexAlignGeneral;
    int32_t foreColor = 0;  // 0: the grid's
    int32_t backColor = 0;
  };
  CellFormat FormatAt(int32_t row, int32_t col) const;

  // Format of the current cell.
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  int16_t CellAlignment() const;
  void SetCellAlignment(int16_t alignment);
  int32_t CellForeColor() const;
  void SetCellForeColor(int32_t color);
  int32_t CellBackColor() const;
  void SetCellBackColor(int32_t color);

  // Columns and rows.
  int32_t ColWidth(int32_t col) const;
  // -1 sets every column.
  void SetColWidth(int32_t col, int32_t width);
  int32_t RowHeight(int32_t row) const;
  void SetRowHeight(int32_t row, int32_t height);
  int16_t ColAlignment(int32_t col) const;
  void SetColAlignment(int32_t col, int16_t alignment);
  int32_t BackColorFixed() const { return backColorFixed_; }
  void SetBackColorFixed(int32_t color) {
    backColorFixed_ = color;
    TouchAll();
  }

  // Geometry of the current cell, in twips relative to the grid.
  int32_t CellLeft() const;
  int32_t CellTop() const;
  int32_t CellWidth() const { return ColWidth(col_); }
  int32_t CellHeight() const { return RowHeight(row_); }

  // Scrolling. TopRow and LeftCol are the first non-fixed row and column in view.
  int32_t TopRow() const { return topRow_; }
  void SetTopRow(int32_t row);
  int32_t LeftCol() const { return leftCol_; }
  void SetLeftCol(int32_t col);
  // 0 none, 1 horizontal, 2 vertical, 3 both.
  int16_t ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int16_t value) { scrollBars_ = value; }
  bool VerticalScrollBar() const;
  bool HorizontalScrollBar() const;
  // The cell under the mouse at the last user mouse action.
  int32_t MouseRow() const { return mouseRow_; }
  int32_t MouseCol() const { return mouseCol_; }
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool value) { redraw_ = value; }

  // What changed since the last call, so that a display brings its picture of the grid in step
  // by difference: the cells (row, col) whose text or format changed, or `all` after a change
  // of the counts, a sort, a clear or a column's alignment; `layout` after a change of the
  // widths, heights or fixed counts. The current cell, selection and scrolling are read as
  // they are.
  struct Changes {
    std::vector<std::pair<int32_t, int32_t>> cells;
    bool all = false;
    bool layout = false;
  };
  Changes TakeChanges();

  // Clears every cell's text and format; counts, widths and the current cell stay.
  void Clear();
  // Sorts the non-fixed rows by the columns from Col to ColSel, moving whole rows.
  void Sort(int16_t how);

  std::function<void()> OnEnterCell;
  std::function<void()> OnLeaveCell;
  std::function<void()> OnRowColChange;
  std::function<void()> OnSelChange;
  std::function<void()> OnScroll;

  // The user clicks a cell: focus, mouse down, current cell, mouse up, Click. A fixed cell
  // only sets the mouse row and column.
  bool UserClickCell(int32_t row, int32_t col);
  bool UserDblClickCell(int32_t row, int32_t col);
  // The user scrolls so that `topRow` is the first row in view.
  bool UserScroll(int32_t topRow);

  void Render(WindowTextWriter& out) const override;

 protected:
  void DefaultKeyAction(int16_t keyCode, int16_t shift) override;

 private:
  struct Cell {
    std::string text;
    bool bold = false;
    int16_t alignment = -1;  // -1: the column's alignment
    int32_t foreColor = 0;   // 0: the grid's
    int32_t backColor = 0;
    bool pending = false;  // listed in the changes
  };
  Cell& At(int32_t row, int32_t col);
  // The cell, noted as changed for the display.
  Cell& Touched(int32_t row, int32_t col);
  void TouchAll();
  const Cell& At(int32_t row, int32_t col) const;
  void CheckRow(int32_t row) const;
  void CheckCol(int32_t col) const;
  void CheckCount(int32_t count) const;
  void Resize(int32_t rows, int32_t cols);
  void MoveCurrent(int32_t row, int32_t col);
  // Scrolls the least that shows the whole row (the keys keep the current cell in view).
  void ScrollIntoView(int32_t row);
  int32_t XOfCol(int32_t col) const;
  int32_t YOfRow(int32_t row) const;

  int32_t rows_ = 2;
  int32_t cols_ = 2;
  int32_t fixedRows_ = 1;
  int32_t fixedCols_ = 1;
  int32_t row_ = 1;
  int32_t col_ = 1;
  int32_t rowSel_ = 1;
  int32_t colSel_ = 1;
  int32_t topRow_ = 1;
  int32_t leftCol_ = 1;
  int32_t mouseRow_ = 0;
  int32_t mouseCol_ = 0;
  int16_t scrollBars_ = 3;
  bool redraw_ = true;
  int32_t backColorFixed_;
  std::vector<Cell> cells_;
  std::vector<int32_t> colWidths_;
  std::vector<int32_t> rowHeights_;
  std::vector<int16_t> colAlignments_;
  Changes pending_;
};

}  // namespace ui
