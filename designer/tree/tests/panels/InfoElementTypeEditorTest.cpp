/*
 * Opens an element type in the loaded project editor and checks that its list of associated
 * diagram types leads back to the project tree: each item's tag holds the index of a tree node,
 * and a double click on the item makes that node current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/InfoElementType.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

using InfoElementTypeEditorTest = testing::ProjectEditorTest;

TEST_F(InfoElementTypeEditorTest, diagram_type_items_name_their_node_in_the_project_tree) {
  auto pumps = ElementType("Pumps", kVxNode, true);
  auto feeders = DiagramType("Feeders");
  // The association is made before the editor loads and is what puts the single item into the
  // list.
  ASSERT_EQ(feeders->Associate(pumps.Get()), S_OK);
  frmVXTree& editor = Loaded();
  editor.EditElementType("Pumps");
  // The application's policy shows no All tab.
  std::vector<std::string> keys;
  for (const auto& tab : editor.m_infTabStrip.TabList()) keys.push_back(tab->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"General", "Effects", "Frame", "Others",
                                            "Associated Diagram Types"}));

  editor.m_infTabStrip.SelectKey("Associated Diagram Types");
  ui::ListView& list = editor.m_infListView;
  ASSERT_EQ(list.Items().Count(), 1);
  ui::ListItem& item = list.Items().Item(1);
  const ui::Node* node = Tree().GetDiagramTypeNode("Feeders");
  ASSERT_NE(node, nullptr);
  // The tag is the node's index as text, so it must match the node the tree itself finds for
  // "Feeders".
  EXPECT_EQ(item.Tag(), std::to_string(node->Index()));
  ASSERT_NE(list.SmallIcons(), nullptr);
  // Keys count from 1 here, so a result above 0 means the item's icon really is in the list's
  // images.
  EXPECT_GT(list.SmallIcons()->IndexOfKey(item.SmallIcon()), 0);

  // The editor's double click follows the tag to the diagram type.
  list.SetSelectedItem(&item);
  list.OnDblClick();
  EXPECT_EQ(editor.CurrentNode(), node);
}

}  // namespace
}  // namespace designer
