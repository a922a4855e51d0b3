// The tree's fixed folders and its refresh by mark and sweep.
#include "TreeFixture.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"

namespace designer {
namespace {

using testing::TreeFixture;

// The fixed folders are made once in SetUp, before any refresh. The tests then change the project
// and call RefreshTree themselves, comparing the tree before and after.
class ModelTreeRefreshTest : public TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    model_->CreateFolders();
  }
};

TEST_F(ModelTreeRefreshTest, an_empty_project_gives_the_ten_fixed_nodes_with_the_root_expanded) {
  model_->RefreshTree();
  ASSERT_EQ(tree_->Nodes().Count(), 10);
  // In order of position, which counts from 1. The parent is a position too: 1 is the root and 6
  // is Environment, which holds the last four folders.
  const struct {
    const char* text;
    const char* tag;
    int32_t parent;  // position, 0 for the root
  } fixed[] = {{"Schematic Project", "Project", 0},
               {"Data Sources", "DataSources", 1},
               {"Diagram Types", "Diagram Types", 1},
               {"Element Types", "Element Types", 1},
               {"Behaviors", "Bviors", 1},
               {"Environment", "Environment", 1},
               {"User Attribute Sets", "User Attribute Sets", 6},
               {"User Procedure Sets", "User Procedure Sets", 6},
               {"Flag Models", "FlagMdls", 6},
               {"Pattern Models", "PtrnMdls", 6}};
  for (int32_t position = 1; position <= 10; ++position) {
    const auto& f = fixed[position - 1];
    ui::Node& node = At(position);
    EXPECT_EQ(node.Text(), f.text);
    EXPECT_EQ(node.Tag(), f.tag);
    EXPECT_TRUE(node.Bold());
    EXPECT_EQ(node.Parent(), f.parent ? &At(f.parent) : nullptr);
    EXPECT_EQ(node.Expanded(), position == 1) << f.text;
    // The root has picture 36 whether collapsed or expanded; the folders change from 3 to 4 when
    // they open.
    EXPECT_EQ(ModelTree::PictureOf(node), position == 1 ? 36 : 3);
    EXPECT_EQ(node.ExpandedImage(), position == 1 ? "36" : "4");
    // The root and Environment keep their folders in the order of creation; the others sort what
    // is put below them.
    EXPECT_EQ(node.Sorted(), position != 1 && position != 6) << f.text;
  }
  // One call of RefreshTree must refresh the control once, not once for each node.
  EXPECT_EQ(tree_->RefreshCount(), 1);
}

