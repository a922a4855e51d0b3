/*
 * Drives the editor's tree with simulated clicks and checks what the information pane then shows:
 * help topic, picture, caption, current panel and, for some nodes, the grid rows. A test that
 * needs model objects builds them first, then shows the editor, looks the nodes up in the tree and
 * clicks them. The editor keeps one current node and one current panel, so whatever a click leaves
 * alone stays from the step before; several tests prepare such leftovers on purpose. Peer classes
 * read which model object a panel holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "grid/ControlManager.h"
#include "panels/InfoAssociatedProperty.h"
#include "panels/InfoAssociatedUserData.h"
#include "panels/InfoAttribute.h"
#include "panels/InfoBehavior.h"
#include "panels/InfoElementType.h"
#include "panels/InfoProject.h"
#include "panels/InfoProperty.h"
#include "panels/InfoUserAttribute.h"
#include "panels/testing/InfoBehaviorPeer.h"
#include "panels/testing/InfoProjectPeer.h"
#include "panels/testing/InfoPropertyPeer.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"

namespace designer::testing {
namespace {

class frmVXTreeInformationTest : public ProjectEditorTest {
 protected:
  // Showing the editor is enough to make the project node current, so a test that starts here has
  // the project panel in the pane before its first click.
  frmVXTree& Shown() {
    Editor().Show();
    return Editor();
  }
  // Clicks the node as the user does.
  void Click(ui::Node* node) {
    // A failed assertion leaves only Click, not the test that called it, so the lines after a bad
    // click still run and may fail in turn.
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*node));
  }
  // The lookup is a member pointer, so one helper serves attributes, properties and user data. It
  // takes the whole node text, such as "Size - (Diameter)" for an associated property.
  ui::Node* Under(const char* elementType, const std::string& text,
                  ui::Node* (ModelTree::*lookup)(ui::Node*, const std::string&) const) {
    return (Tree().*lookup)(Tree().GetElementTypeNode(elementType), text);
  }
  std::string Picture() { return Editor().m_infSingleImage.Picture(); }
  // The tree's img numbers are indexes into this image list. Comparing Picture with PictureAt thus
  // tells which entry was loaded without the test knowing what the picture contains.
  std::string PictureAt(int32_t index) {
    return Editor().m_ilsSmall.ListImages().Item(index).Picture();
  }
  com::ComPtr<IVxBehavior> Behavior(const char* event, LONG metaType, const char* objectType) {
    com::ComPtr<IVxBehavior> made;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function with a result. After a failed creation the test goes on with whatever the pointer
    // holds.
    EXPECT_EQ(edit_->CreateBehavior(event, metaType, objectType, made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  com::ComPtr<IVxBehavior> BehaviorShown() {
    return InfoBehaviorPeer(*Editor().PanelObjects().behavior).Behavior();
  }
};

// There is no click here: the checks cover what opening the editor does by itself.
TEST_F(frmVXTreeInformationTest, the_project_node_shows_the_dataset_name) {
  frmVXTree& editor = Shown();
  InfoProjectPeer panel(*editor.PanelObjects().project);
  EXPECT_EQ(editor.HelpContextID(), 1270);
  EXPECT_EQ(editor.m_infLabel.Caption(), "Feeders");
  EXPECT_TRUE(editor.m_infLabel.Visible());
  EXPECT_TRUE(editor.m_infSingleImage.Visible());
  EXPECT_EQ(Picture(), PictureAt(Tree().imgProject));
  EXPECT_EQ(panel.Container(), static_cast<IContainer*>(&editor));
  // COM identity is compared, not raw interface pointers, since one object may hand out different
  // pointers for different interfaces.
  EXPECT_TRUE(com::IsSameObject(panel.Project().Get(), Start::Program().g_oProject.Get()));
  EXPECT_EQ(editor.CtrlManager()->Info(), editor.PanelObjects().project);
}

TEST_F(frmVXTreeInformationTest, each_node_kind_gets_its_topic_picture_caption_and_panel) {
  auto fittings = ElementType("Fittings", kVxNode, true);
  auto links = ElementType("Links", kVxLink, true);
  auto tap = ElementType("Tap", kVxNodeOnLink);
  auto pipe = ElementType("Pipe", kVxLink);
  auto feeders = DiagramType("Feeders");
  com::ComPtr<IVxProperty> text, bounded;
  // The two properties differ in name and in the second argument, and the cases below expect a
  // different topic and picture for each: 1220 for Label, 1223 for Size.
  ASSERT_EQ(fittings->CreateProperty("Label", 2063, 0, 0, text.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(fittings->CreateProperty("Size", 2061, 0, 0, bounded.ReleaseAndGetAddressOf()), S_OK);
  Attribute(tap.Get(), "Diameter", 1);
  // This attribute and the next are both made with 8 and differ in owner and in the case of the
  // first letter. The cases expect topic 1253 for the capital on Tap and 1254 for the small letter
  // on Pipe.
  Attribute(tap.Get(), "InitialListPoints", 8);
  Attribute(pipe.Get(), "initialListPoints", 8);
  Attribute(pipe.Get(), "Length", 3);
  Attribute(feeders.Get(), "Total", 3);
  // Ties Size to the attribute Diameter created above, which gives Tap a node with the text "Size
  // - (Diameter)". The caption expected for it is only the part before the hyphen.
  ASSERT_EQ(tap->AssociateProperty(bounded.Get(), "Diameter"), S_OK);
  ASSERT_EQ(tap->AssociateUserData(schematic::UserDataKey("Owner").Get(), "Diameter"), S_OK);
  ASSERT_EQ(edit_->CreateUserAttributeSet("UA", nullptr), S_OK);
  frmVXTree& editor = Shown();
  const ModelTree& tree = Tree();

  struct Case {
    const char* name;
    // A function instead of a pointer, so the node is looked up afresh each time it is needed.
    std::function<ui::Node*()> node;
    int32_t helpTopic;
    int32_t picture;
    const char* caption;
    std::shared_ptr<IInformation> panel;
  };
  const frmVXTree::Panels& panels = editor.PanelObjects();
  const Case cases[] = {
      {"textual property", [&] { return Under("Fittings", "Label", &ModelTree::GetPropertyNode); },
       1220, tree.imgPropTxt, "Label", panels.property},
      {"bounded property", [&] { return Under("Fittings", "Size", &ModelTree::GetPropertyNode); },
       1223, tree.imgPropBou, "Size", panels.property},
      {"associated property",
       [&] { return Under("Tap", "Size - (Diameter)", &ModelTree::GetPropertyNode); }, 1218,
       tree.imgPropBou, "Size", panels.associatedProperty},
      {"node group", [&] { return tree.GetElementTypeNode("Fittings"); }, 1228, tree.imgNodeGroup,
       "Fittings", panels.elementType},
      {"link group", [&] { return tree.GetElementTypeNode("Links"); }, 1226, tree.imgLinkGroup,
       "Links", panels.elementType},
      {"link", [&] { return tree.GetElementTypeNode("Pipe"); }, 1226, tree.imgLink, "Pipe",
       panels.elementType},
      {"InitialListPoints",
       [&] { return Under("Tap", "InitialListPoints", &ModelTree::GetAttributeNode); }, 1253,
       tree.imgAttInitListPts, "InitialListPoints", panels.attribute},
      {"initialListPoints",
       [&] { return Under("Pipe", "initialListPoints", &ModelTree::GetAttributeNode); }, 1254,
       tree.imgAttPropSet, "initialListPoints", panels.attribute},
      {"function of an element type",
       [&] { return Under("Pipe", "Length", &ModelTree::GetAttributeNode); }, 1250,
       tree.imgAttFunction, "Length", panels.attribute},
      {"function of a diagram type",
       [&] { return tree.GetAttributeNode(tree.GetDiagramTypeNode("Feeders"), "Total"); }, 1250,
       tree.imgAttFunction, "Total", panels.attribute},
      {"user data", [&] { return Under("Tap", "Owner - (Diameter)", &ModelTree::GetUserDataNode); },
       1211, tree.imgUserData, "Owner", panels.associatedUserData},
      {"user attribute set", [&] { return tree.GetUserAttributeNode("UA"); }, 1266,
       tree.imgUserAttr, "UA", panels.userAttribute},
  };
  // All cases run in one editor, so each click also has to replace the topic, picture and panel
  // that the previous case left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.node());
    EXPECT_EQ(editor.CurrentNode(), c.node());
    EXPECT_EQ(editor.HelpContextID(), c.helpTopic);
    EXPECT_EQ(Picture(), PictureAt(c.picture));
    EXPECT_TRUE(editor.m_infSingleImage.Visible());
    EXPECT_EQ(editor.m_infLabel.Caption(), c.caption);
    EXPECT_EQ(editor.CurrentInfo(), c.panel);
    // The panel is held in two places, the editor and its control manager, and both must change
    // together.
    EXPECT_EQ(editor.CtrlManager()->Info(), c.panel);
  }

  // What the panels were given, as they show it in the pane.
  auto shown = [&](const std::string& label) {
    // A negative row means the label is absent. The placeholder text then makes the comparison
    // fail readably instead of asking the grid for a row below zero.
    const int32_t row = editor.CtrlManager()->GetRow(label);
    return row < 0 ? std::string("(no row)") : editor.m_infHFGrid.TextMatrix(row, 1);
  };
  Click(Under("Tap", "Size - (Diameter)", &ModelTree::GetPropertyNode));
  EXPECT_EQ(shown("Name"), "Size");
  // The plain property panel must hold the very object created as Size, which the association on
  // Tap shares with Fittings.
  EXPECT_TRUE(
      com::IsSameObject(InfoPropertyPeer(*panels.property).Property().Get(), bounded.Get()));
  EXPECT_EQ(InfoPropertyPeer(*panels.property).Container(), static_cast<IContainer*>(&editor));
  // The node text "Owner - (Diameter)" is spread over two rows: the user data name and the
  // attribute it is tied to.
  Click(Under("Tap", "Owner - (Diameter)", &ModelTree::GetUserDataNode));
  EXPECT_EQ(shown("Name"), "Owner");
  EXPECT_EQ(shown("Attribute Name"), "Diameter");
}

TEST_F(frmVXTreeInformationTest, kinds_without_a_topic_or_picture_keep_what_the_pane_had) {
  auto fittings = ElementType("Fittings", kVxNode, true);
  auto tap = ElementType("Tap", kVxNodeOnLink);
  auto feeders = DiagramType("Feeders");
  Attribute(feeders.Get(), "Shape", 4);
  frmVXTree& editor = Shown();

  // Fittings is clicked first to bring in topic 1228. Tap brings a picture and panel but no topic
  // of its own, so 1228 must still stand after its click.
  Click(Tree().GetElementTypeNode("Fittings"));
  Click(Tree().GetElementTypeNode("Tap"));
  EXPECT_EQ(editor.HelpContextID(), 1228);
  EXPECT_EQ(Picture(), PictureAt(Tree().imgNodeOnLink));
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().elementType);

  Click(Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "Shape"));
  EXPECT_EQ(editor.HelpContextID(), 1228);
  // The attribute made with 4 has no picture. The image is hidden rather than left showing Tap's,
  // while the caption and panel do change.
  EXPECT_FALSE(editor.m_infSingleImage.Visible());
  EXPECT_EQ(editor.m_infLabel.Caption(), "Shape");
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().attribute);
}

TEST_F(frmVXTreeInformationTest, behaviours_are_found_by_event_object_type_and_meta_type) {
  auto view = Behavior("LeftDblClick", 3, "Pipes");
  // A decoy that differs from the one above in meta type alone; the "LeftClick" made for "Pipes"
  // below differs from its neighbour in object type alone. A search that skipped either part could
  // pick the wrong behaviour.
  Behavior("LeftDblClick", 1, "Pipes");
  auto diagram = Behavior("LeftClick", 1, "");
  Behavior("LeftClick", 1, "Pipes");
  // The object type itself contains a hyphen, so the node reads "A-B-C". Splitting that at the
  // last hyphen would look for event "A-B" on "C" and find nothing.
  auto split = Behavior("A", 3, "B-C");
  frmVXTree& editor = Shown();

  struct {
    const char* text;
    LONG metaType;
    com::ComPtr<IVxBehavior> behavior;
    int32_t helpTopic;
  } cases[] = {
      {"LeftDblClick-Pipes", 3, view, 1321},
      {"LeftClick", 1, diagram, 1323},
      {"A-B-C", 3, split, 1321},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The text alone does not identify a node, since "LeftDblClick-Pipes" exists for meta types 3
    // and 1. The topic follows the meta type too: 1321 for 3 and 1323 for 1.
    Click(Tree().GetBehaviorNode(c.text, c.metaType));
    EXPECT_TRUE(com::IsSameObject(BehaviorShown().Get(), c.behavior.Get()));
    EXPECT_EQ(editor.HelpContextID(), c.helpTopic);
    EXPECT_EQ(editor.m_infLabel.Caption(), c.text);
    EXPECT_EQ(Picture(), PictureAt(Tree().imgBehavior));
    EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().behavior);
  }
}

TEST_F(frmVXTreeInformationTest, a_behaviour_text_in_other_letters_finds_none) {
  Behavior("LeftClick", 3, "");
  frmVXTree& editor = Shown();
  // The pointer is taken before the rename below, because the lookup goes by the node's text.
  ui::Node* node = Tree().GetBehaviorNode("LeftClick", 3);
  Click(node);
  ASSERT_EQ(editor.CurrentInfo(), editor.PanelObjects().behavior);
  // A new Init gives the project panel its project again.
  InfoProjectPeer projectPanel(*editor.PanelObjects().project);
  projectPanel.Project() = nullptr;

  // Only the node's text changes; the behaviour in the model keeps "LeftClick", so an exact
  // comparison no longer matches.
  node->SetText("leftclick");
  // Going through the project node makes the project panel current. Without this step the
  // behaviour panel would still be current from the first click, and a failed search would look
  // like a successful one.
  Click(editor.vxTreeView.Roots().front());
  EXPECT_TRUE(projectPanel.Project());
  Click(node);
  // The topic is set even though no behaviour is found, while the caption is hidden and the panel
  // stays the project's.
  EXPECT_EQ(editor.HelpContextID(), 1321);
  EXPECT_FALSE(editor.m_infLabel.Visible());
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().project);
}

TEST_F(frmVXTreeInformationTest, of_two_equal_behaviours_the_later_is_shown) {
  Behavior("LeftClick", 1, "");
  auto later = Behavior("Other", 1, "");
  // Renaming the second behaviour leaves two with the same event, object type and meta type. A
  // search in creation order that stopped at its first match would show the other one.
  ASSERT_EQ(later->SetEventName("LeftClick"), S_OK);
  Shown();
  Click(Tree().GetBehaviorNode("LeftClick", 1));
  EXPECT_TRUE(com::IsSameObject(BehaviorShown().Get(), later.Get()));
}

TEST_F(frmVXTreeInformationTest, a_folder_clears_the_pane_and_keeps_the_panel) {
  ElementType("Pump");
  frmVXTree& editor = Shown();
  Click(Tree().GetElementTypeNode("Pump"));
  Start::Program().g_oVXO->SetModified(true);
  // Setting the modified flag does not touch the Save button by itself, so the enabled button at
  // the end must come from the click on the folder.
  EXPECT_FALSE(editor.m_infSave.Enabled());

  Click(Tree().GetElementTypeNode("Pump")->Parent());
  EXPECT_EQ(editor.HelpContextID(), 1256);
  EXPECT_FALSE(editor.m_infLabel.Visible());
  EXPECT_FALSE(editor.m_infSingleImage.Visible());
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().elementType);
  // No Init: it would have shown the panel's tabs again.
  EXPECT_FALSE(editor.m_infTabStrip.Visible());
  EXPECT_TRUE(editor.m_infSave.Enabled());
}

TEST_F(frmVXTreeInformationTest, without_a_current_node_the_pane_is_only_cleared) {
  // Loaded, not shown: at this stage the editor has no current node yet.
  frmVXTree& editor = Loaded();
  ASSERT_EQ(editor.CurrentNode(), nullptr);
  // The label is made visible so that there is something to clear. The modified flag is set
  // against a disabled Save button, which must stay disabled: unlike a click on a folder, this
  // refresh ends before the button is updated.
  editor.m_infLabel.SetVisible(true);
  Start::Program().g_oVXO->SetModified(true);
  editor.m_infSave.SetEnabled(false);
  editor.RefreshInformation();
  EXPECT_FALSE(editor.m_infLabel.Visible());
  EXPECT_FALSE(editor.m_infSave.Enabled());
  EXPECT_EQ(editor.CurrentInfo(), nullptr);
}

TEST_F(frmVXTreeInformationTest, each_refresh_selects_the_current_node) {
  ElementType("Pump");
  frmVXTree& editor = Shown();
  ui::Node* pump = Tree().GetElementTypeNode("Pump");
  editor.EditElementType("Pump");
  // Moves the selection to the root while Pump remains the editor's current node. The refresh must
  // go by the current node and bring the selection back.
  editor.vxTreeView.SetSelectedItem(editor.vxTreeView.Roots().front());
  editor.RefreshInformation();
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), pump);
}

TEST_F(frmVXTreeInformationTest, a_collapse_shows_the_collapsed_node) {
  ElementType("Pump");
  frmVXTree& editor = Shown();
  ui::Node* folder = Tree().GetElementTypeNode("Pump")->Parent();
  // Opens the folder from code so that the user has something to collapse. The collapse alone,
  // without a click, must make the folder current.
  folder->SetExpanded(true);
  ASSERT_TRUE(editor.vxTreeView.UserExpand(*folder, false));
  EXPECT_EQ(editor.CurrentNode(), folder);
  EXPECT_EQ(editor.HelpContextID(), 1256);
}

}  // namespace
}  // namespace designer::testing
