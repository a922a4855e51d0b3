/*
 * Keeps a grid of cells with fixed rows and columns, a current cell, a selection and a scroll
 * position. The cells lie in one array, row after row, and Resize is the one place that lays it
 * out anew and brings the positions back into range. The current cell changes through MoveCurrent,
 * which raises the leave and enter events. Writes to cells and sizes are noted in pending_, which
 * TakeChanges hands over and empties. The User methods and key handling go through the same paths
 * as the program's calls.
 */
#include "ui/HFlexGrid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"
#include "win/Text.h"

namespace ui {

namespace {

// In the same unit as Width() and Height(); one bar takes this much room from the other direction.
constexpr int32_t kScrollBarSize = 255;

// The number a cell's text reads as, when the whole text is one.
bool AsNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // The value keeps the leading number even when the result is false: "12 kg" leaves 12 and "kg"
  // leaves 0. The numeric sorts rely on this and ignore the result.
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// Gives the ascending order for both directions; Sort does the reversing. The generic sorts
// compare as numbers only when both texts are numbers: "9" comes before "10", but "10a" comes
// before "9".
int CompareCells(const std::string& a, const std::string& b, int16_t how) {
  double x = 0;
  double y = 0;
  switch (how) {
    case flexSortGenericAscending:
    case flexSortGenericDescending:
      if (AsNumber(a, x) && AsNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
      return win::CompareNoCase(a, b);
    case flexSortNumericAscending:
    case flexSortNumericDescending:
      AsNumber(a, x);
      AsNumber(b, y);
      return x < y ? -1 : (x > y ? 1 : 0);
    case flexSortStringNoCaseAscending:
    case flexSortStringNoCaseDescending:
      return win::CompareNoCase(a, b);
    default:
      return a.compare(b);
  }
}

}  // namespace

HFlexGrid::HFlexGrid(Control& container, std::string name)
    : Control(container, std::move(name)), backColorFixed_(vbButtonFace) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  Move(0, 0, 4800, 3000);
  // Allocates the cells and sizes for the initial counts; until then cells_ is empty.
  Resize(rows_, cols_);
}

// A count that is too large and a negative one raise different errors, Overflow and
// InvalidPropertyValue.
void HFlexGrid::CheckCount(int32_t count) const {
  if (count > kMaxCount) ThrowUiError(UiError::Overflow, Name());
  if (count < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
}

void HFlexGrid::CheckRow(int32_t row) const {
  if (row < 0 || row >= rows_) ThrowUiError(UiError::InvalidRowValue, Name());
}

void HFlexGrid::CheckCol(int32_t col) const {
  if (col < 0 || col >= cols_) ThrowUiError(UiError::InvalidColValue, Name());
}

// The position is row * cols + col: with 4 columns, cell (2, 1) is element 9. Both checks come
// first because a column out of range could otherwise land in a neighbouring row.
HFlexGrid::Cell& HFlexGrid::At(int32_t row, int32_t col) {
  CheckRow(row);
  CheckCol(col);
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

const HFlexGrid::Cell& HFlexGrid::At(int32_t row, int32_t col) const {
  CheckRow(row);
  CheckCol(col);
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

// Every write to a single cell goes through here. The pending flag keeps a cell from being listed
// twice, and once everything is marked the list need not grow.
HFlexGrid::Cell& HFlexGrid::Touched(int32_t row, int32_t col) {
  Cell& cell = At(row, col);
  if (!cell.pending && !pending_.all) {
    cell.pending = true;
    pending_.cells.emplace_back(row, col);
  }
  return cell;
}

void HFlexGrid::TouchAll() {
  pending_.all = true;
  pending_.layout = true;
}

// Hands over what changed since the last call and starts a new, empty record. The cells' flags
// must be cleared as well, or later writes to them would not be listed.
HFlexGrid::Changes HFlexGrid::TakeChanges() {
  Changes taken = std::move(pending_);
  pending_ = {};
  if (taken.all) {
    // Positions listed before a Resize may no longer exist, so they are dropped and the flags are
    // cleared by walking the cells themselves.
    taken.cells.clear();
    for (Cell& cell : cells_) cell.pending = false;
  } else {
    for (const auto& [row, col] : taken.cells) At(row, col).pending = false;
  }
  return taken;
}

// Keeps the cells that lie in both the old and the new size; the others are lost or start empty.
// Going from 3 to 4 columns moves cell (1, 2) from element 5 to element 6, which is why a new
// array is filled.
void HFlexGrid::Resize(int32_t rows, int32_t cols) {
  TouchAll();
  std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  for (int32_t r = 0; r < std::min(rows, rows_); ++r) {
    for (int32_t c = 0; c < std::min(cols, cols_); ++c) {
      size_t from = static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
      // In the constructor the counts are already set while the array is still empty.
      if (from < cells_.size()) {
        cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
            std::move(cells_[from]);
      }
    }
  }
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
  colAlignments_.resize(static_cast<size_t>(cols), flexAlignGeneral);
  rowHeights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  // Reduced before the clamping below, which uses the fixed counts as lower limits.
  fixedRows_ = std::min(fixedRows_, rows);
  fixedCols_ = std::min(fixedCols_, cols);
  // Keeps a position between the first scrollable row or column and the last one: with 3 rows, 1
  // of them fixed, 5 becomes 2. When all 3 are fixed the lower limit drops to 2, since std::clamp
  // needs its low bound not above its high one. An empty grid gives 0.
  auto clampTo = [](int32_t value, int32_t low, int32_t count) {
    return count == 0 ? 0 : std::clamp(value, std::min(low, count - 1), count - 1);
  };
  row_ = clampTo(row_, fixedRows_, rows);
  col_ = clampTo(col_, fixedCols_, cols);
  rowSel_ = clampTo(rowSel_, fixedRows_, rows);
  colSel_ = clampTo(colSel_, fixedCols_, cols);
  topRow_ = clampTo(topRow_, fixedRows_, rows);
  leftCol_ = clampTo(leftCol_, fixedCols_, cols);
}

void HFlexGrid::SetRows(int32_t rows) {
  CheckCount(rows);
  Resize(rows, cols_);
}

void HFlexGrid::SetCols(int32_t cols) {
  CheckCount(cols);
  Resize(rows_, cols);
}

// All rows may be fixed, but no more than there are.
void HFlexGrid::SetFixedRows(int32_t rows) {
  if (rows < 0 || rows > rows_) ThrowUiError(UiError::InvalidPropertyValue, Name());
  // A grid scrolled to the top stays at the top: the first row below the fixed ones.
  if (topRow_ == fixedRows_) topRow_ = rows;
  fixedRows_ = rows;
  // The counts stay the same; the call clamps the positions to the new fixed part and marks
  // everything as changed.
  Resize(rows_, cols_);
}

void HFlexGrid::SetFixedCols(int32_t cols) {
  if (cols < 0 || cols > cols_) ThrowUiError(UiError::InvalidPropertyValue, Name());
  if (leftCol_ == fixedCols_) leftCol_ = cols;
  fixedCols_ = cols;
  Resize(rows_, cols_);
}

// Moves the current cell and shrinks the selection to it. A move to the same cell only drops the
// selection and raises nothing. The callers see to the range.
void HFlexGrid::MoveCurrent(int32_t row, int32_t col) {
  if (row == row_ && col == col_) {
    rowSel_ = row;
    colSel_ = col;
    return;
  }
  // Raised while the old cell is still current, so the handler can read or store what it held;
  // OnEnterCell follows once the new one is.
  Raise(OnLeaveCell);
  row_ = row;
  col_ = col;
  rowSel_ = row;
  colSel_ = col;
  Raise(OnEnterCell);
  Raise(OnRowColChange);
}

// Accepts fixed rows too, unlike a mouse click, so a program can format a heading through the Cell
// properties.
void HFlexGrid::SetRow(int32_t row) {
  CheckRow(row);
  MoveCurrent(row, col_);
}

void HFlexGrid::SetCol(int32_t col) {
  CheckCol(col);
  MoveCurrent(row_, col);
}

// Extends the selection from the current cell without moving it. The event is raised even when the
// value stays the same.
void HFlexGrid::SetRowSel(int32_t row) {
  CheckRow(row);
  rowSel_ = row;
  Raise(OnSelChange);
}

void HFlexGrid::SetColSel(int32_t col) {
  CheckCol(col);
  colSel_ = col;
  Raise(OnSelChange);
}

const std::string& HFlexGrid::TextMatrix(int32_t row, int32_t col) const {
  return At(row, col).text;
}

void HFlexGrid::SetTextMatrix(int32_t row, int32_t col, std::string text) {
  Touched(row, col).text = std::move(text);
}

// A negative cell alignment means the cell has none of its own, and the column's applies.
HFlexGrid::CellFormat HFlexGrid::FormatAt(int32_t row, int32_t col) const {
  const Cell& cell = At(row, col);
  return {cell.bold, cell.alignment < 0 ? ColAlignment(col) : cell.alignment, cell.foreColor,
          cell.backColor};
}

bool HFlexGrid::CellFontBold() const {
  return At(row_, col_).bold;
}

void HFlexGrid::SetCellFontBold(bool bold) {
  Touched(row_, col_).bold = bold;
}

int16_t HFlexGrid::CellAlignment() const {
  int16_t alignment = At(row_, col_).alignment;
  return alignment < 0 ? ColAlignment(col_) : alignment;
}

void HFlexGrid::SetCellAlignment(int16_t alignment) {
  Touched(row_, col_).alignment = alignment;
}

int32_t HFlexGrid::CellForeColor() const {
  return At(row_, col_).foreColor;
}

void HFlexGrid::SetCellForeColor(int32_t color) {
  Touched(row_, col_).foreColor = color;
}

int32_t HFlexGrid::CellBackColor() const {
  return At(row_, col_).backColor;
}

void HFlexGrid::SetCellBackColor(int32_t color) {
  Touched(row_, col_).backColor = color;
}

int32_t HFlexGrid::ColWidth(int32_t col) const {
  CheckCol(col);
  return colWidths_[static_cast<size_t>(col)];
}

// Column -1 sets all present columns; ones added later still start at the default width. Only the
// layout is marked, as no cell's content changes.
void HFlexGrid::SetColWidth(int32_t col, int32_t width) {
  if (width < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  pending_.layout = true;
  if (col == -1) {
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    return;
  }
  CheckCol(col);
  colWidths_[static_cast<size_t>(col)] = width;
}

int32_t HFlexGrid::RowHeight(int32_t row) const {
  CheckRow(row);
  return rowHeights_[static_cast<size_t>(row)];
}

// Row -1 sets all present rows, as -1 does for columns in SetColWidth.
void HFlexGrid::SetRowHeight(int32_t row, int32_t height) {
  if (height < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  pending_.layout = true;
  if (row == -1) {
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    return;
  }
  CheckRow(row);
  rowHeights_[static_cast<size_t>(row)] = height;
}

int16_t HFlexGrid::ColAlignment(int32_t col) const {
  CheckCol(col);
  return colAlignments_[static_cast<size_t>(col)];
}

void HFlexGrid::SetColAlignment(int32_t col, int16_t alignment) {
  CheckCol(col);
  colAlignments_[static_cast<size_t>(col)] = alignment;
  // Cells without an alignment of their own change their look, and they may be in any row.
  TouchAll();
}

// Fixed columns count from the left edge; the others follow them starting at leftCol_. With widths
// of 100, one fixed column and leftCol_ 3, column 4 is at 100 + 100 = 200. Column 2, scrolled out
// of view, gives 100 - 100 = 0, a place under the fixed column.
int32_t HFlexGrid::XOfCol(int32_t col) const {
  int32_t x = 0;
  for (int32_t c = 0; c < std::min(col, fixedCols_); ++c) x += colWidths_[static_cast<size_t>(c)];
  if (col < fixedCols_) return x;
  for (int32_t c = leftCol_; c < col; ++c) x += colWidths_[static_cast<size_t>(c)];
  for (int32_t c = col; c < leftCol_; ++c) x -= colWidths_[static_cast<size_t>(c)];
  return x;
}

int32_t HFlexGrid::YOfRow(int32_t row) const {
  int32_t y = 0;
  for (int32_t r = 0; r < std::min(row, fixedRows_); ++r) y += rowHeights_[static_cast<size_t>(r)];
  if (row < fixedRows_) return y;
  for (int32_t r = topRow_; r < row; ++r) y += rowHeights_[static_cast<size_t>(r)];
  for (int32_t r = row; r < topRow_; ++r) y -= rowHeights_[static_cast<size_t>(r)];
  return y;
}

int32_t HFlexGrid::CellLeft() const {
  return XOfCol(col_);
}

int32_t HFlexGrid::CellTop() const {
  return YOfRow(row_);
}

// A horizontal bar can make a vertical one necessary: at height 3000, rows totalling 2800 fit
// alone, but not in the 2745 left above a bar. HorizontalScrollBar works out the vertical need
// from the row total itself; calling back here would never end.
bool HFlexGrid::VerticalScrollBar() const {
  if (!(scrollBars_ & 2)) return false;
  int64_t total = std::accumulate(rowHeights_.begin(), rowHeights_.end(), int64_t{0});
  if (total > Height()) return true;
  return HorizontalScrollBar() && total > Height() - kScrollBarSize;
}

bool HFlexGrid::HorizontalScrollBar() const {
  if (!(scrollBars_ & 1)) return false;
  int64_t total = std::accumulate(colWidths_.begin(), colWidths_.end(), int64_t{0});
  int64_t totalRows = std::accumulate(rowHeights_.begin(), rowHeights_.end(), int64_t{0});
  bool vertical = (scrollBars_ & 2) && totalRows > Height();
  return total > Width() - (vertical ? kScrollBarSize : 0);
}

// A fixed row is raised to the first scrollable one, or to the last row when all are fixed.
// OnScroll is raised only on a real change.
void HFlexGrid::SetTopRow(int32_t row) {
  CheckRow(row);
  int32_t top = std::max(row, std::min(fixedRows_, rows_ - 1));
  if (top == topRow_) return;
  topRow_ = top;
  Raise(OnScroll);
}

void HFlexGrid::SetLeftCol(int32_t col) {
  CheckCol(col);
  int32_t left = std::max(col, std::min(fixedCols_, cols_ - 1));
  if (left == leftCol_) return;
  leftCol_ = left;
  Raise(OnScroll);
}

// Empties text and formatting, fixed cells included; counts, sizes and the current cell stay.
void HFlexGrid::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  TouchAll();
}

// Sorts the rows below the fixed ones by the columns from col_ to colSel_, the leftmost counting
// first. Even values of how sort downwards. The current cell keeps its position and does not
// follow its old row.
void HFlexGrid::Sort(int16_t how) {
  int32_t first = std::min(col_, colSel_);
  int32_t last = std::max(col_, colSel_);
  bool descending = how % 2 == 0;
  std::vector<int32_t> order(static_cast<size_t>(std::max(0, rows_ - fixedRows_)));
  std::iota(order.begin(), order.end(), fixedRows_);
  // Rows equal in all the key columns keep their order in both directions, so sorting by one
  // column and then another builds up a combined order.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    for (int32_t c = first; c <= last; ++c) {
      int compared = CompareCells(At(a, c).text, At(b, c).text, how);
      if (compared != 0) return descending ? compared > 0 : compared < 0;
    }
    return false;
  });
  TouchAll();
  // Rows are read from copies because writing in place would overwrite rows still to be moved.
  // With one fixed row and order 3, 1, 2, row 1 takes the old row 3 and row 2 the old row 1.
  std::vector<Cell> cells = cells_;
  std::vector<int32_t> heights = rowHeights_;
  for (size_t i = 0; i < order.size(); ++i) {
    int32_t to = fixedRows_ + static_cast<int32_t>(i);
    int32_t from = order[i];
    for (int32_t c = 0; c < cols_; ++c) {
      cells_[static_cast<size_t>(to) * static_cast<size_t>(cols_) + static_cast<size_t>(c)] =
          cells[static_cast<size_t>(from) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    }
    // A row's height travels with its content.
    rowHeights_[static_cast<size_t>(to)] = heights[static_cast<size_t>(from)];
  }
}

bool HFlexGrid::UserClickCell(int32_t row, int32_t col) {
  CheckRow(row);
  CheckCol(col);
  if (!UserFocus()) return false;
  mouseRow_ = row;
  mouseCol_ = col;
  // Worked out before any handler runs, so OnMouseUp reports the same point as OnMouseDown even if
  // a handler scrolls the grid.
  int32_t x = XOfCol(col);
  int32_t y = YOfRow(row);
  Raise(OnMouseDown, vbLeftButton, int16_t{0}, x, y);
  // A click on a fixed cell sets the mouse position and raises the mouse events but leaves the
  // current cell alone, so a handler can treat it as a click on a heading.
  if (row >= fixedRows_ && col >= fixedCols_) MoveCurrent(row, col);
  Raise(OnMouseUp, vbLeftButton, int16_t{0}, x, y);
  Raise(OnClick);
  return true;
}

// A double click includes a complete click first, with all its events.
bool HFlexGrid::UserDblClickCell(int32_t row, int32_t col) {
  if (!UserClickCell(row, col)) return false;
  Raise(OnDblClick);
  return true;
}

bool HFlexGrid::UserScroll(int32_t topRow) {
  if (!AcceptsInput()) return false;
  SetTopRow(topRow);
  return true;
}

void HFlexGrid::DefaultKeyAction(int16_t keyCode, int16_t) {
  int32_t row = row_;
  int32_t col = col_;
  if (keyCode == vbKeyDown) row = std::min(rows_ - 1, row + 1);
  if (keyCode == vbKeyUp) row = std::max(fixedRows_, row - 1);
  if (keyCode == vbKeyRight) col = std::min(cols_ - 1, col + 1);
  if (keyCode == vbKeyLeft) col = std::max(fixedCols_, col - 1);
  // At the edge of the grid, or for a key other than an arrow, nothing moves, no event is raised
  // and a selection is kept.
  if (row == row_ && col == col_) return;
  MoveCurrent(row, col);
  ScrollIntoView(row);
}

// Scrolls no further than needed: a row above the view becomes the top row, and for one below, the
// top moves down just until the row fits. Fixed rows are in view already.
void HFlexGrid::ScrollIntoView(int32_t row) {
  if (row < fixedRows_) return;
  if (row < topRow_) {
    SetTopRow(row);
    return;
  }
  int64_t room = Height() - (HorizontalScrollBar() ? kScrollBarSize : 0);
  for (int32_t r = 0; r < fixedRows_; ++r) room -= rowHeights_[static_cast<size_t>(r)];
  // Rows are dropped from the top until the rest fits: with room 1000, heights of 240 and top row
  // 1, row 6 needs 1440; dropping two rows leaves 960, so the top becomes 3. A row taller than the
  // room ends up as the top row.
  int32_t top = topRow_;
  int64_t used = 0;
  for (int32_t r = top; r <= row; ++r) used += rowHeights_[static_cast<size_t>(r)];
  while (top < row && used > room) used -= rowHeights_[static_cast<size_t>(top++)];
  SetTopRow(top);
}

void HFlexGrid::Render(WindowTextWriter& out) const {
  out.Value("rows", rows_);
  out.Value("cols", cols_);
  out.Value("cell", std::to_string(row_) + "," + std::to_string(col_));
  if (rowSel_ != row_ || colSel_ != col_) {
    out.Value("sel", std::to_string(rowSel_) + "," + std::to_string(colSel_));
  }
  // Written only when the grid is scrolled away from its first scrollable row.
  if (topRow_ != std::min(fixedRows_, std::max(0, rows_ - 1))) out.Value("top", topRow_);
  if (VerticalScrollBar()) out.Flag("vscroll");
  if (HorizontalScrollBar()) out.Flag("hscroll");
  // The rows in view: the fixed ones, then from TopRow while they fit.
  int32_t room = Height();
  // A row is written while some room is left, so the last one may be only partly in view. Rows
  // scrolled out between the fixed ones and topRow_ take no room.
  for (int32_t r = 0; r < rows_ && room > 0; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    room -= rowHeights_[static_cast<size_t>(r)];
    std::string line;
    for (int32_t c = 0; c < cols_; ++c) {
      const Cell& cell = At(r, c);
      if (c > 0) line += " | ";
      std::string shown = WindowTextWriter::Quote(cell.text);
      // {b} marks bold and {a} with a number the cell's own alignment; square brackets surround
      // the current cell.
      if (cell.bold) shown += "{b}";
      if (cell.alignment >= 0) shown += "{a" + std::to_string(cell.alignment) + "}";
      line += r == row_ && c == col_ ? "[" + shown + "]" : shown;
    }
    out.Item(line);
  }
}

}  // namespace ui
