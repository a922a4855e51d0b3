/*
 * Runs the delete, copy and dissociate commands of the editor's context menu and checks what they
 * leave in the model, the tree and the Modified flag. A test builds its model objects, calls
 * Shown() to get the editor, and then Choose() picks a menu item on a node. Answers to message
 * boxes and dialogs are queued before Choose(), because they are used up while the command runs.
 * Nodes made by Stray() or Below() lead a command to its object by their text, tag and place
 * alone. Injected failures show how far a command got before it stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "dialogs/frmVXCopyBehavior.h"
#include "dialogs/frmVXCopyDiagramType.h"
#include "dialogs/frmVXCopyElementType.h"
#include "dialogs/frmVXCopyProperty.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/UserDataKey.h"
#include "tree/testing/ContextMenuTest.h"
#include "ui/Application.h"
#include "ui/ListItem.h"
#include "ui/MessageBox.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace frmVXTreeCopyDeleteCommandsTestFile {

// Feeders, Mains and Valve are made for each test before the editor is shown. A test that changes
// parents after Shown() must call RefreshTree() itself.
class frmVXTreeCopyDeleteCommandsTest : public ContextMenuTest {
 protected:
  void SetUp() override {
    ContextMenuTest::SetUp();
    feeders_ = DiagramType("Feeders");
    // Mains gets the mnuElementType items of the menu and Valve, made without the last argument,
    // the mnuNotGroupElementType ones; a test must pick the item that fits the node.
    mains_ = ElementType("Mains", kVxLink, true);
    valve_ = ElementType("Valve");
  }
  void TearDown() override {
    // A failure left over from a test must not strike the calls of the base tear-down, so it is
    // cleared first.
    com::testing::ClearFailures();
    ContextMenuTest::TearDown();
  }

  // A missing name is no error here: the call succeeds and leaves the pointer null. Hence
  // SUCCEEDED and not a comparison with S_OK, and tests check a delete by the null result.
  com::ComPtr<IVxDiagramType> DiagramTypeNamed(const char* name) {
    com::ComPtr<IVxDiagramType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetDiagramType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  com::ComPtr<IVxElementType> ElementTypeNamed(const char* name) {
    com::ComPtr<IVxElementType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetElementType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  com::ComPtr<IVxProperty> Property(IVxElementType* owner, const char* name) {
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(owner->CreateProperty(name, 2063, 0, 0, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  com::ComPtr<IVxBehavior> Behavior(const char* event, LONG metaType, const char* objectType) {
    // The model refuses a second equal behaviour at creation: it is renamed into one.
    com::ComPtr<IVxBehavior> made;
    // The counter makes the names differ at creation, such as LeftClick1 and LeftClick2, and both
    // are then renamed to LeftClick.
    EXPECT_EQ(edit_->CreateBehavior(std::string(event) + std::to_string(++behaviors_), metaType,
                                    objectType, made.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(made->SetEventName(event), S_OK);
    return made;
  }
  // Gives "event|objectType|metaType" in list order, such as "LeftClick||1" for a behaviour
  // without object type. Item() counts from 1, so the loop includes count.
  std::vector<std::string> BehaviorEvents() {
    com::ComPtr<IVxObjectList> list;
    EXPECT_EQ(edit_->Behaviors(list.ReleaseAndGetAddressOf()), S_OK);
    LONG count = 0;
    list->Count(&count);
    std::vector<std::string> out;
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IUnknown> item;
      list->Item(i, item.ReleaseAndGetAddressOf());
      com::Bstr event, objectType;
      LONG metaType = 0;
      auto behavior = item.As<IVxBehavior>();
      behavior->EventName(&event);
      behavior->ObjectTypeName(&objectType);
      behavior->MetaType(&metaType);
      out.push_back(event.str() + "|" + objectType.str() + "|" + std::to_string(metaType));
    }
    return out;
  }
  // A node under a folder under `owner`, as the tree places the nodes of an owner's objects.
  ui::Node& Below(ui::Node& owner, const std::string& text, const std::string& tag) {
    // Puts owner two levels above the new node, since the commands take the owner's name from the
    // grandparent. Each call adds a folder of its own.
    return Stray(text, tag, &Stray("Folder", "Folder", &owner));
  }
  ui::Node& Mains() { return *Tree().GetElementTypeNode("Mains"); }

  com::ComPtr<IVxDiagramType> feeders_;
  com::ComPtr<IVxElementType> mains_;
  com::ComPtr<IVxElementType> valve_;
  int behaviors_ = 0;
};

TEST_F(frmVXTreeCopyDeleteCommandsTest, a_diagram_type_delete_asks_first) {
  DiagramType("Laterals");
  frmVXTree& editor = Shown();
  // The chain is Feeders, Laterals, Trunks. It is built after the editor is shown, so the tree
  // needs the refresh to nest the nodes.
  ASSERT_EQ(DiagramTypeNamed("Laterals")->SetParent(feeders_.Get()), S_OK);
  ASSERT_EQ(DiagramType("Trunks")->SetParent(DiagramTypeNamed("Laterals").Get()), S_OK);
  editor.MdlTree()->RefreshTree();
  Start::Program().g_oVXO->SetModified(false);

  ui::Script().QueueMessageBoxAnswer(ui::vbNo);
  Choose(*Tree().GetDiagramTypeNode("Feeders"), "mnuDiagramTypeDelete");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
  EXPECT_EQ(box.prompt,
            "You will lose all diagrams based on this diagram type if you delete it.\r\n\r\n"
            "Do you want to delete it?");
  EXPECT_EQ(box.title, "Are you sure?");
  EXPECT_EQ(box.icon, ui::vbQuestion);
  EXPECT_EQ(box.buttons, ui::vbYesNo);
  EXPECT_TRUE(DiagramTypeNamed("Feeders"));
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());

  // Without recursion the child types stay; with it they go too.
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  Choose(*Tree().GetDiagramTypeNode("Feeders"), "mnuDiagramTypeDelete");
  EXPECT_FALSE(DiagramTypeNamed("Feeders"));
  EXPECT_EQ(Tree().GetDiagramTypeNode("Feeders"), nullptr);
  EXPECT_NE(Tree().GetDiagramTypeNode("Trunks"), nullptr);
  // The deleted node was the current one; the editor must move on to the node the tree selects now
  // and not keep the old pointer.
  EXPECT_EQ(editor.CurrentNode(), editor.vxTreeView.SelectedItem());
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_TRUE(editor.m_infSave.Enabled());

  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  Choose(*Tree().GetDiagramTypeNode("Laterals"), "mnuDiagramTypeDeleteRecursively");
  EXPECT_FALSE(DiagramTypeNamed("Laterals"));
  EXPECT_FALSE(DiagramTypeNamed("Trunks"));
  EXPECT_EQ(Tree().GetDiagramTypeNode("Trunks"), nullptr);
  EXPECT_EQ(ui::Records().messageBoxes.size(), 3u);
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, an_element_type_delete_asks_nothing) {
  frmVXTree& editor = Shown();
  // Tap checks the plain delete, which spares the child, and Hydrant the recursive one, which
  // takes it along. Neither asks, unlike the delete of a diagram type, so no answer is queued.
  ASSERT_EQ(ElementType("Tap")->SetParent(valve_.Get()), S_OK);
  ASSERT_EQ(ElementType("Hydrant")->SetParent(mains_.Get()), S_OK);
  editor.MdlTree()->RefreshTree();
  Choose(*Tree().GetElementTypeNode("Valve"), "mnuNotGroupElementTypeDelete");
  EXPECT_FALSE(ElementTypeNamed("Valve"));
  EXPECT_TRUE(ElementTypeNamed("Tap"));
  Choose(Mains(), "mnuElementTypeDeleteRecursively");
  EXPECT_FALSE(ElementTypeNamed("Mains"));
  EXPECT_FALSE(ElementTypeNamed("Hydrant"));
  EXPECT_EQ(Tree().GetElementTypeNode("Hydrant"), nullptr);
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, behaviours_are_found_by_text_and_kind_the_last_one_counts) {
  // The first of the two equal behaviours is not kept in a variable, because the lookup is
  // expected to return the later one.
  Behavior("LeftClick", 0, "Pipes");
  auto later = Behavior("LeftClick", 0, "Pipes");
  auto dashed = Behavior("LeftClick", 0, "Pipes-North");
  auto diagram = Behavior("LeftClick", 1, "");
  auto view = Behavior("LeftClick", 3, "");
  frmVXTree& editor = Shown();

  struct Row {
    const char* text;
    const char* tag;
    IVxBehavior* expected;
  };
  // For kind 0 the text is event, dash, object type; for the kinds 1 and 3 it is the event alone,
  // and the tag tells them apart. "LeftClick-Pipes-North" has two dashes and must lead to object
  // type Pipes-North, not to Pipes.
  const Row rows[] = {
      {"LeftClick-Pipes", "GraBvr", later.Get()},
      {"LeftClick-Pipes-North", "GraBvr", dashed.Get()},
      {"LeftClick", "DocBvr", diagram.Get()},
      {"LeftClick", "ViewBvr", view.Get()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " " + row.tag);
    com::ComPtr<IVxBehavior> given;
    int shown = 0;
    // The script notes which behaviour the dialog was given and cancels, so nothing is copied and
    // the list is the same for the next row.
    ui::Script().QueueAction("frmVXCopyBehavior", [&](ui::Form& form) {
      ++shown;
      given = dynamic_cast<frmVXCopyBehavior&>(form).BehaviorToCopy();
      ui::act::Click("m_btnCancel")(form);
    });
    Choose(Stray(row.text, row.tag), "mnuBehaviorCopy");
    EXPECT_EQ(shown, 1);
    // Identity is compared, since the two equal behaviours have the same event, object type and
    // kind.
    EXPECT_TRUE(com::IsSameObject(given.Get(), row.expected));
  }
  EXPECT_TRUE(ui::Records().unansweredForms.empty());

  // The delete takes the later of two equal ones and shows the topic of the behaviour's kind.
  Choose(Stray("LeftClick-Pipes", "GraBvr"), "mnuBehaviorDelete");
  EXPECT_EQ(BehaviorEvents(),
            (std::vector<std::string>{"LeftClick|Pipes|0", "LeftClick|Pipes-North|0",
                                      "LeftClick||1", "LeftClick||3"}));
  Choose(*Tree().GetBehaviorNode("LeftClick", 3), "mnuBehaviorDelete");
  EXPECT_EQ(BehaviorEvents(), (std::vector<std::string>{
                                  "LeftClick|Pipes|0", "LeftClick|Pipes-North|0", "LeftClick||1"}));
  EXPECT_EQ(editor.HelpContextID(), 1321);
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, a_flag_model_is_unlinked_everywhere_before_its_delete) {
  com::ComPtr<IVxFlagModel> valves, other;
  ASSERT_EQ(edit_->CreateFlagModel("Valves", valves.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateFlagModel("Other", other.ReleaseAndGetAddressOf()), S_OK);
  auto size = Property(mains_.Get(), "Size");
  auto kind = Property(mains_.Get(), "Kind");
  auto state = Property(valve_.Get(), "State");
  // Both types hold two models, and Kind uses Other, so the test can tell whether the command
  // removes the links to Valves alone.
  for (IVxElementType* type : {mains_.Get(), valve_.Get()}) {
    ASSERT_EQ(type->AddFlagModel(other.Get(), 0), S_OK);
    ASSERT_EQ(type->AddFlagModel(valves.Get(), 0), S_OK);
  }
  ASSERT_EQ(size->SetFlagModel(valves.Get()), S_OK);
  ASSERT_EQ(kind->SetFlagModel(other.Get()), S_OK);
  ASSERT_EQ(state->SetFlagModel(valves.Get()), S_OK);
  frmVXTree& editor = Shown();
  auto modelOf = [](IVxProperty* property) {
    com::ComPtr<IVxFlagModel> model;
    property->FlagModel(model.ReleaseAndGetAddressOf());
    return model;
  };
  auto usesValves = [](IVxElementType* type) {
    com::ComPtr<IVxFlagModel> model;
    type->GetFlagModel("Valves", model.ReleaseAndGetAddressOf());
    return model != nullptr;
  };

  // With RemoveFlagModel failing, the first type's properties are already unlinked.
  com::testing::FailCall("IVxElementType.RemoveFlagModel", E_FAIL);
  // The order is: unlink the properties of one type, remove the model from that type, go on to the
  // next type, delete the model last. The failure stops it at Mains, so Size is unlinked while
  // State on Valve still has its model.
  Choose(*Tree().GetFlagModelNode("Valves"), "mnuFlagModelDelete");
  EXPECT_FALSE(modelOf(size.Get()));
  EXPECT_TRUE(modelOf(state.Get()));
  EXPECT_TRUE(usesValves(mains_.Get()));
  EXPECT_NE(Tree().GetFlagModelNode("Valves"), nullptr);

  // With the model's delete failing, all are unlinked already.
  com::testing::FailCall("IVxFlagModel.Delete", E_FAIL);
  // Running the command again picks up where it stopped: State and both types lose the model, and
  // just the last step fails. The node stays because the model is still there.
  Choose(*Tree().GetFlagModelNode("Valves"), "mnuFlagModelDelete");
  EXPECT_FALSE(modelOf(state.Get()));
  EXPECT_FALSE(usesValves(mains_.Get()));
  EXPECT_FALSE(usesValves(valve_.Get()));
  EXPECT_NE(Tree().GetFlagModelNode("Valves"), nullptr);
  EXPECT_EQ(ui::Records().messageBoxes.size(), 2u);

  // The node's name differs in case from the model's: the links go all the same.
  ASSERT_EQ(state->SetFlagModel(valves.Get()), S_OK);
  ASSERT_EQ(valve_->AddFlagModel(valves.Get(), 0), S_OK);
  ui::Node& node = *Tree().GetFlagModelNode("Valves");
  // Names are matched without regard to case, so VALVES must find the links made to Valves.
  node.SetText("VALVES");
  Choose(node, "mnuFlagModelDelete");
  EXPECT_FALSE(modelOf(state.Get()));
  EXPECT_FALSE(usesValves(valve_.Get()));
  com::ComPtr<IVxFlagModel> gone;
  // S_FALSE is a success code: the project was asked and has no such model.
  ASSERT_EQ(Start::Program().g_oProject->GetFlagModel("Valves", gone.ReleaseAndGetAddressOf()),
            S_FALSE);
  EXPECT_EQ(Tree().GetFlagModelNode("Valves"), nullptr);
  EXPECT_TRUE(modelOf(kind.Get()));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(editor.CurrentNode(), editor.vxTreeView.SelectedItem());
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, properties_and_user_data_are_named_by_the_node_text) {
  auto diameter = Property(mains_.Get(), "Diameter");
  auto flowRate = Property(mains_.Get(), "Flow-Rate");
  Attribute(mains_.Get(), "DIAM", 1);
  Attribute(mains_.Get(), "OWNER_ID", 1);
  Shown();
  // The name is the text in front of " - (": "Diameter - (DIAM)" gives Diameter. A bare dash
  // belongs to the name, so Flow-Rate stays whole.
  for (auto [text, expected] :
       {std::pair{"Diameter - (DIAM)", diameter.Get()}, std::pair{"Flow-Rate", flowRate.Get()}}) {
    SCOPED_TRACE(text);
    com::ComPtr<IVxProperty> given;
    ui::Script().QueueAction("frmVXCopyProperty", [&](ui::Form& form) {
      given = dynamic_cast<frmVXCopyProperty&>(form).PropertyToCopy();
      ui::act::Click("m_btnCancel")(form);
    });
    Choose(Below(Mains(), text, "Prop"), "mnuElementTypePropertyCopy");
    EXPECT_TRUE(com::IsSameObject(given.Get(), expected));

    ASSERT_EQ(mains_->AssociateProperty(expected, "DIAM"), S_OK);
    // Below() makes a new node for each command, so none depends on a node that an earlier command
    // or refresh has taken away.
    Choose(Below(Mains(), text, "AssociatedProperty"),
           "mnuElementTypeAssociatedPropertyDissociate");
    com::ComPtr<IVxPropertyList> associated;
    ASSERT_EQ(mains_->AssociatedProperties("", associated.ReleaseAndGetAddressOf()), S_OK);
    // Starting at -1 keeps a call that writes nothing from passing for an empty list.
    LONG count = -1;
    associated->Count(&count);
    EXPECT_EQ(count, 0);

    Choose(Below(Mains(), text, "Prop"), "mnuElementTypePropertyDelete");
    com::ComPtr<IVxProperty> left;
    // text is a const char pointer; wrapping the literal in std::string compares characters and
    // not addresses.
    mains_->GetProperty(text == std::string("Flow-Rate") ? "Flow-Rate" : "Diameter",
                        left.ReleaseAndGetAddressOf());
    EXPECT_FALSE(left);
  }

  ASSERT_EQ(mains_->AssociateUserData(schematic::UserDataKey("Owner").Get(), "OWNER_ID"), S_OK);
  Choose(Below(Mains(), "Owner - (OWNER_ID)", "UData"),
         "mnuElementTypeAssociatedUserDataDissociate");
  com::ComPtr<IVxUserDataList> items;
  ASSERT_EQ(mains_->AssociatedUserDatas("", items.ReleaseAndGetAddressOf()), S_OK);
  LONG count = -1;
  items->Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, attributes_go_from_the_owner_the_grandparent_names) {
  Attribute(feeders_.Get(), "Region", 0);
  Attribute(mains_.Get(), "Material", 1);
  Shown();
  // The node's text names the attribute and the grandparent's text the object that owns it; the
  // menu item says whether that is a diagram type or an element type.
  Choose(Below(*Tree().GetDiagramTypeNode("Feeders"), "Region", "DocAttr"),
         "mnuDiagramTypeAttributeDelete");
  Choose(Below(Mains(), "Material", "GrAttr"), "mnuElementTypeAttributeDelete");
  for (IVxObjectType* owner :
       {static_cast<IVxObjectType*>(feeders_.Get()), static_cast<IVxObjectType*>(mains_.Get())}) {
    com::ComPtr<IVxAttributeList> attributes;
    ASSERT_EQ(owner->Attributes(attributes.ReleaseAndGetAddressOf()), S_OK);
    LONG count = -1;
    attributes->Count(&count);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, a_node_whose_object_is_gone_does_nothing) {
  Attribute(mains_.Get(), "Material", 1);
  auto size = Property(mains_.Get(), "Size");
  // This gives the stale nodes below something they could hit by mistake: Mains really has an
  // attribute, a property and user data of the names they show.
  ASSERT_EQ(mains_->AssociateUserData(schematic::UserDataKey("Owner").Get(), "Material"), S_OK);
  com::ComPtr<IVxPatternModel> dashes;
  ASSERT_EQ(edit_->CreatePatternModel("Dashes", 1109, "-", dashes.ReleaseAndGetAddressOf()), S_OK);
  Shown();
  Start::Program().g_oVXO->SetModified(false);
  ui::Node& gone = Stray("Gone", "GrType");
  const std::pair<ui::Node*, const char*> clicks[] = {
      {&Below(gone, "Material", "GrAttr"), "mnuElementTypeAttributeDelete"},
      {&Below(gone, "Size", "Prop"), "mnuElementTypePropertyDelete"},
      {&Below(gone, "Size", "Prop"), "mnuElementTypePropertyCopy"},
      {&Below(gone, "Owner - (Material)", "UData"), "mnuElementTypeAssociatedUserDataDissociate"},
      {&Below(gone, "Size - (Material)", "AssociatedProperty"),
       "mnuElementTypeAssociatedPropertyDissociate"},
      {&Stray("Gone", "DocType"), "mnuDiagramTypeDelete"},
      {&Stray("Gone", "DocType"), "mnuDiagramTypeCopy"},
      {&gone, "mnuNotGroupElementTypeDelete"},
      {&gone, "mnuNotGroupElementTypeCopy"},
      {&Stray("Gone", "FlagModel"), "mnuFlagModelDelete"},
      {&Stray("Gone", "PatternModel"), "mnuPatternModelDelete"},
      {&Stray("Nothing-Here", "GraBvr"), "mnuBehaviorDelete"},
  };
  // A command that finds no object must return before it asks, opens a dialog or marks the project
  // as modified.
  for (const auto& [node, item] : clicks) Choose(*node, item);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  com::ComPtr<IVxAttribute> material;
  EXPECT_EQ(mains_->FindAttribute("Material", material.ReleaseAndGetAddressOf()), S_OK);

  Choose(*Tree().GetPatternModelNode("Dashes"), "mnuPatternModelDelete");
  EXPECT_EQ(Tree().GetPatternModelNode("Dashes"), nullptr);
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, the_pane_list_dissociates_its_selected_item) {
  ASSERT_EQ(feeders_->Associate(valve_.Get()), S_OK);
  ASSERT_EQ(feeders_->Associate(mains_.Get()), S_OK);
  frmVXTree& editor = Shown();
  auto associated = [](IVxDiagramType* diagramType, IVxElementType* elementType) {
    VARIANT_BOOL is = VARIANT_FALSE;
    diagramType->IsAssociated(elementType, &is);
    return is != VARIANT_FALSE;
  };
  auto fromList = [&](ui::Node& node, const char* selected, const char* item) {
    // Choose() with no item makes the node current and picks nothing; the list command then works
    // on that node together with the list's selected text.
    Choose(node, std::nullopt);
    editor.m_infListView.Items().Clear();
    if (selected)
      editor.m_infListView.SetSelectedItem(&editor.m_infListView.Items().Add(0, {}, selected));
    else
      editor.m_infListView.SetSelectedItem(nullptr);
    ui::Script().QueuePopupChoice(ui::PopupChoice(std::string(item)));
    editor.m_infListView.OnMouseUp(ui::vbRightButton, 0, 0, 0);
  };
  ui::Node& feeders = *Tree().GetDiagramTypeNode("Feeders");
  // Neither an empty selection nor a name that no type has may cut an association.
  fromList(feeders, nullptr, "mnuDiagramTypeAssociationDissociate");
  fromList(feeders, "Nowhere", "mnuDiagramTypeAssociationDissociate");
  EXPECT_TRUE(associated(feeders_.Get(), valve_.Get()));
  fromList(feeders, "Valve", "mnuDiagramTypeAssociationDissociate");
  EXPECT_FALSE(associated(feeders_.Get(), valve_.Get()));
  EXPECT_TRUE(associated(feeders_.Get(), mains_.Get()));
  // The same link can be cut from either end: here the node is the element type and the list names
  // the diagram type.
  fromList(*Tree().GetElementTypeNode("Mains"), "Feeders", "mnuElementTypeAssociationDissociate");
  EXPECT_FALSE(associated(feeders_.Get(), mains_.Get()));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, read_only_the_node_goes_and_save_stays_off) {
  // Without the edit lock the delete still runs and the tree drops the node, but the project is
  // not marked as modified, so neither Save control turns on.
  Start::Program().g_bEditLockHeld = false;
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(false);
  Choose(*Tree().GetElementTypeNode("Valve"), "mnuNotGroupElementTypeDelete");
  EXPECT_EQ(Tree().GetElementTypeNode("Valve"), nullptr);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_FALSE(editor.m_infSave.Enabled());
  EXPECT_FALSE(editor.mnuProjectSave.Enabled());
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, a_failing_delete_is_shown_and_refreshes_nothing) {
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(false);
  ui::Node& valve = *Tree().GetElementTypeNode("Valve");
  // The first Delete call fails with this text, which must reach the user unchanged.
  com::testing::FailCall("IVxObjectType.Delete", E_FAIL, 1, 1, "Valve is in use.");
  Choose(valve, "mnuNotGroupElementTypeDelete");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt, "Valve is in use.");
  // Comparing the address, not just the name, shows that the tree was not rebuilt after the
  // failure.
  EXPECT_EQ(Tree().GetElementTypeNode("Valve"), &valve);
  EXPECT_EQ(editor.CurrentNode(), &valve);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmVXTreeCopyDeleteCommandsTest, copies_open_a_fresh_dialog_over_the_editor) {
  frmVXTree& editor = Shown();
  struct Row {
    ui::Node* node;
    const char* item;
    const char* dialog;
    const char* source;
    IUnknown* object;
  };
  // The last two rows use the same dialog class one after the other, so a form kept from Mains
  // would show up with the wrong source for Valve.
  const Row rows[] = {
      {Tree().GetDiagramTypeNode("Feeders"), "mnuDiagramTypeCopy", "frmVXCopyDiagramType",
       "Feeders", feeders_.Get()},
      {&Mains(), "mnuElementTypeCopy", "frmVXCopyElementType", "Mains", mains_.Get()},
      {Tree().GetElementTypeNode("Valve"), "mnuNotGroupElementTypeCopy", "frmVXCopyElementType",
       "Valve", valve_.Get()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    int shown = 0;
    ui::Script().QueueAction(row.dialog, [&](ui::Form& form) {
      ++shown;
      // The cast to a reference throws if the form is no ObjectDialog. The pointer casts further
      // down give null instead, so just the branch for the dialog in hand runs.
      auto& dialog = dynamic_cast<ObjectDialog&>(form);
      EXPECT_TRUE(form.IsModal());
      EXPECT_EQ(form.Owner(), &editor);
      EXPECT_EQ(dialog.Container(), static_cast<IContainer*>(&editor));
      // The load already read the source and the project: both were set before it.
      IUnknown* given = nullptr;
      if (auto* diagram = dynamic_cast<frmVXCopyDiagramType*>(&form)) {
        given = diagram->DiagramTypeToCopy().Get();
        EXPECT_EQ(diagram->m_comboFatherName.List(0), "Feeders");
      }
      if (auto* element = dynamic_cast<frmVXCopyElementType*>(&form)) {
        given = element->ElementTypeToCopy().Get();
        EXPECT_EQ(element->m_comboParentName.List(0), row.source);
      }
      EXPECT_TRUE(com::IsSameObject(given, row.object));
      form.SetTag("used");
      ui::act::Click("m_btnCancel")(form);
    });
    Choose(*row.node, row.item);
    EXPECT_EQ(shown, 1);
    // The form must be gone after the command, so that the next copy starts from a new one.
    EXPECT_FALSE(ui::App().FindForm(row.dialog));
  }
}

}  // namespace frmVXTreeCopyDeleteCommandsTestFile
}  // namespace designer::testing
