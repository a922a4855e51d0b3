// The flex grid: a view that paints the model's cells at the model's own geometry (column widths
// and row heights in twips, fixed rows and columns that stay while the rest scrolls from TopRow
// and LeftCol), so that the editors a program floats over a cell at CellLeft and CellTop land on
// that cell. Cells are brought in step by the grid's own list of changes, so a change to one
// cell of a large grid repaints that cell. A click is UserClickCell, a double click
// UserDblClickCell, the keys go to the model (its arrows move the current cell, its KeyPress
// starts a program's editor), the vertical scroll bar is UserScroll.
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "Mirror.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/HFlexGrid.h"
#include "uiqt/GridCells.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// What one cell looks like, and the test for whether it must be repainted. The comparison covers
// the text and the four format fields that painting reads; a format field that painting starts to
// use must join it, or SyncKind takes a changed cell for an unchanged one and leaves the old
// drawing up.
struct GridCellLook {
  QString text;
  ui::HFlexGrid::CellFormat format;
  bool operator==(const GridCellLook& other) const {
    return text == other.text && format.bold == other.format.bold &&
           format.alignment == other.format.alignment &&
           format.foreColor == other.format.foreColor && format.backColor == other.format.backColor;
  }
};

// The codes run down a column of three vertical places before moving to the next horizontal one: 5
// gives 5 / 3 = 1, centre, and 5 % 3 = 2, bottom. The general alignment is tested apart and
// ignores both results. The text passed in is the cell's full text, not the cut one, so a number
// shortened by an ellipsis keeps to the right.
Qt::Alignment AlignmentOfCell(int16_t alignment, const QString& text) {
  const int horizontal = alignment / 3;  // 0 left, 1 centre, 2 right
  const int vertical = alignment % 3;    // 0 top, 1 centre, 2 bottom
  Qt::Alignment result = vertical == 0   ? Qt::AlignTop
                         : vertical == 1 ? Qt::AlignVCenter
                                         : Qt::AlignBottom;
  if (alignment == ui::flexAlignGeneral) {
    // General: numbers to the right, text to the left.
    bool number = false;
    text.toDouble(&number);
    return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
  }
  return result | (horizontal == 0   ? Qt::AlignLeft
                   : horizontal == 1 ? Qt::AlignHCenter
                                     : Qt::AlignRight);
}

// What the view paints: the grid's cells, sizes and position, as last brought in step.
struct GridPicture {
  int32_t rows = 0;
  int32_t cols = 0;
  int32_t fixedRows = 0;
  int32_t fixedCols = 0;
  // Row after row, rows * cols of them; widths has one entry for each column and heights one for
  // each row. Painting and hit testing index all three unchecked, so they must change together
  // with rows and cols.
  std::vector<GridCellLook> cells;
  std::vector<int32_t> widths;   // twips
  std::vector<int32_t> heights;  // twips
  int32_t row = 0;
  int32_t col = 0;
  int32_t rowSel = 0;
  int32_t colSel = 0;
  // The first row and column shown after the fixed ones.
  int32_t topRow = 0;
  int32_t leftCol = 0;
  QColor back;
  QColor fore;
  QColor backFixed;
  // With 5 columns, cell (2, 3) is at 2 * 5 + 3 = 13. The caller keeps r and c in range, as
  // nothing is checked here.
  GridCellLook& At(int32_t r, int32_t c) {
    return cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
  }
  const GridCellLook& At(int32_t r, int32_t c) const {
    return cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
  }
};

// Draws from its picture alone and never asks the model, so a paint between two syncs shows the
// state of the last one. FlexGridMirror fills the picture and then requests the repaint.
class GridView : public QAbstractScrollArea {
 public:
  GridPicture picture;

  GridView() {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole exposed area itself, so Qt need not fill it first.
    viewport()->setAutoFillBackground(false);
  }

