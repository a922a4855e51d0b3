// Owner-drawn list boxes and combo boxes: the items show what the owner drew (the drawing
// record), not Qt's text. The list replays its last painting, or its printing when its rows,
// selection or scroll changed since (a selection is drawn outside a painting); the person's
// mouse goes to the model as it is, so a press selects the item under it. The combo's field is
// its printing, its dropped list each item as the owner draws it.
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "Mirror.h"
#include "MouseInput.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/ListBox.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

std::vector<std::string> OwnerDrawnRowsOf(const ui::ListControl& list) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
  return rows;
}

// What an owner-drawn list shows: when any of it changes, the list is printed again.
struct OwnerDrawnState {
  std::vector<std::string> rows;
  std::vector<int32_t> data;
  int32_t index = -1;
  int32_t top = 0;
  bool usable = true;
  bool focused = false;
  int32_t paints = 0;
  QSize size;
  bool operator==(const OwnerDrawnState&) const = default;
};

OwnerDrawnState OwnerDrawnStateOf(ui::ListControl& list, const DisplayContext& context) {
  OwnerDrawnState state{OwnerDrawnRowsOf(list),
                        {},
                        list.ListIndex(),
                        list.TopIndex(),
                        list.IsUsable(),
                        list.HasFocus(),
                        context.PaintCount(list.hWnd()),
                        QSize(list.Width(), list.Height())};
  for (int32_t i = 0; i < list.ListCount(); ++i) state.data.push_back(list.ItemData(i));
  return state;
}

// The list's face; the wheel scrolls the model's top row.
class OwnerDrawnListWidget : public RecordWidget {
 public:
  OwnerDrawnListWidget(DisplayContext& context, ui::WindowHandle handle)
      : context_(context), handle_(handle) {}

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const int rows = -event->angleDelta().y() / 40;
    if (rows == 0 || context_.Syncing()) return;
    context_.Queue(handle_, [rows](ui::Control& control) {
      auto& list = static_cast<ui::ListControl&>(control);
      list.SetTopIndex(std::clamp(list.TopIndex() + rows, 0, std::max(0, list.ListCount() - 1)));
    });
  }

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
};

class OwnerDrawnListMirror : public Mirror {
 public:
  OwnerDrawnListMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    widget_ = new OwnerDrawnListWidget(context, Handle());
    widget_->setAutoFillBackground(true);
    widget_->setFocusPolicy(Qt::StrongFocus);
    SetWidget(widget_);
    widget_->installEventFilter(new MouseForwarder(widget_, context, Handle(), false));
    TakeKeys(widget_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& list = static_cast<ui::ListBox&>(control);
    if (Changed(backColor_, list.BackColor())) {
      QPalette palette = widget_->palette();
      palette.setColor(QPalette::Window, ColorOf(ColorRefOf(backColor_)));
      widget_->setPalette(palette);
    }
    if (!Changed(state_, OwnerDrawnStateOf(list, context_))) return;
    // A fresh painting shows all; after a change without one, the list is printed now.
    widget_->SetCalls(state_.paints != paints_ ? RecordOf(list, context_) : PrintOf(list));
    paints_ = state_.paints;
  }

 private:
  OwnerDrawnListWidget* widget_;
  int32_t backColor_ = -1;
  OwnerDrawnState state_;
  int32_t paints_ = 0;
};

// Each row of the dropped list painted from what the owner drew for it.
class DrawnItemsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::vector<std::vector<win::DrawCall>> items;
  int height = 16;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (index.row() < 0 || static_cast<size_t>(index.row()) >= items.size()) return;
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    ReplayCalls(*painter, items[index.row()]);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), height);
  }
};

// The closed combo: Qt's frame and arrow, the field as the owner drew it.
class OwnerDrawnComboWidget : public QComboBox {
 public:
  OwnerDrawnComboWidget(DisplayContext& context, ui::WindowHandle handle)
      : context_(context), handle_(handle) {}
  void SetField(std::vector<win::DrawCall> calls) {
    field_ = std::move(calls);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    ReplayCalls(painter, field_);
  }
  void showPopup() override {
    // Dropping the list down is the person's; the owner may fill it then.
    if (!context_.Syncing())
      context_.Queue(handle_, [](ui::Control& control) {
        static_cast<ui::ComboBox&>(control).UserDropDown();
      });
    QComboBox::showPopup();
  }

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
  std::vector<win::DrawCall> field_;
};

class OwnerDrawnComboMirror : public Mirror {
 public:
  OwnerDrawnComboMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    combo_ = new OwnerDrawnComboWidget(context, Handle());
    delegate_ = new DrawnItemsDelegate(combo_);
    combo_->setItemDelegate(delegate_);
    SetWidget(combo_);
    TakeFocus(combo_);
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
    if (!Changed(state_, OwnerDrawnStateOf(combo, context_))) return;
    if (Changed(rows_, state_.rows)) {
      combo_->clear();
      for (const std::string& row : rows_) combo_->addItem(ToQt(row));
    }
    if (combo_->currentIndex() != combo.ListIndex()) combo_->setCurrentIndex(combo.ListIndex());
    delegate_->height = combo.ItemHeight(0);
    delegate_->items =
        DrawnItemsOf(combo, combo.Width() / win::TwipsPerPixelX(), delegate_->height);
    combo_->SetField(PrintOf(combo));
  }

 private:
  OwnerDrawnComboWidget* combo_;
  DrawnItemsDelegate* delegate_;
  OwnerDrawnState state_;
  std::vector<std::string> rows_;
};

// The kind's plain mirror, unless the owner draws the items.
template <class OwnerDrawn>
MirrorFactory OwnerDrawnOr(const MirrorFactory* plain) {
  MirrorFactory fallback = plain ? *plain : MirrorFactory(MakePlaceholderMirror);
  return [fallback](ui::Control& control, DisplayContext& context) -> std::unique_ptr<Mirror> {
    if (static_cast<ui::ListControl&>(control).IsOwnerDrawn())
      return std::make_unique<OwnerDrawn>(control, context);
    return fallback(control, context);
  };
}

}  // namespace

void AddOwnerDrawMirrors(MirrorRegistry& registry) {
  registry.Add("ListBox", OwnerDrawnOr<OwnerDrawnListMirror>(registry.Find("ListBox")));
  registry.Add("ComboBox", OwnerDrawnOr<OwnerDrawnComboMirror>(registry.Find("ComboBox")));
}

}  // namespace uiqt
