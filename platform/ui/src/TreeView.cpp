/*
 * Keeps a tree of nodes and plays the user's actions on it. The flat keyed list owns the nodes,
 * while the root and child lists, the selection and the pending changes hold plain pointers to
 * them. A node is therefore inserted before it is linked, and must be unlinked and forgotten
 * before it is destroyed. Lists of children that changed are gathered until TakeChanges hands them
 * over. Scrolling and hit testing work on the rows left after collapsed branches are skipped.
 */
#include "ui/TreeView.h"

#include <algorithm>

#include "TextOrder.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

namespace {

constexpr int32_t kBorder = 30;
// The bit in a node's pending flags that says it already stands in the list of changed parents.
constexpr uint8_t kNodeChildrenChanged = 2;

// Puts each node before its children, which gives the order of the rows on screen. Nothing below a
// collapsed node is collected.
void CollectShown(const std::vector<Node*>& level, std::vector<Node*>& out) {
  for (Node* node : level) {
    out.push_back(node);
    if (node->Expanded()) CollectShown(node->ChildNodes(), out);
  }
}

}  // namespace

Node& TreeNodes::Add(Node* relative, int16_t relationship, std::string key, std::string text,
                     std::string image, std::string selectedImage) {
  // Tested before the insert, so a bad relationship leaves no unplaced node in the list.
  if (relationship < tvwFirst || relationship > tvwChild) {
    ThrowUiError(UiError::InvalidProcedureCall, "Nodes");
  }
  Node& node = Insert(0, std::move(key), std::make_unique<Node>(*owner_, std::move(text)));
  node.SetImage(std::move(image));
  node.SetSelectedImage(std::move(selectedImage));
  owner_->Place(node, relative, relationship);
  // With nothing selected, the node just added becomes the selection, without an event.
  if (!owner_->selected_) owner_->selected_ = &node;
  return node;
}

Node& TreeNodes::Add(std::string_view relativeKey, int16_t relationship, std::string key,
                     std::string text, std::string image, std::string selectedImage) {
  return Add(&Item(relativeKey), relationship, std::move(key), std::move(text), std::move(image),
             std::move(selectedImage));
}

Node& TreeNodes::Add(int32_t relativeIndex, int16_t relationship, std::string key, std::string text,
                     std::string image, std::string selectedImage) {
  return Add(&Item(relativeIndex), relationship, std::move(key), std::move(text), std::move(image),
             std::move(selectedImage));
}

void TreeNodes::Remove(int32_t index) {
  Node& node = Item(index);
  std::vector<Node*> doomed{&node};
  // The list grows while it is walked, so it is indexed rather than iterated: a push may move its
  // storage. It ends up holding the node and all its descendants.
  for (size_t i = 0; i < doomed.size(); ++i) {
    for (Node* child : doomed[i]->ChildNodes()) doomed.push_back(child);
  }
  // Only the top node needs unlinking, as the links below it go away with the branch. Each removed
  // node is then forgotten, so no pointer to it outlives it.
  owner_->Unlink(node);
  for (Node* gone : doomed) owner_->Forget(*gone);
  // Remove from the last position down so that earlier positions stay valid.
  std::vector<int32_t> positions;
  for (Node* gone : doomed) positions.push_back(gone->Index());
  // Reverse iterators sort in descending order: 2, 5, 3 becomes 5, 3, 2.
  std::sort(positions.rbegin(), positions.rend());
  // Calls the base class on purpose, since the Remove of this class would collect the branch
  // again.
  for (int32_t position : positions) KeyedList::Remove(position);
}

void TreeNodes::Clear() {
  // The pointers are dropped first, before the base class destroys the nodes. The top level stays
  // marked as changed because its rows are gone.
  owner_->pending_ = {};
  owner_->pending_.topLevel = true;
  owner_->roots_.clear();
  owner_->selected_ = nullptr;
  owner_->labelEditNode_ = nullptr;
  owner_->topIndex_ = 0;
  KeyedList::Clear();
}

TreeView::TreeView(Control& container, std::string name)
    : Control(container, name), nodes_(*this, name) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  Move(0, 0, 2400, 3000);
}

void TreeView::SortSiblings(std::vector<Node*>& siblings) {
  SortByText(siblings, &Node::Text);
}

// A null parent stands for the top level. The flag keeps a parent from being listed twice.
void TreeView::TouchChildren(Node* parent) {
  if (!parent) {
    pending_.topLevel = true;
    return;
  }
  if (parent->pending_ & kNodeChildrenChanged) return;
  parent->pending_ |= kNodeChildrenChanged;
  pending_.parents.push_back(parent);
}

TreeView::Changes TreeView::TakeChanges() {
  Changes taken = std::move(pending_);
  // The move doesn't reset the top level flag, so the record is emptied explicitly. Clearing the
  // node flags afterwards lets the next change list the same nodes again.
  pending_ = {};
  for (Node* node : taken.nodes) node->pending_ = 0;
  for (Node* node : taken.parents) node->pending_ = 0;
  return taken;
}

