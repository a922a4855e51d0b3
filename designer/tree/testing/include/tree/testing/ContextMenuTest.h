// ContextMenuTest: the project editor shown over a new project, its tree reached as the user
// reaches it: a right click on a node, with the menu choice queued ahead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Constants.h"
#include "ui/Node.h"
#include "ui/Recorder.h"
#include "ui/TreeView.h"
#include "ui/UserScript.h"

namespace designer::testing {

class ContextMenuTest : public ProjectEditorTest {
 protected:
  frmVXTree& Shown() {
    Editor().Show();
    return Editor();
  }

  // A mouse button coming up over the node's row; the node is brought into view first.
  bool MouseUpOn(ui::Node& node, int16_t button = ui::vbRightButton) {
    node.EnsureVisible();
    ui::TreeView& tree = Editor().vxTreeView;
    const std::vector<ui::Node*> shown = tree.DisplayedNodes();
    const auto at = std::find(shown.begin(), shown.end(), &node) - shown.begin();
    const auto row = static_cast<int32_t>(at) - tree.TopIndex();
    return tree.UserMouseUp(button, 0, 100, row * ui::TreeView::kRowHeight + 130);
  }
  // A right click on the node choosing the item (by name), or dismissing the menu.
  void Choose(ui::Node& node, std::optional<std::string> item) {
    if (item)
      ui::Script().QueuePopupChoice(ui::PopupChoice(*item));
    else
      ui::Script().QueuePopupChoice(std::nullopt);
    ASSERT_TRUE(MouseUpOn(node));
  }
  // A right click on the project's node choosing the item.
  void ChooseOnProject(const char* item) { Choose(*Editor().vxTreeView.Roots().front(), item); }
  // The menus popped up, by name, in order.
  static std::vector<std::string> Popups() {
    std::vector<std::string> names;
    for (const ui::PopupRecord& popup : ui::Records().popups) names.push_back(popup.menu);
    return names;
  }
  // The first node with the tag, depth first from the root; null when none.
  ui::Node* Tagged(const std::string& tag) {
    for (ui::Node* node : Editor().vxTreeView.Roots())
      if (ui::Node* found = TaggedBelow(*node, tag)) return found;
    return nullptr;
  }
  // A node the tree did not make: `text` with `tag`, under `parent` or at the top.
  ui::Node& Stray(const std::string& text, const std::string& tag, ui::Node* parent = nullptr) {
    ui::Node& node =
        Editor().vxTreeView.Nodes().Add(parent, parent ? ui::tvwChild : ui::tvwLast, {}, text);
    node.SetTag(tag);
    return node;
  }

 private:
  static ui::Node* TaggedBelow(ui::Node& node, const std::string& tag) {
    if (node.Tag() == tag) return &node;
    for (ui::Node* child : node.ChildNodes())
      if (ui::Node* found = TaggedBelow(*child, tag)) return found;
    return nullptr;
  }
};

}  // namespace designer::testing
