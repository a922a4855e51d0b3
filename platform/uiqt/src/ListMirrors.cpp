// The list kinds: combo box (drop-down combo, simple combo, drop-down list), list box and the
// check list box. Rows are brought in step one by one (a changed text, an insert or removal at
// the end), so the view keeps its scroll position; the person's choice is UserSelect, a check
// box of a row the press on its check area. A check list whose owner draws its items (a
// thumbnail, a lock) shows beside Qt's check box what the owner drew, at the owner's row height.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "KeyInput.h"
#include "Mirror.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/CheckListBox.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

std::vector<std::string> RowsOf(const ui::ListControl& list) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(list.ListCount()));
  for (int32_t i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
  return rows;
}

// Brings `shown` to `rows` through the three edits a view takes without a rebuild.
template <class SetText, class Insert, class RemoveLast>
void SyncRows(std::vector<std::string>& shown, const std::vector<std::string>& rows, SetText set,
              Insert insert, RemoveLast removeLast) {
  const size_t common = std::min(shown.size(), rows.size());
  for (size_t i = 0; i < common; ++i)
    if (shown[i] != rows[i]) set(static_cast<int>(i), rows[i]);
  for (size_t i = common; i < rows.size(); ++i) insert(static_cast<int>(i), rows[i]);
  for (size_t i = shown.size(); i > rows.size(); --i) removeLast(static_cast<int>(i - 1));
  shown = rows;
}

class ComboBoxMirror : public Mirror {
 public:
  ComboBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    combo_ = new QComboBox;
    auto& combo = static_cast<ui::ComboBox&>(control);
    combo_->setEditable(combo.Style() != ui::vbComboDropDownList);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    SetWidget(combo_);
    TakeFocus(combo_);
    if (QLineEdit* edit = combo_->lineEdit()) {
      TakeKeys(edit);
      TakeEditedText(edit, context_, Handle(), [](ui::Control& control, const std::string& text) {
        static_cast<ui::ComboBox&>(control).SetText(text);
      });
    }
    QObject::connect(combo_, &QComboBox::activated, [this](int index) {
      if (!Syncing())
        Queue([index](ui::Control& control) {
          static_cast<ui::ListControl&>(control).UserSelect(index);
        });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& combo = static_cast<ui::ComboBox&>(control);
    SyncRows(
        rows_, RowsOf(combo),
        [&](int i, const std::string& text) { combo_->setItemText(i, ToQt(text)); },
        [&](int i, const std::string& text) { combo_->insertItem(i, ToQt(text)); },
        [&](int i) { combo_->removeItem(i); });
    if (combo_->currentIndex() != combo.ListIndex()) combo_->setCurrentIndex(combo.ListIndex());
    if (QLineEdit* edit = combo_->lineEdit(); edit && edit->text() != ToQt(combo.Text()))
      edit->setText(ToQt(combo.Text()));
    if (Changed(droppedWidth_, combo.DroppedWidth()))
      combo_->view()->setMinimumWidth(droppedWidth_);
  }

 private:
  QComboBox* combo_;
  int32_t droppedWidth_ = 0;
  std::vector<std::string> rows_;
};

// True when the owner drew anything right of the check box the list draws itself.
bool OwnerDrewBesideCheck(const std::vector<win::DrawCall>& calls) {
  for (const win::DrawCall& call : calls)
    if (call.rect.right > ui::CheckListBox::kCheckAreaWidth) return true;
  return false;
}

// Rows of a check list: Qt's check box and selection, then what the owner drew for the item
// right of its own check area, placed where Qt puts the text; a row the owner drew nothing for
// shows its text.
class DrawnCheckRowsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::vector<std::vector<win::DrawCall>> items;
  int height = 0;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const size_t row = static_cast<size_t>(index.row());
    if (row >= items.size() || !OwnerDrewBesideCheck(items[row]))
      return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
    painter->save();
    painter->setClipRect(QRect(text.left(), option.rect.top(), option.rect.right() - text.left(),
                               option.rect.height()));
    painter->translate(text.left() - ui::CheckListBox::kCheckAreaWidth, option.rect.top());
    ReplayCalls(*painter, items[row]);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    return height > 0 ? QSize(plain.width(), std::max(plain.height(), height)) : plain;
  }
};

