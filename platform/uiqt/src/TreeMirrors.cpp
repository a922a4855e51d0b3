// The tree view: one item per node, brought in step by the tree's own list of changes, so a
// change to one node of a large tree touches one item. The person's choices go back as the
// model's user actions: a node chosen by click or keys is UserClickNode, the expand buttons and
// keys UserExpand, a check box UserCheckNode, an edited label UserEditLabel; the right button
// goes to the model's mouse events (HitTest finds the node there, at rows of the model's
// height and the same top row), and the Menu key and Shift+F10 click it on the selected node.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/Constants.h"
#include "ui/TreeView.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

constexpr int kTreeSerialRole = Qt::UserRole;
// What the last sync showed, to tell the person's edits from the display's own.
constexpr int kTreeShownTextRole = Qt::UserRole + 1;

uint64_t SerialOfItem(const QTreeWidgetItem* item) {
  return item ? item->data(0, kTreeSerialRole).toULongLong() : 0;
}

// A y (twips) in the model's row of the node, checked by the model's own hit test; none when
// the model does not show the node among its visible rows.
std::optional<int32_t> TreeRowOfNode(const ui::TreeView& tree, const ui::Node& node, int32_t x) {
  const std::vector<ui::Node*> shown = tree.DisplayedNodes();
  const auto found = std::find(shown.begin(), shown.end(), &node);
  if (found == shown.end()) return std::nullopt;
  const int32_t row = static_cast<int32_t>(found - shown.begin()) - tree.TopIndex();
  const int32_t y = row * ui::TreeView::kRowHeight + ui::TreeView::kRowHeight / 2;
  if (row < 0 || tree.HitTest(x, y) != &node) return std::nullopt;
  return y;
}

// The same, with the node brought into the model's view first when the model shows it elsewhere
// (a pending expansion or scroll, a tree grown below its visible rows): the node the person
// pointed at is the one the model finds.
std::optional<int32_t> TreeRowShowing(ui::TreeView& tree, ui::Node& node, int32_t x) {
  if (auto y = TreeRowOfNode(tree, node, x)) return y;
  node.EnsureVisible();
  return TreeRowOfNode(tree, node, x);
}

// The context menu keys (the Menu key, Shift+F10): the right button's click on the chosen node.
bool IsContextMenuKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Menu ||
         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

ui::Node* TreeNodeBySerial(ui::TreeView& tree, uint64_t serial) {
  for (int32_t i = 1; i <= tree.Nodes().Count(); ++i)
    if (tree.Nodes().Item(i).Serial() == serial) return &tree.Nodes().Item(i);
  return nullptr;
}

// Rows as high as the model's, so that the model's hit test and the person's row agree.
class TreeRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(ui::TreeView::kRowHeight / win::TwipsPerPixelY());
    return size;
  }
};