// Only the child relationship places the node under the relative; the others make it a sibling. A
// sorted level ignores the requested place and uses the text order. Otherwise, with siblings A and
// C, the previous relationship to C gives A, new, C. Without a relative the node goes to the end
// of the roots, unless they are sorted.
void TreeView::Place(Node& node, Node* relative, int16_t relationship) {
  Node* parent = nullptr;
  if (relative) parent = relationship == tvwChild ? relative : relative->parent_;
  node.parent_ = parent;
  std::vector<Node*>& siblings = parent ? parent->children_ : roots_;
  bool sorted = parent ? parent->sorted_ : sorted_;
  auto at = siblings.end();
  if (sorted) {
    at = siblings.begin() +
         static_cast<std::ptrdiff_t>(SortedPlace(siblings, node.Text(), &Node::Text));
  } else if (relative && relationship != tvwChild) {
    auto self = std::find(siblings.begin(), siblings.end(), relative);
    if (relationship == tvwFirst) at = siblings.begin();
    if (relationship == tvwNext) at = self + 1;
    if (relationship == tvwPrevious) at = self;
  }
  siblings.insert(at, &node);
  TouchChildren(parent);
}

void TreeView::Unlink(Node& node) {
  std::vector<Node*>& siblings = node.parent_ ? node.parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &node), siblings.end());
  TouchChildren(node.parent_);
}

void TreeView::Forget(const Node& node) {
  if (selected_ == &node) selected_ = nullptr;
  if (labelEditNode_ == &node) labelEditNode_ = nullptr;
  // A node in either pending list has a flag set, so a zero saves searching them.
  if (node.pending_ == 0) return;
  std::erase(pending_.nodes, &node);
  std::erase(pending_.parents, &node);
}

void TreeView::SetSorted(bool value) {
  sorted_ = value;
  // Turning sorting off keeps the current order and reports no change.
  if (!sorted_) return;
  SortSiblings(roots_);
  TouchChildren(nullptr);
}

std::vector<Node*> TreeView::DisplayedNodes() const {
  std::vector<Node*> shown;
  CollectShown(roots_, shown);
  return shown;
}

int32_t TreeView::VisibleRows() const {
  // Counts whole rows only, and a control lower than its borders has 0.
  return std::max(0, (Height() - 2 * kBorder) / kRowHeight);
}

void TreeView::SetTopIndex(int32_t index) {
  int32_t shown = static_cast<int32_t>(DisplayedNodes().size());
  // The last page stays full: with 10 rows shown and 4 visible the top is at most 6, and with
  // fewer rows than fit it is 0.
  topIndex_ = std::clamp(index, 0, std::max(0, shown - VisibleRows()));
}

Node* TreeView::HitTest(int32_t x, int32_t y) const {
  if (x < 0 || x >= Width() || y < kBorder) return nullptr;
  int32_t row = (y - kBorder) / kRowHeight;
  if (row >= VisibleRows()) return nullptr;
  std::vector<Node*> shown = DisplayedNodes();
  size_t at = static_cast<size_t>(topIndex_ + row);
  // The point may lie below the last node when the rows don't fill the control.
  return at < shown.size() ? shown[at] : nullptr;
}

bool TreeView::UserClickNode(Node& node) {
  if (!UserFocus()) return false;
  // Compared before the selection is overwritten; the container hears of a change only after both
  // events.
  const bool changed = selected_ != &node;
  selected_ = &node;
  Raise(OnNodeClick, node);
  Raise(OnClick);
  if (changed) NotifyContainer(win::TVN_SELCHANGED);
  return true;
}

bool TreeView::UserDblClickNode(Node& node) {
  if (!UserClickNode(node)) return false;
  Raise(OnDblClick);
  NotifyContainer(win::NM_DBLCLK);
  return true;
}

bool TreeView::UserExpand(Node& node, bool expand) {
  if (!UserFocus()) return false;
  // Nothing to do still counts as done, but raises no event.
  if (node.Children() == 0 || node.expanded_ == expand) return true;
  node.SetExpanded(expand);
  if (expand) {
    Raise(OnExpand, node);
  } else {
    Raise(OnCollapse, node);
  }
  return true;
}

bool TreeView::UserCheckNode(Node& node) {
  if (!UserFocus() || !checkboxes_) return false;
  node.SetChecked(!node.Checked());
  Raise(OnNodeCheck, node);
  return true;
}

bool TreeView::UserEditLabel(Node& node, std::string text) {
  if (!UserFocus()) return false;
  // When label editing isn't automatic, only the node whose edit was started accepts the text.
  if (labelEdit_ != 0 && labelEditNode_ != &node) return false;
  labelEditNode_ = nullptr;
  int16_t cancel = 0;
  Raise(OnBeforeLabelEdit, cancel);
  // A handler's refusal keeps the old text, yet true is returned because the user's action took
  // place.
  if (cancel != 0) return true;
  Raise(OnAfterLabelEdit, cancel, text);
  if (cancel == 0) node.SetText(std::move(text));
  return true;
}

void TreeView::Render(WindowTextWriter& out) const {
  if (topIndex_ != 0) out.Value("top", topIndex_);
  for (Node* node : DisplayedNodes()) {
    int depth = 0;
    // The depth is the number of ancestors; each one indents the line by two spaces.
    for (Node* up = node->Parent(); up; up = up->Parent()) ++depth;
    std::string line = node == selected_ ? "> " : "  ";
    line += std::string(static_cast<size_t>(depth) * 2, ' ');
    if (node->Children() > 0) line += node->Expanded() ? "- " : "+ ";
    if (checkboxes_) line += node->Checked() ? "[x] " : "[ ] ";
    line += WindowTextWriter::Quote(node->Text());
    if (!node->Key().empty()) line += " key=" + node->Key();
    if (node->Bold()) line += " bold";
    out.Item(line);
  }
}

}  // namespace ui
