// The diagram type panel's associated element types, whose items lead to the nodes of the
// project editor's tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/ModelTree.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/ListItem.h"
#include "ui/ListView.h"
#include "ui/Node.h"
#include "ui/TreeView.h"

namespace designer {
namespace {

class InfoDiagramTypeAssociatedTypesTest : public testing::InfoDiagramTypeTest {
 protected:
  void SetUp() override {
    InfoDiagramTypeTest::SetUp();
    // The panel makes the project editor on demand, as in the program.
    frmVXTree::RegisterAsProjectEditor();
  }
};

// Pump is given a different mix of related items so that the list's columns can be checked against
// known counts, while Valve covers an element type that has no tree node. The order of the steps
// decides which of the two gets a node.
TEST_F(InfoDiagramTypeAssociatedTypesTest,
       associated_element_types_show_their_counts_picture_and_node) {
  auto mains = NewDiagramType("Mains");
  auto pump = NewElementType("Pump");
  // Small Pump is made with Pump as its parent, which accounts for the 1 under Children. It is not
  // associated with the diagram type, so it gets no item of its own.
  NewElementType("Small Pump", pump.Get());
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(pump->CreateAttribute("Diameter", 1, attribute.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(pump->CreateAttribute("Label", 0, attribute.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IVxProperty> size;
  ASSERT_EQ(pump->CreateProperty("Size", 2061, 0, 0, size.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(pump->AssociateProperty(size.Get(), "Diameter"), S_OK);
  ASSERT_EQ(pump->AssociateUserData(schematic::UserDataKey("Owner").Get(), "Diameter"), S_OK);
  ASSERT_EQ(feeders->Associate(pump.Get()), S_OK);
  ASSERT_EQ(mains->Associate(pump.Get()), S_OK);
  // The project editor's tree holds the nodes the items lead to; Valve comes after it.
  ui::TreeView& treeView = ui::App().DefaultInstance<frmVXTree>().vxTreeView;
  // This tree works on the default editor's own tree view, the one the panel consults. The folders
  // are created before the refresh that fills them.
  ModelTree tree(&treeView);
  tree.CreateFolders();
  tree.RefreshTree();
  // Valve is created after the refresh and the tree is not refreshed again, so its item must have
  // an empty tag.
  auto valve = NewElementType("Valve");
  ASSERT_EQ(feeders->Associate(valve.Get()), S_OK);

  Show(feeders, "Associated Element Types");
  ui::ListView& list = host->m_infListView;
  std::vector<std::string> headers;
  for (const auto& column : list.Columns()) headers.push_back(column->Text());
  EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Associated Diagram Types", "Children",
                                               "Attributes", "Properties", "User Data"}));
  ASSERT_EQ(list.Items().Count(), 2);
  const ui::ListItem& pumpItem = list.Items().Item(1);
  EXPECT_EQ(pumpItem.Text(), "Pump");
  std::vector<std::string> counts;
  // Sub-items count from 1, as the item's text is the first column. The expected values are 2
  // diagram types (feeders and Mains), 1 child, 2 attributes (Diameter and Label), 1 property
  // (Size) and 1 user data entry (Owner).
  for (int32_t sub = 1; sub <= 5; ++sub) counts.push_back(pumpItem.SubItems(sub));
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "1", "2", "1", "1"}));
  EXPECT_EQ(pumpItem.SmallIcon(), std::to_string(tree.GetElementTypeImage(pump.Get())));
  EXPECT_EQ(pumpItem.SmallIcon(), std::to_string(tree.imgNode));
  EXPECT_FALSE(pumpItem.Selected());
  // The tag carries the node's index as text, which is how an item leads to its node.
  EXPECT_EQ(pumpItem.Tag(), std::to_string(tree.GetElementTypeNode("Pump")->Index()));
  const ui::ListItem& valveItem = list.Items().Item(2);
  EXPECT_EQ(valveItem.Text(), "Valve");
  EXPECT_EQ(valveItem.SubItems(1), "1");
  EXPECT_EQ(valveItem.Tag(), "");
  EXPECT_TRUE(list.Visible());
  EXPECT_FALSE(Grid().Visible());
}

}  // namespace
}  // namespace designer
