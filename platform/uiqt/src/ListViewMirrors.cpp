// The list view: one item model shown by a tree view in report view (columns under their
// headers) and by a list view in the icon, small icon and list views, the two sharing one
// selection. Rows follow the model's items one by one (a changed text, a moved, inserted or
// removed item), so a sync keeps the scroll position, the current row and an open editor. The
// person's clicks, checks, column clicks, label edits, scrolls and keys go to the model through
// its User members; keys also move Qt's current row, which the model hears as an item click.
// An item whose image comes by callback (a place in the common controls' image list the list was
// given) is asked for it only once its row is painted, as the control asks as it draws a row.
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <set>

#include "ImageListPixmaps.h"
#include "KeyInput.h"
#include "Mirror.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/Constants.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

constexpr int kListViewReport = 3;
constexpr int kListViewIcons = 0;
// A row's callback image: none (the row's picture is named), not asked yet; else the answer.
constexpr int32_t kNoCallbackImage = -3;
constexpr int32_t kCallbackImageNotAsked = -2;

// The item the person acted on, if the model still holds it.
ui::ListItem* LiveListItem(ui::ListView& list, const ui::ListItem* item) {
  for (const auto& candidate : list.Items())
    if (candidate.get() == item) return candidate.get();
  return nullptr;
}