class TreeViewMirror : public Mirror {
 public:
  TreeViewMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setUniformRowHeights(true);
    tree_->setItemDelegate(new TreeRowDelegate(tree_));
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    tree_->setIconSize(QSize(16, 16));
    SetWidget(tree_);
    TakeFocus(tree_);
    tree_->viewport()->installEventFilter(new MouseFilter(*this));
    tree_->installEventFilter(new MouseFilter(*this));
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* item) {
      // A click is taken at its release; this is the keys' move.
      if (!Syncing() && item && !pressing_) QueueOnNode(item, &ui::TreeView::UserClickNode);
    });
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, [this](QTreeWidgetItem* item) {
      if (!Syncing()) QueueOnNode(item, &ui::TreeView::UserDblClickNode);
    });
    QObject::connect(tree_, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
      if (!Syncing()) QueueExpand(item, true);
    });
    QObject::connect(tree_, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) {
      if (!Syncing()) QueueExpand(item, false);
    });
    QObject::connect(tree_, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item) {
      if (Syncing()) return;
      const uint64_t serial = SerialOfItem(item);
      recheck_.insert(serial);
      const QString text = item->text(0);
      if (text != item->data(0, kTreeShownTextRole).toString()) {
        const std::string edited = FromQt(text);
        Queue([serial, edited](ui::Control& control) {
          auto& tree = static_cast<ui::TreeView&>(control);
          if (ui::Node* node = TreeNodeBySerial(tree, serial)) tree.UserEditLabel(*node, edited);
        });
      } else if (item->checkState(0) != (checked_.count(serial) ? Qt::Checked : Qt::Unchecked)) {
        QueueOnNode(item, &ui::TreeView::UserCheckNode);
      }
    });
    QObject::connect(tree_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
      if (Syncing()) return;
      Queue([value](ui::Control& control) {
        static_cast<ui::TreeView&>(control).SetTopIndex(value);
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& tree = static_cast<ui::TreeView&>(control);
    ui::TreeView::Changes changes = tree.TakeChanges();
    const bool restyle =
        Changed(style_, std::make_tuple(static_cast<const ui::ImageList*>(tree.ImageListRef()),
                                        tree.LabelEdit(), tree.Checkboxes(), tree.Indentation()));
    if (restyle) tree_->setIndentation(tree.Indentation() / win::TwipsPerPixelX());
    if (!built_ || restyle) {
      Build(tree);
    } else {
      if (changes.topLevel) SyncChildItems(tree_->invisibleRootItem(), tree.Roots());
      for (ui::Node* parent : changes.parents)
        if (auto found = items_.find(parent->Serial()); found != items_.end())
          SyncChildItems(found->second.item, parent->ChildNodes());
      for (ui::Node* node : changes.nodes) ShowLook(node->Serial());
      for (uint64_t serial : recheck_) ShowLook(serial);
    }
    recheck_.clear();
    const uint64_t selected = tree.SelectedItem() ? tree.SelectedItem()->Serial() : 0;
    if (Changed(selected_, selected)) {
      ShowLook(shownSelected_);
      ShowLook(selected);
      shownSelected_ = selected;
    }
    if (SerialOfItem(tree_->currentItem()) != selected) {
      auto found = items_.find(selected);
      tree_->setCurrentItem(found == items_.end() ? nullptr : found->second.item);
      ++context_.updated;
    }
    if (Changed(top_, tree.TopIndex()) && tree_->verticalScrollBar()->value() != top_)
      tree_->verticalScrollBar()->setValue(top_);
  }

 private:
  struct Entry {
    QTreeWidgetItem* item;
    ui::Node* node;
  };

  // The right button goes to the model's mouse events; a left click is a node click at its
  // release on the node it was pressed on.
  class MouseFilter : public QObject {
   public:
    explicit MouseFilter(TreeViewMirror& mirror) : QObject(mirror.tree_), mirror_(mirror) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (mirror_.Syncing()) return QObject::eventFilter(watched, event);
      const auto type = event->type();
      if (type == QEvent::KeyPress && IsContextMenuKey(*static_cast<QKeyEvent*>(event))) {
        mirror_.QueueContextMenuKey();
        return true;
      }
      // The keys above open the menu; the platform's own keyboard menu event would repeat it.
      if (type == QEvent::ContextMenu &&
          static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
      if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      if (mouse->button() == Qt::LeftButton) {
        // A press on the expand button is no click on the node.
        QTreeWidgetItem* item = mirror_.tree_->itemAt(at);
        if (item && !mirror_.tree_->visualItemRect(item).contains(at)) item = nullptr;
        if (type == QEvent::MouseButtonPress) {
          mirror_.pressing_ = true;
          mirror_.pressed_ = item;
        } else {
          mirror_.pressing_ = false;
          if (item && item == mirror_.pressed_)
            mirror_.QueueOnNode(item, &ui::TreeView::UserClickNode);
        }
      } else if (mouse->button() == Qt::RightButton) {
        const int32_t x = at.x() * win::TwipsPerPixelX();
        const int32_t y = at.y() * win::TwipsPerPixelY();
        const bool down = type == QEvent::MouseButtonPress;
        const uint64_t serial = SerialOfItem(mirror_.tree_->itemAt(at));
        mirror_.Queue([down, x, y, serial](ui::Control& control) {
          // The model hit-tests its own rows, which a pending expansion or scroll may set apart
          // from the rows shown: the node the person pointed at is the one found.
          auto& tree = static_cast<ui::TreeView&>(control);
          int32_t rowY = y;
          if (ui::Node* node = serial ? TreeNodeBySerial(tree, serial) : nullptr)
            rowY = TreeRowShowing(tree, *node, x).value_or(y);
          if (down)
            control.UserMouseDown(ui::vbRightButton, 0, x, rowY);
          else
            control.UserMouseUp(ui::vbRightButton, 0, x, rowY);
        });
        return true;
      }
      return QObject::eventFilter(watched, event);
    }

   private:
    TreeViewMirror& mirror_;
  };

  void QueueContextMenuKey() {
    Queue([](ui::Control& control) {
      auto& tree = static_cast<ui::TreeView&>(control);
      ui::Node* node = tree.SelectedItem();
      const int32_t x = win::TwipsPerPixelX();
      const std::optional<int32_t> y = node ? TreeRowShowing(tree, *node, x) : std::nullopt;
      if (!y) return;
      if (control.UserMouseDown(ui::vbRightButton, 0, x, *y))
        control.UserMouseUp(ui::vbRightButton, 0, x, *y);
    });
  }

  void QueueOnNode(QTreeWidgetItem* item, bool (ui::TreeView::*act)(ui::Node&)) {
    const uint64_t serial = SerialOfItem(item);
    recheck_.insert(serial);
    Queue([serial, act](ui::Control& control) {
      auto& tree = static_cast<ui::TreeView&>(control);
      if (ui::Node* node = TreeNodeBySerial(tree, serial)) (tree.*act)(*node);
    });
  }

  void QueueExpand(QTreeWidgetItem* item, bool expand) {
    const uint64_t serial = SerialOfItem(item);
    recheck_.insert(serial);
    Queue([serial, expand](ui::Control& control) {
      auto& tree = static_cast<ui::TreeView&>(control);
      if (ui::Node* node = TreeNodeBySerial(tree, serial)) tree.UserExpand(*node, expand);
    });
  }

  void Build(ui::TreeView& tree) {
    tree_->clear();
    items_.clear();
    checked_.clear();
    images_ = tree.ImageListRef();
    editable_ = tree.LabelEdit() == 0;
    checkboxes_ = tree.Checkboxes();
    QList<QTreeWidgetItem*> roots;
    for (ui::Node* node : tree.Roots()) roots.push_back(MakeItem(node));
    tree_->addTopLevelItems(roots);
    for (ui::Node* node : tree.Roots()) ShowExpansion(node);
    built_ = true;
    ++context_.updated;
  }

  QTreeWidgetItem* MakeItem(ui::Node* node) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kTreeSerialRole, QVariant::fromValue<qulonglong>(node->Serial()));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) flags |= Qt::ItemIsEditable;
    if (checkboxes_) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    items_[node->Serial()] = {item, node};
    ApplyLook(*item, *node);
    for (ui::Node* child : node->ChildNodes()) item->addChild(MakeItem(child));
    return item;
  }

  // Qt keeps an item's expansion only while it is in the view.
  void ShowExpansion(ui::Node* node) {
    if (!node->Expanded()) return;
    items_[node->Serial()].item->setExpanded(true);
    for (ui::Node* child : node->ChildNodes()) ShowExpansion(child);
  }

  void Forget(QTreeWidgetItem* item) {
    const uint64_t serial = SerialOfItem(item);
    items_.erase(serial);
    checked_.erase(serial);
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  }

  // The children of `parent` in step with `nodes`: gone ones removed, new ones inserted in
  // place; only a reordering (a sort) takes them all out and back.
  void SyncChildItems(QTreeWidgetItem* parent, const std::vector<ui::Node*>& nodes) {
    std::unordered_set<uint64_t> wanted;
    for (ui::Node* node : nodes) wanted.insert(node->Serial());
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      if (wanted.count(SerialOfItem(parent->child(i)))) continue;
      Forget(parent->child(i));
      delete parent->takeChild(i);
      ++context_.updated;
    }
    int at = 0;
    for (ui::Node* node : nodes) {
      if (at < parent->childCount() && SerialOfItem(parent->child(at)) == node->Serial()) {
        ++at;
        continue;
      }
      if (items_.count(node->Serial())) {
        Reorder(parent, nodes);
        return;
      }
      parent->insertChild(at++, MakeItem(node));
      ShowExpansion(node);
      ++context_.updated;
    }
  }

  void Reorder(QTreeWidgetItem* parent, const std::vector<ui::Node*>& nodes) {
    parent->takeChildren();
    QList<QTreeWidgetItem*> ordered;
    for (ui::Node* node : nodes) ordered.push_back(items_[node->Serial()].item);
    parent->addChildren(ordered);
    for (ui::Node* node : nodes) ShowExpansion(node);
    ++context_.updated;
  }

  void ShowLook(uint64_t serial) {
    auto found = items_.find(serial);
    if (found == items_.end()) return;
    if (ApplyLook(*found->second.item, *found->second.node)) ++context_.updated;
  }

  // The node's text, picture, font, colour, check and expansion on its item; true when any
  // differed.
  bool ApplyLook(QTreeWidgetItem& item, const ui::Node& node) {
    bool changed = false;
    const QString text = ToQt(node.Text());
    if (item.text(0) != text || item.data(0, kTreeShownTextRole).toString() != text) {
      item.setData(0, kTreeShownTextRole, text);
      item.setText(0, text);
      changed = true;
    }
    const std::string& image =
        node.Selected() && !node.SelectedImage().empty()   ? node.SelectedImage()
        : node.Expanded() && !node.ExpandedImage().empty() ? node.ExpandedImage()
                                                           : node.Image();
    const QString imageKey = ToQt(image);
    if (item.data(0, Qt::UserRole + 2).toString() != imageKey) {
      item.setData(0, Qt::UserRole + 2, imageKey);
      item.setIcon(0, QIcon(ImageListPixmap(images_, image)));
      changed = true;
    }
    if (item.font(0).bold() != node.Bold()) {
      QFont font = item.font(0);
      font.setBold(node.Bold());
      item.setFont(0, font);
      changed = true;
    }
    const QBrush foreground =
        node.ForeColor() == 0 ? QBrush() : QBrush(ColorOf(ColorRefOf(node.ForeColor())));
    if (item.foreground(0) != foreground) {
      item.setForeground(0, foreground);
      changed = true;
    }
    if (checkboxes_) {
      const Qt::CheckState state = node.Checked() ? Qt::Checked : Qt::Unchecked;
      if (node.Checked())
        checked_.insert(node.Serial());
      else
        checked_.erase(node.Serial());
      if (item.data(0, Qt::CheckStateRole).isNull() || item.checkState(0) != state) {
        item.setCheckState(0, state);
        changed = true;
      }
    }
    if (item.treeWidget() && item.isExpanded() != node.Expanded()) {
      item.setExpanded(node.Expanded());
      changed = true;
    }
    return changed;
  }

  QTreeWidget* tree_;
  std::unordered_map<uint64_t, Entry> items_;
  std::unordered_set<uint64_t> checked_;
  // Items the person changed: their look is compared again at the next sync, as the model may
  // have refused the change.
  std::unordered_set<uint64_t> recheck_;
  const ui::ImageList* images_ = nullptr;
  bool editable_ = false;
  bool checkboxes_ = false;
  bool built_ = false;
  bool pressing_ = false;
  QTreeWidgetItem* pressed_ = nullptr;
  std::tuple<const ui::ImageList*, int16_t, bool, int32_t> style_{nullptr, -1, false, -1};
  uint64_t selected_ = ~uint64_t{0};
  uint64_t shownSelected_ = 0;
  int32_t top_ = -1;
};

}  // namespace

void AddTreeMirrors(MirrorRegistry& registry) {
  registry.Add("TreeView", MakeMirror<TreeViewMirror>);
}

}  // namespace uiqt
