// TreeView: nodes in a hierarchy with 1-based positions in the order they were added (32-bit,
// renumbered after a removal), looked up by position or key. The first node added becomes the
// selected one; selecting by code raises no NodeClick. Rows are 255 twips high, so HitTest
// and scrolling follow from the expanded nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/KeyedList.h"
#include "ui/Node.h"

namespace ui {

class ImageList;

// Where a node goes relative to another.
inline constexpr int16_t tvwFirst = 0;
inline constexpr int16_t tvwLast = 1;
inline constexpr int16_t tvwNext = 2;
inline constexpr int16_t tvwPrevious = 3;
inline constexpr int16_t tvwChild = 4;

class TreeNodes : public KeyedList<Node> {
 public:
  TreeNodes(TreeView& owner, std::string ownerName)
      : KeyedList(std::move(ownerName)), owner_(&owner) {}
  // Adds relative to `relative` (null: a top-level node at the end).
  Node& Add(Node* relative = nullptr, int16_t relationship = tvwLast, std::string key = {},
            std::string text = {}, std::string image = {}, std::string selectedImage = {});
  // Relative given by key (error 35601 when absent) or position.
  Node& Add(std::string_view relativeKey, int16_t relationship, std::string key, std::string text,
            std::string image = {}, std::string selectedImage = {});
  Node& Add(int32_t relativeIndex, int16_t relationship, std::string key, std::string text,
            std::string image = {}, std::string selectedImage = {});
  // Removes the node with its descendants.
  void Remove(int32_t index);
  void Remove(std::string_view key) { Remove(Item(key).Index()); }
  void Clear();

 private:
  TreeView* owner_;
};

class TreeView : public Control {
 public:
  static constexpr int32_t kRowHeight = 255;

  TreeView(Control& container, std::string name);

  std::string_view ClassName() const override { return "TreeView"; }
  bool CanHaveFocus() const override { return true; }

  TreeNodes& Nodes() { return nodes_; }
  const TreeNodes& Nodes() const { return nodes_; }
  // The top-level nodes in display order.
  const std::vector<Node*>& Roots() const { return roots_; }

  Node* SelectedItem() const { return selected_; }
  void SetSelectedItem(Node* node) { selected_ = node; }
  bool Sorted() const { return sorted_; }
  // Sorting of the top-level nodes, as Node::SetSorted.
  void SetSorted(bool value);
  const std::string& PathSeparator() const { return pathSeparator_; }
  void SetPathSeparator(std::string value) { pathSeparator_ = std::move(value); }
  // 0 automatic, 1 manual (only StartLabelEdit starts an edit).
  int16_t LabelEdit() const { return labelEdit_; }
  void SetLabelEdit(int16_t value) { labelEdit_ = value; }
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool value) { checkboxes_ = value; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value) { hideSelection_ = value; }
  int16_t LineStyle() const { return lineStyle_; }
  void SetLineStyle(int16_t value) { lineStyle_ = value; }
  int32_t Indentation() const { return indentation_; }
  void SetIndentation(int32_t value) { indentation_ = value; }
  ImageList* ImageListRef() const { return imageList_; }
  void SetImageList(ImageList* list) { imageList_ = list; }

  // Starts editing the selected node's label (also with manual label editing).
  void StartLabelEdit() { labelEditNode_ = selected_; }

  // The nodes shown (their ancestors expanded), top to bottom.
  std::vector<Node*> DisplayedNodes() const;
  // The node on the row under a point in the tree's coordinates, or null.
  Node* HitTest(int32_t x, int32_t y) const;
  int32_t TopIndex() const { return topIndex_; }
  void SetTopIndex(int32_t index);
  int32_t VisibleRows() const;

  // What changed since the last call, so that a display brings its picture of the tree in step
  // by difference: the nodes whose look changed (text, pictures, bold, check, colour,
  // expansion) and the nodes whose children were added, removed or reordered (`topLevel` for
  // the top-level nodes). Nodes removed meanwhile are left out; selection and scrolling are
  // read as they are.
  struct Changes {
    std::vector<Node*> nodes;
    std::vector<Node*> parents;
    bool topLevel = false;
  };
  Changes TakeChanges();

  // Events.
  std::function<void(Node& node)> OnNodeClick;
  std::function<void(Node& node)> OnExpand;
  std::function<void(Node& node)> OnCollapse;
  std::function<void(Node& node)> OnNodeCheck;
  std::function<void(int16_t& cancel)> OnBeforeLabelEdit;
  std::function<void(int16_t& cancel, std::string& newText)> OnAfterLabelEdit;

  // User actions.
  bool UserClickNode(Node& node);
  bool UserDblClickNode(Node& node);
  // Expands or collapses by the node's button, raising Expand or Collapse.
  bool UserExpand(Node& node, bool expand);
  bool UserCheckNode(Node& node);
  bool UserEditLabel(Node& node, std::string text);

  void Render(WindowTextWriter& out) const override;

 private:
  friend class Node;
  friend class TreeNodes;
  void Place(Node& node, Node* relative, int16_t relationship);
  void Unlink(Node& node);
  void Forget(const Node& node);
  void SortSiblings(std::vector<Node*>& siblings);
  // Notes a change of the children of `parent` (null: the top level) for the display.
  void TouchChildren(Node* parent);

  TreeNodes nodes_;
  std::vector<Node*> roots_;
  Node* selected_ = nullptr;
  const Node* labelEditNode_ = nullptr;
  bool sorted_ = false;
  std::string pathSeparator_ = "\\";
  int16_t labelEdit_ = 0;
  bool checkboxes_ = false;
  bool hideSelection_ = true;
  int16_t lineStyle_ = 0;
  int32_t indentation_ = 285;
  ImageList* imageList_ = nullptr;
  int32_t topIndex_ = 0;
  uint64_t serials_ = 0;
  Changes pending_;
};

}  // namespace ui