class ListBoxMirror : public Mirror {
 public:
  ListBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    list_ = new QListWidget;
    SetWidget(list_);
    TakeKeys(list_);
    QObject::connect(list_, &QListWidget::currentRowChanged, [this](int row) {
      if (!Syncing() && row >= 0)
        Queue([row](ui::Control& control) {
          static_cast<ui::ListControl&>(control).UserSelect(row);
        });
    });
    QObject::connect(list_, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
      if (Syncing()) return;
      const int row = list_->row(item);
      // The press on the row's check area, as the model's check list takes it.
      Queue([row](ui::Control& control) {
        auto& list = static_cast<ui::ListBox&>(control);
        const win::RECT rect = list.ItemRect(row);
        const int32_t x = 2 * win::TwipsPerPixelX();
        const int32_t y = (rect.top + 1) * win::TwipsPerPixelY();
        list.UserMouseDown(1, 0, x, y);
        list.UserMouseUp(1, 0, x, y);
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& list = static_cast<ui::ListBox&>(control);
    auto* checks = dynamic_cast<ui::CheckListBox*>(&list);
    SyncRows(
        rows_, RowsOf(list),
        [&](int i, const std::string& text) { list_->item(i)->setText(ToQt(text)); },
        [&](int i, const std::string& text) {
          auto* item = new QListWidgetItem(ToQt(text));
          if (checks) {
            // An item shows its check box only once it has a state.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
          }
          list_->insertItem(i, item);
        },
        [&](int i) { delete list_->takeItem(i); });
    for (int i = 0; checks && i < list_->count(); ++i) {
      const Qt::CheckState state = checks->GetCheck(i) ? Qt::Checked : Qt::Unchecked;
      if (list_->item(i)->checkState() != state) list_->item(i)->setCheckState(state);
    }
    if (list_->currentRow() != list.ListIndex()) list_->setCurrentRow(list.ListIndex());
    if (checks && list.IsOwnerDrawn()) SyncDrawnRows(list);
  }

 private:
  // What the owner draws for each row, drawn again when the list was painted again (the owner
  // invalidated it), its rows, selection or width changed.
  void SyncDrawnRows(ui::ListBox& list) {
    const int32_t height = list.ListCount() > 0 ? list.ItemHeight(0) : 0;
    const int32_t width = list.Width() / win::TwipsPerPixelX();
    DrawnRowsState state{rows_, list.ListIndex(), context_.PaintCount(list.hWnd()), width, height};
    if (!Changed(drawnState_, state)) return;
    std::vector<std::vector<win::DrawCall>> items = DrawnItemsOf(list, width, height);
    if (!drawn_) {
      // A list whose owner draws nothing of its own keeps Qt's rows.
      if (std::none_of(items.begin(), items.end(), OwnerDrewBesideCheck)) return;
      drawn_ = new DrawnCheckRowsDelegate(list_);
      list_->setItemDelegate(drawn_);
    }
    drawn_->height = height;
    drawn_->items = std::move(items);
    list_->doItemsLayout();
    list_->viewport()->update();
  }

  struct DrawnRowsState {
    std::vector<std::string> rows;
    int32_t index = -1;
    int32_t paints = -1;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const DrawnRowsState&) const = default;
  };

  QListWidget* list_;
  std::vector<std::string> rows_;
  DrawnCheckRowsDelegate* drawn_ = nullptr;
  DrawnRowsState drawnState_;
};

}  // namespace

void AddListMirrors(MirrorRegistry& registry) {
  registry.Add("ComboBox", MakeMirror<ComboBoxMirror>);
  registry.Add("ListBox", MakeMirror<ListBoxMirror>);
  registry.Add("CheckListBox", MakeMirror<ListBoxMirror>);
}

}  // namespace uiqt
