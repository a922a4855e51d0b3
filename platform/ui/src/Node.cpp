/*
 * Answers a tree node's questions about its place and passes changes on to the owning TreeView.
 * Siblings come from the parent's child list, or from the tree's roots for a node without a
 * parent, and neighbours are found by searching that list. The selection is held by the tree, not
 * by the node.
 */
#include "ui/Node.h"

#include <algorithm>

#include "ui/TreeView.h"

namespace ui {

namespace {
constexpr uint8_t kNodeLookChanged = 1;
}  // namespace

Node::Node(TreeView& owner, std::string text)
    : owner_(&owner), serial_(++owner.serials_), text_(std::move(text)) {}

void Node::Touch() {
  // The bit keeps a node from being queued twice in the owner's pending list.
  if (pending_ & kNodeLookChanged) return;
  pending_ |= kNodeLookChanged;
  owner_->pending_.nodes.push_back(this);
}

const std::vector<Node*>& Node::Siblings() const {
  return parent_ ? parent_->children_ : owner_->roots_;
}

Node* Node::Next() const {
  const auto& siblings = Siblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it + 1 < siblings.end() ? *(it + 1) : nullptr;
}

Node* Node::Previous() const {
  const auto& siblings = Siblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it != siblings.begin() ? *(it - 1) : nullptr;
}

Node* Node::FirstSibling() const {
  return Siblings().front();
}

Node* Node::LastSibling() const {
  return Siblings().back();
}

Node* Node::Root() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return const_cast<Node*>(node);
}

std::string Node::FullPath() const {
  return parent_ ? parent_->FullPath() + owner_->PathSeparator() + text_ : text_;
}

bool Node::Visible() const {
  for (const Node* up = parent_; up; up = up->parent_) {
    if (!up->expanded_) return false;
  }
  return true;
}

bool Node::Selected() const {
  return owner_->SelectedItem() == this;
}

void Node::SetSelected(bool selected) {
  if (selected) {
    owner_->SetSelectedItem(this);
  } else if (Selected()) {
    owner_->SetSelectedItem(nullptr);
  }
}

// Sorts the present children at once; turning it off leaves their order as it is.
void Node::SetSorted(bool value) {
  sorted_ = value;
  if (!sorted_) return;
  owner_->SortSiblings(children_);
  owner_->TouchChildren(this);
}

void Node::EnsureVisible() {
  // Ancestors are expanded first, because the row below is looked up among the displayed nodes.
  for (Node* up = parent_; up; up = up->parent_) up->SetExpanded(true);
  std::vector<Node*> shown = owner_->DisplayedNodes();
  int32_t row = static_cast<int32_t>(std::find(shown.begin(), shown.end(), this) - shown.begin());
  if (row < owner_->TopIndex()) {
    owner_->SetTopIndex(row);
  } else if (row >= owner_->TopIndex() + owner_->VisibleRows()) {
    // Scrolls just far enough to make this the last visible row: row 12 with 10 visible rows gives
    // a top index of 3, showing 3 to 12.
    owner_->SetTopIndex(row - owner_->VisibleRows() + 1);
  }
}

}  // namespace ui
