/*
 * Right-clicks tree nodes and checks which context menu pops up, what items it holds and which of
 * them are enabled. A node's tag chooses the menu, except that element types also go by their
 * picture, and the node becomes current and selected before the menu appears. Choose performs the
 * click and answers the popup, here without picking an item; Popups lists the names of the menus
 * recorded since the records were last cleared. Menus are hidden children of one parent menu on
 * the editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/Object.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "panels/InfoDiagramType.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ContextMenuTest.h"
#include "ui/Menu.h"

namespace designer::testing {
namespace frmVXTreeMenusTestFile {

// A builder identifier holder that answers its text as it was given, letter case and all.
class VerbatimClassIdentifier : public com::ComObject<IClassIdentifier> {
 public:
  explicit VerbatimClassIdentifier(std::string text) : text_(std::move(text)) {}
  // Reading is the one operation offered. Writing and comparing answer E_NOTIMPL, so whoever
  // judges the builder has to go by this text.
  HRESULT Value(com::Variant* value) override {
    *value = com::Variant(text_);
    return S_OK;
  }
  HRESULT SetValue(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Compare(IClassIdentifier*, VARIANT_BOOL*) override { return E_NOTIMPL; }

 private:
  std::string text_;
};

// Keeps the order of the children. Separators are items as well and appear as "-".
std::vector<std::string> Captions(const ui::Menu& menu) {
  std::vector<std::string> captions;
  for (const ui::Control* item : menu.Children()) captions.push_back(item->Caption());
  return captions;
}

// Adds nothing to its base; the class gives these tests a suite name of their own.
class frmVXTreeMenusTest : public ContextMenuTest {};

TEST_F(frmVXTreeMenusTest, every_tag_pops_up_its_menu_after_the_node_is_shown) {
  struct Row {
    const char* tag;
    const char* menu;  // null: no menu
  };
  // Tags are compared exactly: "DocType" has a menu, "doctype" and the empty tag have none. The
  // "GrType" row expects the menu for types that are not groups, because the stray node has no
  // group picture.
  const Row rows[] = {
      {"Project", "mnuProject"},
      {"DataSources", "mnuDataSources"},
      {"Diagram Types", "mnuDiagramTypes"},
      {"DocType", "mnuDiagramType"},
      {"DocAttrs", "mnuDiagramTypeAttributes"},
      {"DocAttr", "mnuDiagramTypeAttribute"},
      {"Element Types", "mnuElementTypes"},
      {"GrType", "mnuNotGroupElementType"},
      {"GrAttrs", "mnuElementTypeAttributes"},
      {"GrAttr", "mnuElementTypeAttribute"},
      {"Props", "mnuElementTypeProperties"},
      {"Prop", "mnuElementTypeProperty"},
      {"AssociatedProperties", "mnuElementTypeAssociatedProperties"},
      {"AssociatedProperty", "mnuElementTypeAssociatedProperty"},
      {"UDatas", "mnuElementTypeAssociatedUserDatas"},
      {"UData", "mnuElementTypeAssociatedUserData"},
      {"Bviors", "mnuBehaviors"},
      {"DocBvrs", "mnuBehaviors"},
      {"GraBvrs", "mnuBehaviors"},
      {"GrpBvrs", "mnuBehaviors"},
      {"LegBvrs", "mnuBehaviors"},
      {"ProBvrs", "mnuBehaviors"},
      {"FtrBvrs", "mnuBehaviors"},
      {"UndfBvrs", "mnuBehaviors"},
      {"ViewBvrs", "mnuBehaviors"},
      {"GraBvr", "mnuBehavior"},
      {"ViewBvr", "mnuBehavior"},
      {"DocBvr", "mnuBehavior"},
      {"GrpBvr", "mnuBehavior"},
      {"ProBvr", "mnuBehavior"},
      {"FtrBvr", "mnuBehavior"},
      {"UndfBvr", "mnuBehavior"},
      {"FlagMdls", "mnuFlagModels"},
      {"FlagMdl", "mnuFlagModel"},
      {"PtrnMdls", "mnuPatternModels"},
      {"PtrnMdl", "mnuPatternModel"},
      {"Environment", nullptr},
      {"DataSource", "mnuDataSource"},
      {"User Attribute Sets", nullptr},
      {"User Attribute Set", nullptr},
      {"User Procedure Sets", nullptr},
      {"User Procedure Set", nullptr},
      {"", nullptr},
      {"doctype", nullptr},
  };
  frmVXTree& editor = Shown();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // Without this, Popups would still list the menus of earlier rows.
    ui::Records().Clear();
    // The node is made for its tag alone and stands for no model object, so the menu can depend
    // only on what the node carries.
    ui::Node& node = Stray("Nowhere", row.tag);
    Choose(node, std::nullopt);
    // These two hold for rows without a menu as well: the node is shown whether or not anything
    // pops up.
    EXPECT_EQ(editor.CurrentNode(), &node);
    EXPECT_EQ(editor.vxTreeView.SelectedItem(), &node);
    EXPECT_EQ(Popups(), row.menu ? std::vector<std::string>{row.menu} : std::vector<std::string>{});
    // Where no menu appeared, the answer scripted for it is still waiting. It is dropped so that
    // the next row's popup does not receive it.
    if (!row.menu) ui::Script().Clear();
  }
}

TEST_F(frmVXTreeMenusTest, the_menus_of_the_real_tree_show_their_node_in_the_pane_first) {
  DiagramType("Feeders");
  frmVXTree& editor = Shown();
  ui::Node* feeders = Tree().GetDiagramTypeNode("Feeders");
  ASSERT_NE(feeders, nullptr);
  // The pane must already describe the diagram type when its menu is open, since nothing is picked
  // from the menu that could have brought it up.
  Choose(*feeders, std::nullopt);
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().diagramType);
  EXPECT_EQ(editor.m_infLabel.Caption(), "Feeders");
  EXPECT_EQ(Popups(), std::vector<std::string>{"mnuDiagramType"});

  // Nodes without a menu are shown all the same.
  ui::Records().Clear();
  // A plain mouse release instead of Choose, because there will be no popup to answer.
  ASSERT_TRUE(MouseUpOn(*Tagged(Tree().tagEnvironment)));
  EXPECT_EQ(editor.CurrentNode(), Tagged(Tree().tagEnvironment));
  EXPECT_TRUE(Popups().empty());
}

TEST_F(frmVXTreeMenusTest, empty_space_and_other_buttons_change_nothing) {
  DiagramType("Feeders");
  frmVXTree& editor = Shown();
  ui::Node* root = editor.CurrentNode();
  ui::Node* feeders = Tree().GetDiagramTypeNode("Feeders");
  // Only the right button makes a node current here; releasing the left or middle one over a node
  // must leave the root in place.
  for (int16_t button : {ui::vbLeftButton, ui::vbMiddleButton}) {
    ASSERT_TRUE(MouseUpOn(*feeders, button));
    EXPECT_EQ(editor.CurrentNode(), root);
  }
  // Displayed rows times row height is the lower edge of the last node; 200 more lies in the empty
  // space beneath. A right click there hits no node.
  const int32_t below =
      static_cast<int32_t>(editor.vxTreeView.DisplayedNodes().size()) * ui::TreeView::kRowHeight +
      200;
  ASSERT_TRUE(editor.vxTreeView.UserMouseUp(ui::vbRightButton, 0, 100, below));
  EXPECT_EQ(editor.CurrentNode(), root);
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), root);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(frmVXTreeMenusTest, each_menu_lists_its_items_in_order_with_their_texts) {
  frmVXTree& editor = Shown();
  struct Row {
    const ui::Menu& menu;
    const char* caption;
    std::vector<std::string> items;
  };
  // An ampersand marks the access key of an item and is part of its caption, so it has to match as
  // well.
  const Row rows[] = {
      {editor.mnuProject,
       "Schematic Project",
       {"Save", "-", "&Verify On Save", "Verify &Now...", "-",
        "&Restore all dialog sizes and positions to default"}},
      {editor.mnuDataSources, "Data Sources", {"Add Data Source..."}},
      {editor.mnuDataSource, "Edit Data Source", {"Edit"}},
      {editor.mnuDiagramTypes, "Diagram Types", {"Diagram Type Assistant...", "Create..."}},
      {editor.mnuDiagramType,
       "Diagram Type",
       {"Diagram Type Assistant...", "Edit Associations...", "Create Attribute...", "-",
        "Import From Feature Layers...", "Import From Feature Classes/Tables...", "-", "Copy...",
        "Delete", "Delete Recursively"}},
      {editor.mnuDiagramTypeAttributes, "Attributes", {"Create..."}},
      {editor.mnuDiagramTypeAttribute, "Attribute", {"Delete"}},
      {editor.mnuElementTypes, "Element Types", {"Create..."}},
      {editor.mnuElementType,
       "Element Type",
       {"Create Attribute...", "Create Property...", "-", "Edit Associations...",
        "Associate User Data...", "-", "Copy...", "Delete", "Delete Recursively"}},
      {editor.mnuNotGroupElementType,
       "Element Type",
       {"Create Attribute...", "Associate Property...", "Associate User Data...", "-", "Copy...",
        "Delete", "Delete Recursively"}},
      {editor.mnuElementTypeAttributes, "Attributes", {"Create..."}},
      {editor.mnuElementTypeAttribute, "Attribute", {"Delete"}},
      {editor.mnuElementTypeProperties, "Properties", {"Create..."}},
      {editor.mnuElementTypeProperty, "Property", {"Copy...", "Delete"}},
      {editor.mnuElementTypeAssociatedProperties, "Associated Properties", {"Associate"}},
      {editor.mnuElementTypeAssociatedProperty, "Associated Property", {"Dissociate"}},
      {editor.mnuElementTypeAssociatedUserDatas, "User Data", {"Associate"}},
      {editor.mnuElementTypeAssociatedUserData, "User Data", {"Dissociate"}},
      {editor.mnuBehaviors, "Behaviors", {"Create..."}},
      {editor.mnuBehavior, "Behavior", {"Copy...", "Delete"}},
      {editor.mnuFlagModels, "Flag Models", {"Create..."}},
      {editor.mnuFlagModel, "Flag Model", {"Delete"}},
      {editor.mnuPatternModels, "Pattern Models", {"Create..."}},
      {editor.mnuPatternModel, "Pattern Model", {"Delete"}},
      {editor.mnuDiagramTypeAssociation,
       "Associated Element Types",
       {"Dissociate selected item", "-", "Edit Associations..."}},
      {editor.mnuElementTypeAssociation,
       "Associated Diagram Types",
       {"Dissociate selected item", "-", "Edit Associations..."}},
  };
  EXPECT_EQ(editor.TreeViewMenu.Caption(), "TreeViewMenu");
  // The parent stays hidden because it only holds the popups and is not meant for the menu bar.
  EXPECT_FALSE(editor.TreeViewMenu.Visible());
  // Ties the table to the editor: a menu added under the parent without a row here fails this
  // check, even though the loop below would not notice it.
  EXPECT_EQ(editor.TreeViewMenu.Children().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.menu.Name());
    EXPECT_EQ(row.menu.Caption(), row.caption);
    EXPECT_EQ(Captions(row.menu), row.items);
  }
}

TEST_F(frmVXTreeMenusTest, the_assistant_item_serves_no_builder_and_the_three_standard_ones) {
  struct Row {
    const char* builder;  // null: none stored
    bool enabled;
  };
  // No builder or one of three identifiers enables the item; the other identifier disables it. The
  // fifth row repeats the fourth in small letters and expects the opposite result, so the
  // comparison is by exact text. From the second row on the expected state changes each time, so a
  // state left over from the row before is noticed.
  const Row rows[] = {
      {nullptr, true},
      {"{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}", true},
      {"{7A56B14C-BEA7-4FBC-830F-EE70557623F4}", false},
      {"{54F59A65-E433-40D5-9AED-EEB956F915E3}", true},
      {"{54f59a65-e433-40d5-9aed-eeb956f915e3}", false},
      {"{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}", true},
  };
  auto feeders = DiagramType("Feeders");
  frmVXTree& editor = Shown();
  ui::Node* node = Tree().GetDiagramTypeNode("Feeders");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.builder ? row.builder : "none");
    // Declared inside the loop, so it is null for the row without a builder, and that null is what
    // gets stored.
    com::ComPtr<VerbatimClassIdentifier> builder;
    if (row.builder) {
      ASSERT_EQ(com::MakeObject(&builder, row.builder), S_OK);
    }
    // The builder changes while the editor is open, so the item's state has to be worked out at
    // each popup, not once at loading.
    PlexisUtil::SetBuilderCLSID(feeders.Get(), builder.Get());
    Choose(*node, std::nullopt);
    EXPECT_EQ(editor.mnuDiagramTypeDiagramTypeWizard.Enabled(), row.enabled);
  }
}

TEST_F(frmVXTreeMenusTest, the_element_type_menu_follows_the_group_picture) {
  ElementType("Pump", kVxNode, true);
  ElementType("Pipe", kVxLink, true);
  ElementType("Valve", kVxNode, false);
  Shown();
  struct Row {
    const char* name;
    const char* menu;
  };
  // Valve is a node type like Pump but is not a group, so the kind alone does not decide the menu.
  for (const Row& row : {Row{"Pump", "mnuElementType"}, Row{"Pipe", "mnuElementType"},
                         Row{"Valve", "mnuNotGroupElementType"}}) {
    SCOPED_TRACE(row.name);
    ui::Records().Clear();
    Choose(*Tree().GetElementTypeNode(row.name), std::nullopt);
    EXPECT_EQ(Popups(), std::vector<std::string>{row.menu});
  }
  // A group of a kind outside the five shows no group picture.
  ui::Node* pump = Tree().GetElementTypeNode("Pump");
  // Only the picture changes; Pump is still a group in the model. The other menu then shows that
  // the choice is made by the picture.
  pump->SetImage(std::to_string(Tree().imgNode));
  ui::Records().Clear();
  Choose(*pump, std::nullopt);
  EXPECT_EQ(Popups(), std::vector<std::string>{"mnuNotGroupElementType"});
}

TEST_F(frmVXTreeMenusTest, read_only_bars_saving_but_not_the_other_items) {
  DiagramType("Feeders");
  Start::Program().g_bEditLockHeld = false;
  frmVXTree& editor = Shown();
  // With unsaved changes present, the edit lock that is not held is what keeps Save disabled; an
  // unmodified project could have hidden the difference.
  Start::Program().g_oVXO->SetModified(true);
  Choose(*editor.vxTreeView.Roots().front(), std::nullopt);
  EXPECT_FALSE(editor.mnuProjectSave.Enabled());
  Choose(*Tree().GetDiagramTypeNode("Feeders"), std::nullopt);
  // These items would change the model, yet they stay enabled without the lock: the menu itself
  // bars only saving.
  for (const ui::Menu* item :
       {&editor.mnuDiagramTypeCreateAttribute, &editor.mnuDiagramTypeCopy,
        &editor.mnuDiagramTypeDelete, &editor.mnuDiagramTypeDeleteRecursively,
        &editor.mnuDiagramTypeImportFeatureClasses})
    EXPECT_TRUE(item->Enabled()) << item->Name();
}

}  // namespace frmVXTreeMenusTestFile
}  // namespace designer::testing