// Builds a project with at least one object of each kind the tree shows and compares the whole
// tree below the root. An object's folder is expected only where it has something to hold:
// Laterals has no children, so it shows no folders.
TEST_F(ModelTreeRefreshTest, a_project_using_every_kind_gives_the_shape_of_the_tree) {
  auto feeders = DiagramType("Feeders");
  DiagramType("Laterals", feeders.Get());
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(feeders->CreateAttribute("Name", 0, attribute.ReleaseAndGetAddressOf()), S_OK);
  auto fittings = ElementType("Fittings", kVxNode, true);
  auto tap = ElementType("Tap", kVxNodeOnLink, false, fittings.Get());
  // This type number comes out with picture 0 and the node is still shown.
  ElementType("Odd", 2000);
  // The two attributes are made with type numbers 1 and 8 and are expected with pictures 19 and
  // 38, both in the one Attributes folder of Tap.
  ASSERT_EQ(tap->CreateAttribute("Diameter", 1, attribute.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(tap->CreateAttribute("InitialListPoints", 8, attribute.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IVxProperty> size;
  // Size is defined on Fittings and then associated with Tap through Diameter. It therefore
  // appears twice: as "Size" under its owner and as "Size - (Diameter)" under Tap, with a
  // different tag.
  ASSERT_EQ(fittings->CreateProperty("Size", 2061, 0, 0, size.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(tap->AssociateProperty(size.Get(), "Diameter"), S_OK);
  ASSERT_EQ(tap->AssociateUserData(schematic::UserDataKey("Owner").Get(), "Diameter"), S_OK);
  com::ComPtr<IVxBehavior> behavior;
  // The second argument decides the folder: 0 goes to the element types, 1 to the diagram types
  // and 4 to the properties below the legend behaviours. A target is added to the name, as in
  // "OnClick-Tap"; with an empty target the name stands alone, as "OnOpen" does.
  ASSERT_EQ(edit_->CreateBehavior("OnClick", 0, "Tap", behavior.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateBehavior("OnOpen", 1, "", behavior.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateBehavior("OnShow", 4, "Size", behavior.ReleaseAndGetAddressOf()), S_OK);
  // No object is asked for in return. The project keeps what it made, and the refresh finds it
  // there.
  ASSERT_EQ(edit_->CreateDataSource("Roads", nullptr), S_OK);
  ASSERT_EQ(edit_->CreateUserAttributeSet("UA", nullptr), S_OK);
  ASSERT_EQ(edit_->CreateUserProcedureSet("UP", nullptr), S_OK);
  ASSERT_EQ(edit_->CreateFlagModel("Valve", nullptr), S_OK);
  ASSERT_EQ(edit_->CreatePatternModel("Dashes", 1109, "-", nullptr), S_OK);
  model_->RefreshTree();

  // Each line is a node below the root, indented two blanks a level, with its text, its tag in
  // brackets and its picture. Folders below an object have picture 2, the fixed folders and those
  // of the behaviours 3.
  EXPECT_EQ(Below(At(1)), (std::vector<std::string>{
                              "Data Sources [DataSources] 3",
                              "  Roads [DataSource] 29",
                              "Diagram Types [Diagram Types] 3",
                              "  Feeders [DocType] 5",
                              "    Attributes [DocAttrs] 2",
                              "      Name [DocAttr] 18",
                              "    Diagram Types [Diagram Types] 2",
                              "      Laterals [DocType] 5",
                              "Element Types [Element Types] 3",
                              "  Fittings [GrType] 8",
                              "    Properties [Props] 2",
                              "      Size [Prop] 26",
                              "    Element Types [Element Types] 2",
                              "      Tap [GrType] 7",
                              "        Attributes [GrAttrs] 2",
                              "          Diameter [GrAttr] 19",
                              "          InitialListPoints [GrAttr] 38",
                              "        Properties [AssociatedProperties] 2",
                              "          Size - (Diameter) [AssociatedProperty] 26",
                              "        User Data [UDatas] 2",
                              "          Owner - (Diameter) [UData] 35",
                              "  Odd [GrType] 0",
                              "Behaviors [Bviors] 3",
                              "  Diagram Type Behaviors [DocBvrs] 3",
                              "    OnOpen [DocBvr] 34",
                              "  Element Type Behaviors [GraBvrs] 3",
                              "    OnClick-Tap [GraBvr] 34",
                              "  Legend Behaviors [LegBvrs] 3",
                              "    Property Behaviors [ProBvrs] 3",
                              "      OnShow-Size [ProBvr] 34",
                              "Environment [Environment] 3",
                              "  User Attribute Sets [User Attribute Sets] 3",
                              "    UA [User Attribute Set] 30",
                              "  User Procedure Sets [User Procedure Sets] 3",
                              "    UP [User Procedure Set] 31",
                              "  Flag Models [FlagMdls] 3",
                              "    Valve [FlagMdl] 32",
                              "  Pattern Models [PtrnMdls] 3",
                              "    Dashes [PtrnMdl] 37",
                          }));
  // A folder below an object: bold, sorted, expanded picture 1.
  ui::Node* attributes = model_->GetElementTypeNode("Tap")->Child();
  // Attributes is the first child because it was made before the Properties and User Data folders.
  EXPECT_TRUE(attributes->Bold());
  EXPECT_TRUE(attributes->Sorted());
  EXPECT_EQ(attributes->ExpandedImage(), "1");
  // A second refresh changes nothing.
  const int32_t count = tree_->Nodes().Count();
  model_->RefreshTree();
  EXPECT_EQ(tree_->Nodes().Count(), count);
}

// Goes through three refreshes on one tree. Node pointers taken early are compared later, so a
// refresh that rebuilt the tree would fail even if it looked the same.
TEST_F(ModelTreeRefreshTest, changes_keep_what_still_stands_and_sweep_the_rest) {
  auto pump = ElementType("Pump", kVxNode);
  auto valve = ElementType("Valve", kVxNode);
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(valve->CreateAttribute("Flow", 1, attribute.ReleaseAndGetAddressOf()), S_OK);
  auto feeders = DiagramType("Feeders");
  DiagramType("Laterals", feeders.Get());
  model_->RefreshTree();
  ui::Node* pumpNode = model_->GetElementTypeNode("Pump");
  // Expansion and selection are state the project does not hold; they survive only if the node
  // itself is kept.
  pumpNode->SetExpanded(true);
  tree_->SetSelectedItem(pumpNode);
  // The fixed folders keep positions 1 to 10 whatever a refresh adds, so this is Diagram Types and
  // At(4) is Element Types.
  At(3).SetExpanded(true);

  // A renamed element type: its old subtree goes, a new collapsed node comes in sorted place.
  ASSERT_EQ(valve->SetName("Alpha"), S_OK);
  // A diagram type's first attribute comes after its existing child folder.
  ASSERT_EQ(feeders->CreateAttribute("Code", 0, attribute.ReleaseAndGetAddressOf()), S_OK);
  model_->RefreshTree();
  // The element type is the same object, but its node is found by name, so a rename counts as one
  // node gone and another come.
  EXPECT_FALSE(model_->GetElementTypeNode("Valve"));
  ui::Node* alpha = model_->GetElementTypeNode("Alpha");
  ASSERT_TRUE(alpha);
  EXPECT_FALSE(alpha->Expanded());
  // "Alpha" sorts before "Pump", so it has to be the first child although its node was made later.
  EXPECT_EQ(At(4).Child(), alpha);
  EXPECT_EQ(model_->GetElementTypeNode("Pump"), pumpNode);
  EXPECT_TRUE(pumpNode->Expanded());
  EXPECT_EQ(tree_->SelectedItem(), pumpNode);
  ui::Node* feedersNode = model_->GetDiagramTypeNode("Feeders");
  // In a tree filled in one go Attributes comes before Diagram Types. Here it was added later and
  // stays behind, because the folders directly below an object are not sorted.
  EXPECT_EQ(feedersNode->Child()->Text(), "Diagram Types");
  EXPECT_EQ(feedersNode->Child()->Next()->Text(), "Attributes");

  // The last attribute gone takes its folder; an expanded fixed folder emptied is collapsed.
  com::ComPtr<IVxAttribute> flow;
  // valve is still the object that is now called "Alpha", so this attribute is the one shown below
  // the alpha node.
  ASSERT_EQ(valve->FindAttribute("Flow", flow.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(flow->Delete(), S_OK);
  model_->RefreshTree();
  // The node itself stands, so the pointer is still good; only the emptied folder below it was
  // swept.
  EXPECT_EQ(alpha->Children(), 0);
  ASSERT_EQ(pump->Delete(VARIANT_TRUE), S_OK);
  ASSERT_EQ(valve->Delete(VARIANT_TRUE), S_OK);
  // Opened right before the refresh, so that finding it closed shows the refresh did it.
  At(4).SetExpanded(true);
  model_->RefreshTree();
  EXPECT_EQ(At(4).Children(), 0);
  EXPECT_FALSE(At(4).Expanded());
  // Diagram Types still holds Feeders, so it stays open; only a folder that has become empty is
  // closed.
  EXPECT_TRUE(At(3).Expanded());
}

TEST_F(ModelTreeRefreshTest, a_data_source_that_leaves_and_comes_back_has_one_node) {
  com::ComPtr<IVxDataSource> roads;
  // Made before Canals, yet listed after it, because the folder sorts its entries.
  ASSERT_EQ(edit_->CreateDataSource("Roads", roads.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateDataSource("Canals", nullptr), S_OK);
  model_->RefreshTree();
  EXPECT_EQ(Below(At(2)),
            (std::vector<std::string>{"Canals [DataSource] 29", "Roads [DataSource] 29"}));
  ASSERT_EQ(edit_->RemoveDataSource(roads.Get()), S_OK);
  // The refresh between removal and return matters: it sweeps the old node, so the second "Roads"
  // has to get a new one, without a leftover of the first beside it.
  model_->RefreshTree();
  EXPECT_FALSE(model_->GetDataSourceNode("Roads"));
  ASSERT_EQ(edit_->CreateDataSource("Roads", nullptr), S_OK);
  model_->RefreshTree();
  EXPECT_EQ(Below(At(2)),
            (std::vector<std::string>{"Canals [DataSource] 29", "Roads [DataSource] 29"}));
  // The lookup ignores case: "roads" finds the node "Roads", the second child after Canals.
  EXPECT_EQ(model_->GetDataSourceNode("roads"), At(2).Child()->Next());
}

}  // namespace
}  // namespace designer