  // The cell's rectangle in the viewport, from the model's twips as the model places it.
  QRect CellRect(int32_t r, int32_t c) const {
    // Both edges are summed in twips and only then divided, so neighbours meet without gaps and
    // rounding does not add up. At 15 twips a pixel, two columns of 100 twips take pixels 0 to 5
    // and 6 to 12: one is 6 wide, the next 7. The - 1 is there because a QRect made from two
    // points includes both.
    const int32_t x = OffsetOf(c, picture.fixedCols, picture.leftCol, picture.widths);
    const int32_t y = OffsetOf(r, picture.fixedRows, picture.topRow, picture.heights);
    const int px = win::TwipsPerPixelX();
    const int py = win::TwipsPerPixelY();
    return QRect(QPoint(x / px, y / py),
                 QPoint((x + picture.widths[static_cast<size_t>(c)]) / px - 1,
                        (y + picture.heights[static_cast<size_t>(r)]) / py - 1));
  }

  // The cell under a point of the viewport, or false.
  bool CellAt(QPoint point, int32_t& row, int32_t& col) const {
    // Both indexes are written even when the result is false, and either can then be -1.
    row = IndexAt(point.y() * win::TwipsPerPixelY(), picture.fixedRows, picture.topRow,
                  picture.heights);
    col = IndexAt(point.x() * win::TwipsPerPixelX(), picture.fixedCols, picture.leftCol,
                  picture.widths);
    return row >= 0 && col >= 0;
  }

  // Only schedules the paint, so the picture must hold the cell's new look by the time Qt paints.
  void UpdateCell(int32_t r, int32_t c) { viewport()->update(CellRect(r, c)); }

