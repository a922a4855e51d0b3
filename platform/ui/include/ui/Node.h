// Node: a node of a tree view: text, key, tag, images, expansion, its parent and children.
// A node with Sorted keeps its children in alphabetical order (ignoring case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/KeyedList.h"

namespace ui {

class TreeView;

class Node : public KeyedItem {
 public:
  Node(TreeView& owner, std::string text);

  // A number no other node of the tree ever had (positions shift, addresses are reused).
  uint64_t Serial() const { return serial_; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    text_ = std::move(text);
    Touch();
  }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& Image() const { return image_; }
  void SetImage(std::string image) {
    image_ = std::move(image);
    Touch();
  }
  const std::string& SelectedImage() const { return selectedImage_; }
  void SetSelectedImage(std::string image) {
    selectedImage_ = std::move(image);
    Touch();
  }
  const std::string& ExpandedImage() const { return expandedImage_; }
  void SetExpandedImage(std::string image) {
    expandedImage_ = std::move(image);
    Touch();
  }
  bool Bold() const { return bold_; }
  void SetBold(bool value) {
    bold_ = value;
    Touch();
  }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) {
    checked_ = value;
    Touch();
  }
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color) {
    foreColor_ = color;
    Touch();
  }

  // Set by code: no Expand or Collapse event.
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool value) {
    expanded_ = value;
    Touch();
  }
  bool Sorted() const { return sorted_; }
  // Switching sorting on sorts the children once; children added later go to their place.
  void SetSorted(bool value);

  Node* Parent() const { return parent_; }
  Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  int32_t Children() const { return static_cast<int32_t>(children_.size()); }
  const std::vector<Node*>& ChildNodes() const { return children_; }
  // The top-level node this one descends from (itself at the top).
  Node* Root() const;
  // Texts from the top-level node down, joined by the tree's path separator.
  std::string FullPath() const;
  // Every ancestor is expanded.
  bool Visible() const;
  bool Selected() const;
  // Selects by code (no NodeClick).
  void SetSelected(bool selected);
  // Expands the ancestors and scrolls the node into view.
  void EnsureVisible();

 private:
  friend class TreeView;
  friend class TreeNodes;
  const std::vector<Node*>& Siblings() const;
  // Notes a change of the node's look for the tree's display.
  void Touch();

  TreeView* owner_;
  uint64_t serial_;
  // What of the node changed since the display last looked (TreeView::TakeChanges).
  uint8_t pending_ = 0;
  std::string text_;
  std::string tag_;
  std::string image_;
  std::string selectedImage_;
  std::string expandedImage_;
  bool bold_ = false;
  bool checked_ = false;
  int32_t foreColor_ = 0;
  bool expanded_ = false;
  bool sorted_ = false;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

}  // namespace ui