// Keys other than Tab, Enter, Escape and F1 (which the focus forwarder takes): the model hears
// them (KeyDown, its notification) and Qt still moves its current row or toggles a check. Keys
// an open label editor passes on stay there.
class ListViewKeyEcho : public QObject {
 public:
  ListViewKeyEcho(QObject* parent, DisplayContext& context, ui::WindowHandle handle)
      : QObject(parent), context_(context), handle_(handle) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) ||
        context_.Syncing())
      return QObject::eventFilter(watched, event);
    // A key a label editor passed on (its Enter) ends the edit only: no default button hears it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != watched && static_cast<QWidget*>(watched)->isAncestorOf(focus))
      return true;
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_F1:
        return QObject::eventFilter(watched, event);
      default:
        break;
    }
    const int16_t shift = ShiftStateOf(key->modifiers());
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() && (shift & 6) == 0) {
      const std::string typed = FromQt(text);
      context_.Queue(handle_, [typed](ui::Control& control) { control.UserType(typed); });
    } else if (const int16_t code = VirtualKeyOf(key->key())) {
      context_.Queue(handle_,
                     [code, shift](ui::Control& control) { control.UserPressKey(code, shift); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
};

// What a row shows now (the person's edits and checks included), to compare with the model.
struct ListViewRow {
  const ui::ListItem* item = nullptr;
  std::vector<std::string> texts;
  std::vector<std::pair<bool, int32_t>> looks;  // bold and colour of each column
  std::string picture;
  int32_t callbackImage = kNoCallbackImage;
  int checked = -1;  // -1: no check box
  bool ghosted = false;
  std::string toolTip;
};

struct ListViewColumn {
  std::string text;
  int width = -1;
  int16_t alignment = -1;
  bool operator==(const ListViewColumn&) const = default;
};

Qt::Alignment AlignmentOfColumn(int16_t alignment) {
  switch (alignment) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Tells which rows are painted, before painting them. The report's rows are as high as the
// model's (`rowHeight` pixels, 0 for the style's), so that what the program places over a row
// (the import dialog's type list) sits on the row the person sees.
class PaintedRowsDelegate : public QStyledItemDelegate {
 public:
  PaintedRowsDelegate(QObject* parent, std::function<void(int row)> painting, int rowHeight)
      : QStyledItemDelegate(parent), painting_(std::move(painting)), rowHeight_(rowHeight) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painting_(index.row());
    QStyledItemDelegate::paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (rowHeight_ > 0) size.setHeight(rowHeight_);
    return size;
  }

 private:
  std::function<void(int row)> painting_;
  int rowHeight_;
};

// The pixels of an image of a common controls' image list; null where it has none.
QPixmap ImageListHandlePixmap(win::HIMAGELIST list, int32_t index) {
  win::IMAGEINFO info;
  if (index < 0 || !win::ImageList_GetImageInfo(list, index, &info)) return {};
  const win::BitmapData* pixels = win::GetBitmapData(info.hbmImage);
  return pixels ? QPixmap::fromImage(ImageOf(*pixels)) : QPixmap();
}

class ListViewMirror : public Mirror {
 public:
  ListViewMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    stack_ = new QStackedWidget;
    stack_->setFocusPolicy(Qt::StrongFocus);
    model_ = new QStandardItemModel(stack_);
    report_ = new QTreeView;
    report_->setObjectName("report");
    report_->setModel(model_);
    report_->setRootIsDecorated(false);
    report_->setItemsExpandable(false);
    report_->setUniformRowHeights(true);
    report_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    report_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    report_->header()->setSectionsMovable(false);
    report_->header()->setStretchLastSection(false);
    report_->header()->setSectionsClickable(true);
    // As high as the model's header, so that its rows start where the model's do.
    report_->header()->setFixedHeight(ui::ListView::kHeaderHeight / win::TwipsPerPixelY());
    icons_ = new QListView;
    icons_->setObjectName("icons");
    icons_->setModel(model_);
    icons_->setSelectionModel(report_->selectionModel());
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    stack_->addWidget(report_);
    stack_->addWidget(icons_);
    SetWidget(stack_);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
      const int rowHeight = view == report_ ? ui::ListView::kRowHeight / win::TwipsPerPixelY() : 0;
      view->setItemDelegate(new PaintedRowsDelegate(
          view, [this](int row) { RowPainted(row); }, rowHeight));
      view->setSelectionMode(QAbstractItemView::SingleSelection);
      view->setSelectionBehavior(QAbstractItemView::SelectRows);
      view->setDragEnabled(false);
      TakeFocus(view);
      // Installed last, it sees the keys first.
      view->installEventFilter(new ListViewKeyEcho(view, context, Handle()));
      QObject::connect(view, &QAbstractItemView::clicked, [this](const QModelIndex& index) {
        // A click on the row already selected (a new row was heard when it became selected).
        if (!Syncing() && index.row() == selectedAtPress_) QueueClick(index.row(), false);
      });
      QObject::connect(view, &QAbstractItemView::doubleClicked, [this](const QModelIndex& index) {
        if (!Syncing()) QueueClick(index.row(), true);
      });
      QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor,
                       [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         if (!Syncing() && hint == QAbstractItemDelegate::RevertModelCache)
                           QueueCancelEdit();
                       });
    }
    auto* pressWatch = new PressWatch(this);
    report_->viewport()->installEventFilter(pressWatch);
    icons_->viewport()->installEventFilter(pressWatch);
    // A row the person selects (by mouse or keys) is an item click; Qt's current row alone (as
    // focus sets it) is not.
    QObject::connect(report_->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this](const QItemSelection& selected, const QItemSelection&) {
                       if (!Syncing() && !selected.isEmpty())
                         QueueClick(selected.indexes().front().row(), false);
                     });
    QObject::connect(model_, &QStandardItemModel::itemChanged,
                     [this](QStandardItem* item) { PersonChanged(*item); });
    QObject::connect(report_->header(), &QHeaderView::sectionClicked, [this](int section) {
      if (Syncing()) return;
      Queue([section](ui::Control& control) {
        auto& list = static_cast<ui::ListView&>(control);
        if (section < list.Columns().Count())
          list.UserClickColumn(list.Columns().Item(section + 1));
      });
    });
    // A column the person drags elsewhere gets its new display position in the model.
    QObject::connect(report_->header(), &QHeaderView::sectionMoved, [this](int, int, int) {
      if (Syncing()) return;
      std::vector<int32_t> positions;
      for (int logical = 0; logical < report_->header()->count(); ++logical)
        positions.push_back(report_->header()->visualIndex(logical) + 1);
      Queue([positions](ui::Control& control) {
        auto& columns = static_cast<ui::ListView&>(control).Columns();
        for (size_t i = 0; i < positions.size() && i < static_cast<size_t>(columns.Count()); ++i)
          columns.Item(static_cast<int32_t>(i + 1)).SetPosition(positions[i]);
      });
    });
    QObject::connect(report_->verticalScrollBar(), &QScrollBar::actionTriggered, [this](int) {
      const int top = report_->verticalScrollBar()->sliderPosition();
      personScrolled_ = true;
      Queue([top](ui::Control& control) { static_cast<ui::ListView&>(control).UserScroll(top); });
    });
    QObject::connect(report_->horizontalScrollBar(), &QScrollBar::actionTriggered, [this](int) {
      const int left = report_->horizontalScrollBar()->sliderPosition() * win::TwipsPerPixelX();
      personScrolled_ = true;
      Queue([left](ui::Control& control) {
        static_cast<ui::ListView&>(control).UserScrollHorizontal(left);
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& list = static_cast<ui::ListView&>(control);
    SyncView(list);
    SyncColumns(list);
    SyncRows(list);
    SyncSelection(list);
    SyncScroll(list);
    SyncEditing(list);
  }

 private:
  // Records the row selected when a press starts, to tell a click on it from a new choice.
  class PressWatch : public QObject {
   public:
    explicit PressWatch(ListViewMirror* mirror) : QObject(mirror->stack_), mirror_(mirror) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonPress) {
        const QModelIndexList rows = mirror_->report_->selectionModel()->selectedRows();
        mirror_->selectedAtPress_ = rows.isEmpty() ? -1 : rows.front().row();
      }
      return QObject::eventFilter(watched, event);
    }

   private:
    ListViewMirror* mirror_;
  };

  // A row about to be painted whose callback image was not asked for: the next sync asks.
  void RowPainted(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const ListViewRow& shown = rows_[static_cast<size_t>(row)];
    if (shown.callbackImage != kCallbackImageNotAsked || !imagesWanted_.insert(shown.item).second)
      return;
    if (!Syncing() && !wakeQueued_) {
      wakeQueued_ = true;
      Queue([](ui::Control&) {});
    }
  }

  void QueueClick(int row, bool twice) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const ui::ListItem* item = rows_[static_cast<size_t>(row)].item;
    Queue([item, twice](ui::Control& control) {
      auto& list = static_cast<ui::ListView&>(control);
      if (ui::ListItem* live = LiveListItem(list, item))
        twice ? list.UserDblClickItem(*live) : list.UserClickItem(*live);
    });
  }

  // Escape left the editor: the model hears a cancelled edit of the row code opened, else of the
  // current row the person opened.
  void QueueCancelEdit() {
    const int current = report_->selectionModel()->currentIndex().row();
    const ui::ListItem* item = editing_ ? editing_
                               : current >= 0 && static_cast<size_t>(current) < rows_.size()
                                   ? rows_[static_cast<size_t>(current)].item
                                   : nullptr;
    editing_ = nullptr;
    if (!item) return;
    Queue([item](ui::Control& control) {
      auto& list = static_cast<ui::ListView&>(control);
      if (ui::ListItem* live = LiveListItem(list, item)) list.UserCancelLabelEdit(*live);
    });
  }

  // The person checked a row or edited its label: the row now shows that, and the model hears
  // it; the next sync puts back what the model refused.
  void PersonChanged(QStandardItem& cell) {
    if (Syncing() || cell.column() != 0) return;
    const size_t row = static_cast<size_t>(cell.row());
    if (row >= rows_.size()) return;
    ListViewRow& shown = rows_[row];
    const ui::ListItem* item = shown.item;
    const int checked = cell.isCheckable() ? (cell.checkState() == Qt::Checked ? 1 : 0) : -1;
    if (checked != shown.checked) {
      shown.checked = checked;
      Queue([item, checked](ui::Control& control) {
        auto& list = static_cast<ui::ListView&>(control);
        ui::ListItem* live = LiveListItem(list, item);
        if (live && live->Checked() != (checked == 1)) list.UserCheckItem(*live);
      });
    }
    const std::string text = FromQt(cell.text());
    if (text != shown.texts.front()) {
      shown.texts.front() = text;
      editing_ = nullptr;
      Queue([item, text](ui::Control& control) {
        auto& list = static_cast<ui::ListView&>(control);
        if (ui::ListItem* live = LiveListItem(list, item)) list.UserEditLabel(*live, text);
      });
    }
  }

  void SyncView(ui::ListView& list) {
    const ui::ImageList* images = list.View() == kListViewIcons ? list.Icons() : list.SmallIcons();
    int handleWidth = 0, handleHeight = 0;
    const QSize iconSize =
        images ? QSize(images->ImageWidth(), images->ImageHeight())
        : win::ImageList_GetIconSize(list.ShownImageListHandle(), &handleWidth, &handleHeight)
            ? QSize(handleWidth, handleHeight)
            : (list.View() == kListViewIcons ? QSize(32, 32) : QSize(16, 16));
    if (Changed(view_, static_cast<int>(list.View()))) {
      QWidget* shown = view_ == kListViewReport ? static_cast<QWidget*>(report_) : icons_;
      stack_->setCurrentWidget(shown);
      stack_->setFocusProxy(shown);
      icons_->setViewMode(view_ == kListViewIcons ? QListView::IconMode : QListView::ListMode);
      icons_->setFlow(view_ == 2 ? QListView::TopToBottom : QListView::LeftToRight);
      icons_->setWrapping(true);
      icons_->setWordWrap(view_ == kListViewIcons);
      icons_->setSpacing(view_ == kListViewIcons ? 8 : 1);
    }
    if (Changed(labelEdit_, static_cast<int>(list.LabelEdit()))) {
      // Manual editing opens only where code asks (SyncEditing).
      const auto triggers =
          labelEdit_ == 0 ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                          : QAbstractItemView::NoEditTriggers;
      report_->setEditTriggers(triggers);
      icons_->setEditTriggers(triggers);
    }
    if (Changed(iconSize_, iconSize)) {
      report_->setIconSize(iconSize_);
      icons_->setIconSize(iconSize_);
    }
    // The extended styles a program sets: grid lines between cells, a header the person may
    // reorder. A styled item draws its own selection: without it a selected row's texts would
    // show in the selection's text colour on the plain background, unseen.
    if (Changed(gridLines_, static_cast<int>(list.GridLines())))
      report_->setStyleSheet(gridLines_
                                 ? "QTreeView::item { border-right: 1px solid palette(mid);"
                                   " border-bottom: 1px solid palette(mid); }"
                                   " QTreeView::item:selected { background: palette(highlight);"
                                   " color: palette(highlighted-text); }"
                                 : QString());
    if (Changed(reorder_, static_cast<int>(list.AllowColumnReorder())))
      report_->header()->setSectionsMovable(reorder_ != 0);
  }

  void SyncColumns(ui::ListView& list) {
    std::vector<ListViewColumn> columns;
    for (const auto& column : list.Columns())
      columns.push_back(
          {column->Text(), column->Width() / win::TwipsPerPixelX(), column->Alignment()});
    const int count = std::max<int>(1, static_cast<int>(columns.size()));
    if (model_->columnCount() != count) {
      model_->setColumnCount(count);
      columns_.resize(static_cast<size_t>(count));
      // Cells of a new column come with the rows' next look.
      for (ListViewRow& row : rows_) {
        row.texts.resize(static_cast<size_t>(count), std::string());
        row.looks.resize(static_cast<size_t>(count), {false, -1});
      }
    }
    if (Changed(headerShown_, !columns.empty())) report_->setHeaderHidden(!headerShown_);
    // Display order: column positions are 1-based; a column without one keeps its index.
    QHeaderView* columnOrder = report_->header();
    for (size_t i = 0; i < columns.size(); ++i) {
      const int visual =
          static_cast<int>(list.Columns().Item(static_cast<int32_t>(i + 1)).Position()) - 1;
      const int logical = static_cast<int>(i);
      if (visual >= 0 && visual < count && columnOrder->visualIndex(logical) != visual)
        columnOrder->moveSection(columnOrder->visualIndex(logical), visual);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
      ListViewColumn& shown = columns_[i];
      const int logical = static_cast<int>(i);
      if (shown.text != columns[i].text)
        model_->setHorizontalHeaderItem(logical, new QStandardItem(ToQt(columns[i].text)));
      if (shown.width != columns[i].width) report_->setColumnWidth(logical, columns[i].width);
      if (shown.alignment != columns[i].alignment) {
        const Qt::Alignment alignment = AlignmentOfColumn(i == 0 ? 0 : columns[i].alignment);
        if (QStandardItem* header = model_->horizontalHeaderItem(logical))
          header->setTextAlignment(alignment);
        for (int row = 0; row < model_->rowCount(); ++row)
          if (QStandardItem* cell = model_->item(row, logical)) cell->setTextAlignment(alignment);
      }
      Changed(shown, columns[i]);
    }
    const bool sorted = list.Sorted() && list.SortKey() < static_cast<int16_t>(count);
    QHeaderView* header = report_->header();
    const Qt::SortOrder order = list.SortOrder() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Clicking a header turns Qt's indicator; the model's sort decides.
    if (header->isSortIndicatorShown() != sorted) header->setSortIndicatorShown(sorted);
    if (sorted &&
        (header->sortIndicatorSection() != list.SortKey() || header->sortIndicatorOrder() != order))
      header->setSortIndicator(list.SortKey(), order);
  }

  ListViewRow RowOf(ui::ListView& list, const ui::ListItem& item) const {
    ListViewRow row;
    row.item = &item;
    const size_t count = static_cast<size_t>(model_->columnCount());
    row.texts.reserve(count);
    row.looks.reserve(count);
    row.texts.push_back(item.Text());
    row.looks.emplace_back(item.Bold(), 0);
    const auto& subItems = item.ListSubItems();
    for (size_t column = 1; column < count; ++column) {
      const int32_t position = static_cast<int32_t>(column);
      if (position <= subItems.Count()) {
        const ui::ListSubItem& sub = subItems.Item(position);
        row.texts.push_back(sub.Text());
        row.looks.emplace_back(sub.Bold(), sub.ForeColor());
      } else {
        row.texts.emplace_back();
        row.looks.emplace_back(false, 0);
      }
    }
    row.picture = list.View() == kListViewIcons
                      ? ImageListPicture(list.Icons(), item.Icon())
                      : ImageListPicture(list.SmallIcons(), item.SmallIcon());
    if (item.ImageCallback() && list.ShownImageListHandle())
      row.callbackImage = kCallbackImageNotAsked;
    row.checked = list.Checkboxes() ? (item.Checked() ? 1 : 0) : -1;
    row.ghosted = item.Ghosted();
    row.toolTip = item.ToolTipText();
    return row;
  }

  // Brings the cells of `at` from what they show (`shown`) to `row`.
  void ShowRow(ui::ListView& list, int at, ListViewRow& shown, const ListViewRow& row) {
    const ui::ImageList* images = list.View() == kListViewIcons ? list.Icons() : list.SmallIcons();
    const bool editable = list.LabelEdit() == 0 || list.EditingItem() == row.item;
    for (size_t column = 0; column < row.texts.size(); ++column) {
      QStandardItem* cell = model_->item(at, static_cast<int>(column));
      if (!cell) {
        cell = NewCell(static_cast<int>(column));
        model_->setItem(at, static_cast<int>(column), cell);
      }
      const bool fresh = column >= shown.texts.size();
      if (fresh || shown.texts[column] != row.texts[column]) cell->setText(ToQt(row.texts[column]));
      const bool looksChanged =
          fresh || shown.looks[column] != row.looks[column] || shown.ghosted != row.ghosted;
      if (looksChanged) {
        // Only a bold cell holds a font of its own; the others follow the control's.
        if (row.looks[column].first) {
          QFont font = stack_->font();
          font.setBold(true);
          cell->setFont(font);
        } else {
          cell->setData(QVariant(), Qt::FontRole);
        }
        const int32_t color = row.looks[column].second;
        if (row.ghosted)
          cell->setForeground(QColor(Qt::gray));
        else if (color != 0)
          cell->setForeground(ColorOf(ColorRefOf(color)));
        else
          cell->setData(QVariant(), Qt::ForegroundRole);
      }
    }
    QStandardItem* first = model_->item(at, 0);
    if (shown.picture != row.picture || shown.callbackImage != row.callbackImage ||
        shown.item == nullptr) {
      QPixmap pixmap;
      if (row.callbackImage == kNoCallbackImage) {
        if (images) pixmap = ImageListPixmap(*images, row.picture);
      } else {
        pixmap = ImageListHandlePixmap(list.ShownImageListHandle(), row.callbackImage);
        if (pixmap.isNull() && !iconSize_.isEmpty()) {
          // Until it is asked for, an empty picture keeps the row's place at its full size.
          pixmap = QPixmap(iconSize_);
          pixmap.fill(Qt::transparent);
        }
      }
      first->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    }
    if (shown.checked != row.checked || shown.item == nullptr) {
      first->setCheckable(row.checked >= 0);
      if (row.checked >= 0)
        first->setCheckState(row.checked == 1 ? Qt::Checked : Qt::Unchecked);
      else
        first->setData(QVariant(), Qt::CheckStateRole);
    }
    if (shown.toolTip != row.toolTip) first->setToolTip(ToQt(row.toolTip));
    if (first->isEditable() != editable) first->setEditable(editable);
    shown = row;
    ++context_.updated;
  }

  QStandardItem* NewCell(int column) const {
    auto* cell = new QStandardItem;
    cell->setEditable(false);
    cell->setTextAlignment(
        AlignmentOfColumn(column == 0 ? 0 : columns_[static_cast<size_t>(column)].alignment));
    return cell;
  }

  QList<QStandardItem*> NewCells() const {
    QList<QStandardItem*> cells;
    for (int column = 0; column < model_->columnCount(); ++column) cells.append(NewCell(column));
    return cells;
  }

  void SyncRows(ui::ListView& list) {
    const PictureSource source(
        static_cast<int>(list.View()),
        std::make_tuple(list.Icons(), list.SmallIcons(), list.ShownImageListHandle()));
    if (Changed(pictureView_, source)) {
      for (ListViewRow& row : rows_) {
        row.picture = "?";
        row.callbackImage = kNoCallbackImage;
      }
    }
    wakeQueued_ = false;
    const auto& items = list.Items();
    // Rows of items that went.
    std::vector<const ui::ListItem*> wanted;
    wanted.reserve(static_cast<size_t>(items.Count()));
    for (const auto& item : items) wanted.push_back(item.get());
    std::vector<const ui::ListItem*> sortedWanted = wanted;
    std::sort(sortedWanted.begin(), sortedWanted.end());
    for (size_t i = rows_.size(); i-- > 0;) {
      if (std::binary_search(sortedWanted.begin(), sortedWanted.end(), rows_[i].item)) continue;
      model_->removeRow(static_cast<int>(i));
      rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
      ++context_.updated;
    }
    // Then each place in the model's order: the row already there, one moved up, or a new one.
    for (size_t i = 0; i < wanted.size(); ++i) {
      const int at = static_cast<int>(i);
      if (i >= rows_.size() || rows_[i].item != wanted[i]) {
        auto found = std::find_if(rows_.begin() + static_cast<std::ptrdiff_t>(i), rows_.end(),
                                  [&](const ListViewRow& row) { return row.item == wanted[i]; });
        if (found != rows_.end()) {
          const int from = static_cast<int>(found - rows_.begin());
          ListViewRow moved = std::move(*found);
          rows_.erase(found);
          rows_.insert(rows_.begin() + at, std::move(moved));
          model_->insertRow(at, model_->takeRow(from));
        } else {
          rows_.insert(rows_.begin() + at, ListViewRow());
          model_->insertRow(at, NewCells());
        }
        ++context_.updated;
      }
      ListViewRow row = RowOf(list, *wanted[i]);
      ListViewRow& shown = rows_[i];
      if (row.callbackImage == kCallbackImageNotAsked) {
        // Asked once, when the row was painted without it; the answer stays.
        if (shown.item == row.item && shown.callbackImage >= win::I_IMAGECALLBACK)
          row.callbackImage = shown.callbackImage;
        else if (imagesWanted_.count(row.item))
          row.callbackImage = list.CallbackImage(*row.item);
      }
      if (shown.item != row.item || shown.texts != row.texts || shown.looks != row.looks ||
          shown.picture != row.picture || shown.callbackImage != row.callbackImage ||
          shown.checked != row.checked || shown.ghosted != row.ghosted ||
          shown.toolTip != row.toolTip ||
          model_->item(at, 0)->isEditable() !=
              (list.LabelEdit() == 0 || list.EditingItem() == row.item))
        ShowRow(list, at, shown, row);
    }
    imagesWanted_.clear();
  }

  void SyncSelection(ui::ListView& list) {
    QItemSelectionModel* selection = report_->selectionModel();
    const ui::ListItem* selected = list.SelectedItem();
    const int row = selected ? selected->Index() - 1 : -1;
    const QModelIndex current = selection->currentIndex();
    if (row < 0) {
      if (selection->hasSelection()) selection->clearSelection();
      return;
    }
    const QModelIndex wanted = model_->index(row, 0);
    if (current != wanted || !selection->isRowSelected(row)) {
      selection->setCurrentIndex(wanted,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      ++context_.updated;
    }
  }

  // The model's scroll position goes to Qt when the model moved it; after the person's own
  // scroll Qt already shows it.
  void SyncScroll(ui::ListView& list) {
    const std::pair<int, int> scroll(list.TopIndex(), list.ScrollLeft() / win::TwipsPerPixelX());
    if (personScrolled_) {
      personScrolled_ = false;
      scroll_ = scroll;
      return;
    }
    if (scroll == scroll_) return;
    if (scroll.first != scroll_.first) report_->verticalScrollBar()->setValue(scroll.first);
    if (scroll.second != scroll_.second) report_->horizontalScrollBar()->setValue(scroll.second);
    scroll_ = scroll;
    ++context_.updated;
  }

  // Code opened a label edit (also with manual editing): the row's editor opens.
  void SyncEditing(ui::ListView& list) {
    const ui::ListItem* editing = list.EditingItem();
    if (editing == editing_) return;
    editing_ = editing;
    if (!editing) return;
    QAbstractItemView* view =
        view_ == kListViewReport ? static_cast<QAbstractItemView*>(report_) : icons_;
    QStandardItem* cell = model_->item(editing->Index() - 1, 0);
    if (!cell) return;
    view->edit(cell->index());
    ++context_.updated;
  }

  QStackedWidget* stack_;
  QStandardItemModel* model_;
  QTreeView* report_;
  QListView* icons_;
  std::vector<ListViewRow> rows_;
  std::vector<ListViewColumn> columns_;
  int view_ = -1;
  int labelEdit_ = -1;
  int gridLines_ = -1;
  int reorder_ = -1;
  QSize iconSize_;
  bool headerShown_ = true;
  // The view and image lists the rows' pictures were taken for.
  using PictureSource =
      std::pair<int, std::tuple<const ui::ImageList*, const ui::ImageList*, win::HIMAGELIST>>;
  PictureSource pictureView_{-1, {}};
  // Items whose rows were painted before their callback image was asked for.
  std::set<const ui::ListItem*> imagesWanted_;
  bool wakeQueued_ = false;
  std::pair<int, int> scroll_{-1, -1};
  bool personScrolled_ = false;
  int selectedAtPress_ = -1;
  const ui::ListItem* editing_ = nullptr;
};

}  // namespace

void AddListViewMirrors(MirrorRegistry& registry) {
  registry.Add("ListView", MakeMirror<ListViewMirror>);
}

}  // namespace uiqt