  // A cell in view, its text as drawn: a text too long for its cell is cut at its end with an
  // ellipsis, whichever side it is aligned to.
  struct CellInView {
    int32_t row;
    int32_t col;
    QRect rect;
    QRect textRoom;
    QFont font;
    QString drawn;
  };
  // The cells in view that meet `area`.
  std::vector<CellInView> CellsInView(const QRect& area) const {
    std::vector<CellInView> cells;
    const int32_t bottom = viewport()->height();
    const int32_t right = viewport()->width();
    for (int32_t r : Shown(picture.fixedRows, picture.topRow, picture.rows, picture.heights,
                           bottom * win::TwipsPerPixelY())) {
      for (int32_t c : Shown(picture.fixedCols, picture.leftCol, picture.cols, picture.widths,
                             right * win::TwipsPerPixelX())) {
        const QRect cell = CellRect(r, c);
        if (!cell.intersects(area)) continue;
        const GridCellLook& look = picture.At(r, c);
        QFont font = this->font();
        font.setBold(look.format.bold);
        // Two pixels stay free at each side. A cell 3 pixels wide would leave a room of -1, hence
        // the floor of 0 for the cut below.
        const QRect room = cell.adjusted(2, 0, -2, 0);
        cells.push_back(
            {r, c, cell, room, font,
             QFontMetrics(font).elidedText(look.text, Qt::ElideRight, std::max(0, room.width()))});
      }
    }
    return cells;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Beyond the last row and column, the grid's own dark ground.
    painter.fillRect(area, QColor(128, 128, 128));
    const QPen lines(QColor(192, 192, 192));
    for (const CellInView& drawn : CellsInView(area)) {
      const int32_t r = drawn.row;
      const int32_t c = drawn.col;
      const QRect& cell = drawn.rect;
      const GridCellLook& look = picture.At(r, c);
      const bool fixed = r < picture.fixedRows || c < picture.fixedCols;
      // The selection runs from (row, col) to (rowSel, colSel) in either direction. With row 5,
      // rowSel 2 and a single column, rows 2 to 4 are highlighted; row 5 is the current cell and
      // keeps its normal colours. Fixed cells are never highlighted.
      const bool selected = !fixed && r >= std::min(picture.row, picture.rowSel) &&
                            r <= std::max(picture.row, picture.rowSel) &&
                            c >= std::min(picture.col, picture.colSel) &&
                            c <= std::max(picture.col, picture.colSel) &&
                            !(r == picture.row && c == picture.col);
      QColor back = fixed ? picture.backFixed : picture.back;
      // A format colour of 0 means the cell has none of its own. Its own colour goes before the
      // grid's, and the highlight goes before both.
      if (look.format.backColor != 0) back = ColorOf(ColorRefOf(look.format.backColor));
      if (selected) back = palette().color(QPalette::Highlight);
      painter.fillRect(cell, back);
      QColor fore =
          look.format.foreColor != 0 ? ColorOf(ColorRefOf(look.format.foreColor)) : picture.fore;
      if (selected) fore = palette().color(QPalette::HighlightedText);
      painter.setPen(fore);
      painter.setFont(drawn.font);
      painter.drawText(drawn.textRoom,
                       AlignmentOfCell(look.format.alignment, look.text) | Qt::TextSingleLine,
                       drawn.drawn);
      painter.setPen(lines);
      // The lines lie on the cell's own last column and row of pixels, so repainting one cell
      // restores its lines without touching its neighbours. They come after the fill, which would
      // cover them.
      painter.drawLine(cell.topRight(), cell.bottomRight());
      painter.drawLine(cell.bottomLeft(), cell.bottomRight());
      if (r == picture.row && c == picture.col && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // drawRect reaches one pixel past the rectangle's width and height. In a cell of pixels 0
        // to 9 the dots run from 1 to 8, clear of the grid line at 9.
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
      }
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusInEvent(event);
    // The dotted frame depends on hasFocus(), so gaining or losing the focus needs a repaint.
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
  }

 private:
  // The twips from the grid's edge to `index`: fixed ones first, then from `first` on.
  static int32_t OffsetOf(int32_t index, int32_t fixed, int32_t first,
                          const std::vector<int32_t>& sizes) {
    // An index scrolled out before `first` gets its sizes subtracted, which puts it ahead of the
    // scrolled part's start. With sizes of 100, one fixed and first 3, index 4 is at 100 + 100 =
    // 200 and index 1 at 100 - 200 = -100.
    int32_t at = 0;
    for (int32_t i = 0; i < std::min(index, fixed); ++i) at += sizes[static_cast<size_t>(i)];
    if (index < fixed) return at;
    for (int32_t i = first; i < index; ++i) at += sizes[static_cast<size_t>(i)];
    for (int32_t i = index; i < first; ++i) at -= sizes[static_cast<size_t>(i)];
    return at;
  }
  static int32_t IndexAt(int32_t twips, int32_t fixed, int32_t first,
                         const std::vector<int32_t>& sizes) {
    // The reverse of OffsetOf for what is in view. With sizes of 100, one fixed and first 3, 150
    // twips is past the fixed 100 and below 200, so the answer is 3. A point exactly on an edge
    // belongs to the next item, an item of size 0 is never hit, and -1 means past the last one.
    const int32_t count = static_cast<int32_t>(sizes.size());
    int32_t at = 0;
    for (int32_t i = 0; i < std::min(fixed, count); ++i) {
      at += sizes[static_cast<size_t>(i)];
      if (twips < at) return i;
    }
    for (int32_t i = std::max(first, fixed); i < count; ++i) {
      at += sizes[static_cast<size_t>(i)];
      if (twips < at) return i;
    }
    return -1;
  }
  // The rows (or columns) in view: the fixed ones, then from `first` until `room` is used.
  static std::vector<int32_t> Shown(int32_t fixed, int32_t first, int32_t count,
                                    const std::vector<int32_t>& sizes, int32_t room) {
    // The room is tested before an item is added, so the last one may be only partly in view. With
    // sizes of 100, one fixed, first 3 and a room of 250, the result is 0, 3, 4. Starting at
    // max(first, fixed) keeps a fixed item from being listed twice.
    std::vector<int32_t> shown;
    int32_t used = 0;
    for (int32_t i = 0; i < std::min(fixed, count) && used < room; ++i) {
      shown.push_back(i);
      used += sizes[static_cast<size_t>(i)];
    }
    for (int32_t i = std::max(first, fixed); i < count && used < room; ++i) {
      shown.push_back(i);
      used += sizes[static_cast<size_t>(i)];
    }
    return shown;
  }
};

// Joins the model's grid and the view in both directions. SyncKind copies the model into the
// view's picture; clicks and scrolling are queued for the model and leave the picture alone until
// a later sync.
class FlexGridMirror : public Mirror {
 public:
  FlexGridMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    view_ = new GridView;
    SetWidget(view_);
    TakeKeys(view_);
    // A scroll area's mouse events arrive at its viewport, so the filter goes there and not on the
    // view. The view owns the filter.
    view_->viewport()->installEventFilter(new ClickFilter(*this));
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
      // SyncKind moves the bars too, and valueChanged fires for that as well; without this test
      // the model's own position would come back to it as the person's scrolling.
      if (Syncing()) return;
      Queue([value](ui::Control& control) {
        static_cast<ui::HFlexGrid&>(control).UserScroll(value);
      });
    });
    QObject::connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
      if (Syncing()) return;
      Queue([value](ui::Control& control) {
        auto& grid = static_cast<ui::HFlexGrid&>(control);
        // SetLeftCol is a plain setter here, not one of the User calls, so whether the grid takes
        // input is asked first.
        if (grid.AcceptsInput()) grid.SetLeftCol(value);
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& grid = static_cast<ui::HFlexGrid&>(control);
    GridPicture& picture = view_->picture;
    ui::HFlexGrid::Changes changes = grid.TakeChanges();
    bool repaint = false;
    // The first sync reads the whole grid whatever the list of changes says. The other branch
    // indexes by the old rows and cols, so a change of the grid's size has to come as changes.all.
    if (!built_ || changes.all) {
      picture.rows = grid.Rows();
      picture.cols = grid.Cols();
      picture.cells.assign(static_cast<size_t>(picture.rows) * static_cast<size_t>(picture.cols),
                           {});
      for (int32_t r = 0; r < picture.rows; ++r)
        for (int32_t c = 0; c < picture.cols; ++c) picture.At(r, c) = LookOf(grid, r, c);
      built_ = true;
      repaint = true;
      ++context_.updated;
    } else {
      for (const auto& [r, c] : changes.cells) {
        GridCellLook look = LookOf(grid, r, c);
        // A program that writes the same text again causes no repaint and is not counted as an
        // update.
        if (picture.At(r, c) == look) continue;
        picture.At(r, c) = std::move(look);
        view_->UpdateCell(r, c);
        ++context_.updated;
      }
    }
    // Runs after the cells, as the sizes are resized to the picture's new rows and cols. The three
    // grid colours are read here too, so a change of colour shows only if it comes with
    // changes.layout or changes.all.
    if (changes.layout || repaint) {
      picture.fixedRows = grid.FixedRows();
      picture.fixedCols = grid.FixedCols();
      picture.widths.resize(static_cast<size_t>(picture.cols));
      picture.heights.resize(static_cast<size_t>(picture.rows));
      for (int32_t c = 0; c < picture.cols; ++c)
        picture.widths[static_cast<size_t>(c)] = grid.ColWidth(c);
      for (int32_t r = 0; r < picture.rows; ++r)
        picture.heights[static_cast<size_t>(r)] = grid.RowHeight(r);
      picture.back = ColorOf(ColorRefOf(grid.BackColor()));
      picture.fore = ColorOf(ColorRefOf(grid.ForeColor()));
      picture.backFixed = ColorOf(ColorRefOf(grid.BackColorFixed()));
      repaint = true;
    }
    const std::array<int32_t, 6> position{grid.Row(),    grid.Col(),    grid.RowSel(),
                                          grid.ColSel(), grid.TopRow(), grid.LeftCol()};
    // Moving the current cell, the selection or the scroll position repaints the whole view, as
    // each can affect many cells.
    if (Changed(position_, position)) {
      picture.row = position[0];
      picture.col = position[1];
      picture.rowSel = position[2];
      picture.colSel = position[3];
      picture.topRow = position[4];
      picture.leftCol = position[5];
      repaint = true;
    }
    // Whether the bars show takes the sum of every height and width: looked at only when the
    // layout or the grid's size changed.
    const bool resized =
        Changed(size_, std::make_tuple(grid.Width(), grid.Height(), grid.ScrollBars()));
    if ((resized || changes.layout || repaint) &&
        Changed(bars_,
                std::make_tuple(grid.VerticalScrollBar(), grid.HorizontalScrollBar(), picture.rows,
                                picture.cols, picture.fixedRows, picture.fixedCols))) {
      view_->setVerticalScrollBarPolicy(grid.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
      view_->setHorizontalScrollBarPolicy(grid.HorizontalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
      // The bar's value is the top row itself, so the range leaves out the fixed rows: 10 rows
      // with 1 fixed give 1 to 9. When all 3 of 3 rows are fixed it is 2 to 2, with nothing to
      // scroll.
      view_->verticalScrollBar()->setRange(std::min(picture.fixedRows, picture.rows - 1),
                                           std::max(0, picture.rows - 1));
      view_->verticalScrollBar()->setPageStep(std::max(
          1,
          view_->viewport()->height() * win::TwipsPerPixelY() / ui::HFlexGrid::kDefaultRowHeight));
      view_->horizontalScrollBar()->setRange(std::min(picture.fixedCols, picture.cols - 1),
                                             std::max(0, picture.cols - 1));
    }
    // Comes after setRange, as a scroll bar clamps its value to the range it has at that moment.
    if (view_->verticalScrollBar()->value() != picture.topRow)
      view_->verticalScrollBar()->setValue(picture.topRow);
    if (view_->horizontalScrollBar()->value() != picture.leftCol)
      view_->horizontalScrollBar()->setValue(picture.leftCol);
    if (repaint) view_->viewport()->update();
  }

 private:
  class ClickFilter : public QObject {
   public:
    explicit ClickFilter(FlexGridMirror& mirror) : QObject(mirror.view_), mirror_(mirror) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      const auto type = event->type();
      if (mirror_.Syncing() ||
          (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(watched, event);
      auto* mouse = static_cast<QMouseEvent*>(event);
      int32_t row = 0;
      int32_t col = 0;
      // The hit test uses the picture, so a click means the cell the person saw, even if the model
      // has changed since the last sync.
      if (mouse->button() != Qt::LeftButton ||
          !mirror_.view_->CellAt(mouse->position().toPoint(), row, col))
        return QObject::eventFilter(watched, event);
      mirror_.view_->setFocus(Qt::MouseFocusReason);
      // Qt sends a plain press before the double click, so the model gets UserClickCell first and
      // then UserDblClickCell.
      const bool twice = type == QEvent::MouseButtonDblClick;
      mirror_.Queue([row, col, twice](ui::Control& control) {
        auto& grid = static_cast<ui::HFlexGrid&>(control);
        // The queued call can run after the grid has shrunk, so the indexes are tested again
        // against the model. CellAt has already ruled out negative ones.
        if (row >= grid.Rows() || col >= grid.Cols()) return;
        if (twice)
          grid.UserDblClickCell(row, col);
        else
          grid.UserClickCell(row, col);
      });
      return true;
    }

   private:
    FlexGridMirror& mirror_;
  };

  static GridCellLook LookOf(const ui::HFlexGrid& grid, int32_t r, int32_t c) {
    return {ToQt(grid.TextMatrix(r, c)), grid.FormatAt(r, c)};
  }

  GridView* view_;
  bool built_ = false;
  std::array<int32_t, 6> position_{-1, -1, -1, -1, -1, -1};
  // The counts of -1 match no real grid, so the first sync sets the policies and ranges.
  std::tuple<bool, bool, int32_t, int32_t, int32_t, int32_t> bars_{false, false, -1, -1, -1, -1};
  std::tuple<int32_t, int32_t, int16_t> size_{-1, -1, -1};
};

}  // namespace

std::vector<DrawnGridCell> DrawnGridCells(const QWidget& widget) {
  std::vector<DrawnGridCell> cells;
  const auto* view = dynamic_cast<const GridView*>(&widget);
  if (!view) return cells;
  for (const GridView::CellInView& cell : view->CellsInView(view->viewport()->rect())) {
    const QFontMetrics metrics(cell.font);
    // Measures the text as drawn, after the cut: a shortened text can still fit, while a row lower
    // than the font's height makes this false. That a text was cut shows in its differing from the
    // drawn one.
    const bool fits =
        cell.drawn.isEmpty() || (metrics.horizontalAdvance(cell.drawn) <= cell.textRoom.width() &&
                                 metrics.height() <= cell.textRoom.height());
    cells.push_back({cell.row, cell.col, cell.rect.x(), cell.rect.y(), cell.rect.width(),
                     cell.rect.height(), view->picture.At(cell.row, cell.col).text.toStdString(),
                     cell.drawn.toStdString(), fits});
  }
  return cells;
}

void AddGridMirrors(MirrorRegistry& registry) {
  registry.Add("MSHFlexGrid", MakeMirror<FlexGridMirror>);
}

}  // namespace uiqt
