/*
 * Drives the tree's create, associate, import and assistant commands by choosing context menu
 * items on nodes, with scripted answers in the place of the user. The fixture puts a recording
 * dataset manager and three types into the project; a test then shows the editor, queues an answer
 * for the dialog it expects and chooses the item. The queuing comes first because the modal dialog
 * runs inside the choice. Checks within a queued action see the dialog as the command prepared it;
 * checks after the choice see what became of the tree, the project and the dialog's instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "dialogs/frmAssociations.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXAssociateProperty.h"
#include "dialogs/frmVXAssociateUserData.h"
#include "dialogs/frmVXCreateBehavior.h"
#include "dialogs/frmVXCreateDiagramType.h"
#include "dialogs/frmVXCreateElementType.h"
#include "dialogs/frmVXCreateFlagModel.h"
#include "dialogs/frmVXCreateObjectTypeAttribute.h"
#include "dialogs/frmVXCreatePatternModel.h"
#include "dialogs/frmVXCreateProperty.h"
#include "editors/frmVXDataSource.h"
#include "panels/InfoDiagramType.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Components.h"
#include "tree/testing/ContextMenuTest.h"
#include "ui/Application.h"
#include "ui/ListItem.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace frmVXTreeCreateCommandsTestFile {

// A dataset manager whose imports note what they were given and answer as scripted; an
// import that answers true has made the element type "Hydrant" first.
class ImportingManager : public EditorDatasetManager {
 public:
  ImportingManager() : EditorDatasetManager("Feeders") {}
  bool ImportFeatureLayers(const std::string& name, bool refresh, ui::Form* owner) override {
    return Import("layers", name, refresh, owner);
  }
  bool ImportFeatureClasses(const std::string& name, bool refresh, ui::Form* owner) override {
    return Import("classes", name, refresh, owner);
  }

  // False at the start, so an import brings nothing in until a test says otherwise.
  bool answer = false;
  // One entry for each call, in call order, such as "layers Feeders True".
  std::vector<std::string> imports;
  // The form passed by the latest call; it is only compared, never owned.
  ui::Form* owner = nullptr;

 private:
  // Both overrides end here and differ only in the first word noted. The note is taken before the
  // answer is looked at, so an import that answers false leaves its entry too.
  bool Import(const char* what, const std::string& name, bool refresh, ui::Form* by) {
    imports.push_back(std::string(what) + " " + name + (refresh ? " True" : " False"));
    owner = by;
    if (answer) {
      com::ComPtr<IVxElementType> made;
      // The type goes straight into the project and not through the tree, so a node for it
      // afterwards shows that the command refreshed the tree.
      Start::Program().g_oProject.As<IVxProjectEdit>()->CreateElementType(
          "Hydrant", kVxNode, nullptr, VARIANT_FALSE, made.ReleaseAndGetAddressOf());
    }
    return answer;
  }
};

// Returns the dialog as a plain form, so that one function pointer type serves every dialog class
// in the table below. The instance is looked up on each call, which lets a row ask again after its
// dialog has been let go.
template <class Dialog>
ui::Form& InstanceOf() {
  return ui::App().DefaultInstance<Dialog>();
}

// One diagram type and two element types that differ in their last flag: Pump gets true, Valve
// false. On the type nodes themselves the tests use the mnuNotGroup items for Valve and the plain
// ones for Pump.
class frmVXTreeCreateCommandsTest : public ContextMenuTest {
 protected:
  void SetUp() override {
    ContextMenuTest::SetUp();
    manager_ = std::make_shared<ImportingManager>();
    // Must be in place before a test shows the editor and imports. The fixture keeps its own
    // reference to script the answers and read the notes.
    Start::Program().g_oSchematicObjectMgr = manager_;
    feeders_ = DiagramType("Feeders");
    pump_ = ElementType("Pump", kVxNode, true);
    valve_ = ElementType("Valve", kVxNode, false);
    // The assistant lists the builders.
    schematic::RegisterComponents();
  }
  void TearDown() override {
    // Scripted failures are cleared before the base class cleans up, so a test that stopped
    // halfway does not pass them on to that clean-up or to the next test.
    com::testing::ClearFailures();
    com::testing::ResetCreationFailures();
    ContextMenuTest::TearDown();
  }

  // Looks the node up anew on each call and dereferences it unchecked, so the tree must be built
  // and the type must still have its node.
  ui::Node& Feeders() { return *Tree().GetDiagramTypeNode("Feeders"); }
  ui::Node& Pump() { return *Tree().GetElementTypeNode("Pump"); }
  ui::Node& Valve() { return *Tree().GetElementTypeNode("Valve"); }

  std::shared_ptr<ImportingManager> manager_;
  // Kept to compare identities with what a dialog was given, and to delete a type behind the tree.
  com::ComPtr<IVxDiagramType> feeders_;
  com::ComPtr<IVxElementType> pump_;
  com::ComPtr<IVxElementType> valve_;
};

// The object a dialog was given as its elemType or GraType; null for the others.
IUnknown* GivenType(ui::Form& form) {
  // The pointer comes back uncounted, so it is compared while the dialog is still open. A dialog
  // that should have been given a type but was not also yields null, which then fails against the
  // row's type.
  if (auto* dialog = dynamic_cast<frmVXCreateObjectTypeAttribute*>(&form))
    return dialog->ElemType().Get();
  if (auto* dialog = dynamic_cast<frmVXCreateProperty*>(&form)) return dialog->GraType().Get();
  if (auto* dialog = dynamic_cast<frmVXAssociateProperty*>(&form)) return dialog->GraType().Get();
  if (auto* dialog = dynamic_cast<frmVXAssociateUserData*>(&form)) return dialog->GraType().Get();
  return nullptr;
}

// Each pass dirties the dialog's instance, chooses the item, and lets the queued action check the
// dialog, change the project and cancel. What is left is then compared: whether the tree caught
// up, and whether the instance was replaced.
TEST_F(frmVXTreeCreateCommandsTest, each_dialog_gets_its_objects_and_a_fresh_instance) {
  struct Row {
    const char* item;
    // A function and not a node, so that the lookup happens when the row runs, after earlier
    // passes have refreshed the tree.
    std::function<ui::Node&()> node;
    ui::Form& (*instance)();
    // Borrowed from the fixture's pointers; null for a dialog that takes no type.
    IUnknown* given;
    // Whether the command brings the tree up to date once the dialog closes, even after a cancel.
    bool refreshes;
  };
  frmVXTree& editor = Shown();
  // Makes a folder node with the wanted tag on the owner's node, so that the command has to find
  // the type by way of the folder. The inner function copies what it needs because it is called
  // long after this one has returned.
  auto folder = [this](std::function<ui::Node&()> owner, std::string tag) {
    return [this, owner, tag]() -> ui::Node& { return Stray("Folder", tag, &owner()); };
  };
  auto tagged = [this](const std::string& tag) {
    return [this, tag]() -> ui::Node& { return *Tagged(tag); };
  };
  auto feeders = [this]() -> ui::Node& { return Feeders(); };
  auto pump = [this]() -> ui::Node& { return Pump(); };
  auto valve = [this]() -> ui::Node& { return Valve(); };
  const Row rows[] = {
      {"mnuDiagramTypesCreate", tagged(Tree().tagDiagramTypes), InstanceOf<frmVXCreateDiagramType>,
       nullptr, false},
      {"mnuDiagramTypeCreateAttribute", feeders, InstanceOf<frmVXCreateObjectTypeAttribute>,
       feeders_.Get(), false},
      {"mnuDiagramTypeAttributesCreate", folder(feeders, Tree().tagDiagramTypeAttributes),
       InstanceOf<frmVXCreateObjectTypeAttribute>, feeders_.Get(), false},
      {"mnuElementTypesCreate", tagged(Tree().tagElementTypes), InstanceOf<frmVXCreateElementType>,
       nullptr, false},
      {"mnuElementTypeCreateAttribute", pump, InstanceOf<frmVXCreateObjectTypeAttribute>,
       pump_.Get(), false},
      {"mnuNotGroupElementTypeCreateAttribute", valve, InstanceOf<frmVXCreateObjectTypeAttribute>,
       valve_.Get(), false},
      {"mnuElementTypeAttributesCreate", folder(valve, Tree().tagElementTypeAttributes),
       InstanceOf<frmVXCreateObjectTypeAttribute>, valve_.Get(), false},
      {"mnuElementTypeCreateProperty", pump, InstanceOf<frmVXCreateProperty>, pump_.Get(), true},
      {"mnuElementTypePropertiesCreate", folder(pump, Tree().tagProperties),
       InstanceOf<frmVXCreateProperty>, pump_.Get(), true},
      {"mnuNotGroupElementTypeAssociateProperty", valve, InstanceOf<frmVXAssociateProperty>,
       valve_.Get(), true},
      {"mnuElementTypeAssociatePropertiesAssociate", folder(valve, Tree().tagAssociatedProperties),
       InstanceOf<frmVXAssociateProperty>, valve_.Get(), true},
      {"mnuElementTypeAssociateUserData", pump, InstanceOf<frmVXAssociateUserData>, pump_.Get(),
       true},
      {"mnuNotGroupElementTypeAssociateUserData", valve, InstanceOf<frmVXAssociateUserData>,
       valve_.Get(), true},
      {"mnuElementTypeAssociatedUserDatasAssociate", folder(pump, Tree().tagAssociatedUserDatas),
       InstanceOf<frmVXAssociateUserData>, pump_.Get(), true},
      {"mnuBehaviorsCreate", tagged(Tree().tagBehaviors), InstanceOf<frmVXCreateBehavior>, nullptr,
       true},
      {"mnuFlagModelsCreate", tagged(Tree().tagFlagModels), InstanceOf<frmVXCreateFlagModel>,
       nullptr, false},
      {"mnuPatternModelsCreate", tagged(Tree().tagPatternModels),
       InstanceOf<frmVXCreatePatternModel>, nullptr, false},
  };
  // Gives each pass its own name, Late1, Late2 and so on. With a single name, the node from an
  // earlier pass would satisfy a later check.
  int late = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    // A mark on the instance in use before the command. An empty tag afterwards means that a new
    // instance has taken its place.
    row.instance().SetTag("used before");
    const std::string behindTheTree = "Late" + std::to_string(++late);
    int shown = 0;
    ui::Script().QueueAction(row.instance().Name(), [&](ui::Form& form) {
      ++shown;
      EXPECT_TRUE(form.IsModal());
      EXPECT_EQ(form.Owner(), &editor);
      EXPECT_EQ(dynamic_cast<ObjectDialog&>(form).Container(), static_cast<IContainer*>(&editor));
      EXPECT_TRUE(com::IsSameObject(GivenType(form), row.given));
      // Added to the project while the dialog is open, so its node can only come from a refresh
      // made after that. The cancel below shows that this refresh does not wait for OK.
      ASSERT_EQ(edit_->CreateFlagModel(behindTheTree, nullptr), S_OK);
      ui::act::Click("m_btnCancel")(form);
    });
    Choose(row.node(), row.item);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Tree().GetFlagModelNode(behindTheTree) != nullptr, row.refreshes);
    EXPECT_EQ(row.instance().Tag(), "");
    // Catches up for the commands that do not refresh, so that each row starts from a current
    // tree.
    editor.MdlTree()->RefreshTree();
  }
  EXPECT_TRUE(ui::Script().Empty());
}

// The combo's preset text must follow the tag of the folder the command was chosen on. GrpBvrs and
// LegBvrs share one text, and the top folder, Bviors, presets nothing.
TEST_F(frmVXTreeCreateCommandsTest, create_behaviour_presets_the_meta_type_of_its_folder) {
  // Behaviours of meta types 0 to 6 are made before the editor is shown, so that the tree already
  // holds them when the folders are looked up.
  for (LONG metaType = 0; metaType < 7; ++metaType) {
    com::ComPtr<IVxBehavior> behavior;
    ASSERT_EQ(edit_->CreateBehavior("Press", metaType, "", behavior.ReleaseAndGetAddressOf()),
              S_OK);
  }
  Shown();
  struct Row {
    const char* tag;
    std::string metaType;
  };
  const Row rows[] = {
      {"DocBvrs", "Schematic Diagram"},
      {"FtrBvrs", "Legend Property Filter"},
      {"GraBvrs", "Schematic Element"},
      {"GrpBvrs", "Legend Group"},
      {"LegBvrs", "Legend Group"},
      {"ProBvrs", "Legend Property"},
      {"UndfBvrs", "Undefined"},
      {"ViewBvrs", "View"},
      {"Bviors", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    ui::Node* folder = Tagged(row.tag);
    ASSERT_NE(folder, nullptr);
    // No folder gives this text, so a dialog that never opened is told apart from one that opened
    // with an empty combo, as Bviors expects.
    std::string metaType = "not shown";
    ui::Script().QueueAction("frmVXCreateBehavior", [&](ui::Form& form) {
      metaType = dynamic_cast<frmVXCreateBehavior&>(form).m_combo.Text();
      ui::act::Click("m_btnCancel")(form);
    });
    Choose(*folder, "mnuBehaviorsCreate");
    EXPECT_EQ(metaType, row.metaType);
  }
}

TEST_F(frmVXTreeCreateCommandsTest, the_assistant_works_on_a_new_type_or_the_nodes_own) {
  frmVXTree& editor = Shown();
  std::vector<std::string> named;
  // Shared by all the openings in this test; the names collected tell which type each assistant
  // started from and how many were shown.
  auto look = [&](ui::Form& form) {
    auto& wizard = dynamic_cast<frmDiagramTypeWizard&>(form);
    named.push_back(wizard.txtDiagramTypeName.Text());
    EXPECT_TRUE(wizard.IsModal());
    EXPECT_EQ(wizard.Owner(), &editor);
    EXPECT_EQ(wizard.Container(), static_cast<IContainer*>(&editor));
    ui::act::Click("btnCancel")(form);
  };
  ui::Script().QueueAction("frmDiagramTypeWizard", look);
  Choose(*Tagged(Tree().tagDiagramTypes), "mnuDiagramTypesDiagramTypeWizard");
  ui::Script().QueueAction("frmDiagramTypeWizard", look);
  Choose(Feeders(), "mnuDiagramTypeDiagramTypeWizard");
  EXPECT_EQ(named, (std::vector<std::string>{"NewDiagramType", "Feeders"}));
  EXPECT_TRUE(ui::Script().Empty());

  // One it cannot prepare a working copy of shows nothing; the next use has a fresh assistant.
  com::testing::FailCall("IVxProjectEdit.CreateDiagramType", E_FAIL);
  Choose(Feeders(), "mnuDiagramTypeDiagramTypeWizard");
  com::testing::ClearFailures();
  EXPECT_EQ(named.size(), 2u);
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_FALSE(ui::App().FindForm("frmDiagramTypeWizard"));
  ui::Script().QueueAction("frmDiagramTypeWizard", look);
  Choose(Feeders(), "mnuDiagramTypeDiagramTypeWizard");
  EXPECT_EQ(named.size(), 3u);
}

TEST_F(frmVXTreeCreateCommandsTest, add_data_source_opens_the_editor_for_a_new_one) {
  frmVXTree& editor = Shown();
  int opened = 0;
  ui::Script().QueueAction("frmVXDataSource", [&](ui::Form& form) {
    ++opened;
    auto& dialog = dynamic_cast<frmVXDataSource&>(form);
    // A new data source is asked for by handing over none, while the controller is the editor's
    // own and not a second one.
    EXPECT_FALSE(dialog.DataSource());
    EXPECT_TRUE(dialog.SelectInTree());
    EXPECT_EQ(dialog.Controller(), editor.CtrlManager());
    EXPECT_EQ(form.Owner(), &editor);
    ui::act::Click("m_btnCancel")(form);
  });
  Choose(*Tagged(Tree().tagDataSources), "mnuDataSourcesCreate");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ui::Script().Empty());
  // The panel was set up for the new data source with the editor as its host.
  EXPECT_EQ(editor.m_infTabStrip.TabList().Count(), 1);
  EXPECT_TRUE(editor.m_infEditAttribute.Visible());
  EXPECT_EQ(editor.m_infEditAttribute.Caption(), "Edit");
}

TEST_F(frmVXTreeCreateCommandsTest, edit_associations_acts_on_the_current_nodes_type) {
  ASSERT_EQ(feeders_->Associate(pump_.Get()), S_OK);
  frmVXTree& editor = Shown();
  // Copied out while the dialog is open, since the checks come after all four have closed. The
  // object is only compared by identity, and the fixture's pointers keep the types alive.
  struct Opened {
    IUnknown* object;
    std::string name;
    std::string instruction;
  };
  std::vector<Opened> opened;
  auto look = [&](ui::Form& form) {
    auto& dialog = dynamic_cast<frmAssociations&>(form);
    opened.push_back({dialog.ObjectType(), dialog.ObjectName(), dialog.InstructionMessage()});
    EXPECT_EQ(form.Owner(), &editor);
    ui::act::Click("m_btnCancel")(form);
  };
  // Two answers for the tree's menus and two for the list's, used up in that order.
  for (int i = 0; i < 4; ++i) ui::Script().QueueAction("frmAssociations", look);
  Choose(Feeders(), "mnuDiagramTypeAssociateElementTypes1");
  Choose(Pump(), "mnuElementTypeAssociateDiagramTypes1");
  // From the pane's list: the selected item plays no part.
  for (ui::Node* node : {&Feeders(), &Pump()}) {
    // Choosing nothing still leaves the node current, and the list's menu works on the current
    // node.
    Choose(*node, std::nullopt);
    // The item names a type that is not among the expected ones, so a command that read the
    // selection would give itself away.
    editor.m_infListView.SetSelectedItem(&editor.m_infListView.Items().Add(0, {}, "Valve"));
    ui::Script().QueuePopupChoice(
        ui::PopupChoice(std::string(node == &Feeders() ? "mnuDiagramTypeAssociateElementTypes2"
                                                       : "mnuElementTypeAssociateDiagramTypes2")));
    editor.m_infListView.OnMouseUp(ui::vbRightButton, 0, 0, 0);
  }
  ASSERT_EQ(opened.size(), 4u);
  const IUnknown* expected[] = {feeders_.Get(), pump_.Get(), feeders_.Get(), pump_.Get()};
  const char* names[] = {"Feeders", "Pump", "Feeders", "Pump"};
  for (size_t i = 0; i < opened.size(); ++i) {
    EXPECT_TRUE(com::IsSameObject(opened[i].object, const_cast<IUnknown*>(expected[i]))) << i;
    EXPECT_EQ(opened[i].name, names[i]);
    EXPECT_EQ(opened[i].instruction, "");
  }
}

TEST_F(frmVXTreeCreateCommandsTest, an_import_that_imported_marks_the_project_and_shows_the_type) {
  frmVXTree& editor = Shown();
  // Creating the types may have marked the project, so the flag is cleared to let only the import
  // raise it.
  Start::Program().g_oVXO->SetModified(false);
  for (const char* item :
       {"mnuDiagramTypeImportFeatureLayers", "mnuDiagramTypeImportFeatureClasses"}) {
    SCOPED_TRACE(item);
    // Nothing imported (a cancelled import dialog): nothing changes.
    manager_->answer = false;
    Choose(Feeders(), item);
    EXPECT_FALSE(Start::Program().g_oVXO->Modified());
    EXPECT_FALSE(editor.m_infSave.Enabled());

    manager_->answer = true;
    Choose(Feeders(), item);
    EXPECT_TRUE(Start::Program().g_oVXO->Modified());
    EXPECT_TRUE(editor.m_infSave.Enabled());
    EXPECT_NE(Tree().GetElementTypeNode("Hydrant"), nullptr);
    // The new type must not pull the selection away: Feeders and its panel stay current through
    // the refresh.
    EXPECT_EQ(editor.CurrentNode(), &Feeders());
    EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().diagramType);
    EXPECT_EQ(manager_->owner, &editor);

    com::ComPtr<IVxElementType> hydrant;
    ASSERT_EQ(
        Start::Program().g_oProject->GetElementType("Hydrant", hydrant.ReleaseAndGetAddressOf()),
        S_OK);
    // Hydrant is taken out again so that the second item can create it anew and its node cannot be
    // left over from the first.
    ASSERT_EQ(hydrant->Delete(VARIANT_FALSE), S_OK);
    editor.MdlTree()->RefreshTree();
    Start::Program().g_oVXO->SetModified(false);
    // Without an argument the button follows the modified flag, which was just cleared, so the
    // next pass starts with Save disabled.
    editor.EnableSave();
  }
  // Two entries for each item: the import that answered false, then the one that answered true.
  EXPECT_EQ(manager_->imports,
            (std::vector<std::string>{"layers Feeders True", "layers Feeders True",
                                      "classes Feeders True", "classes Feeders True"}));
}

TEST_F(frmVXTreeCreateCommandsTest, a_node_whose_type_went_behind_the_tree_opens_nothing) {
  Shown();
  // The references are taken while both types exist. The tree is not refreshed after the
  // deletions, so the nodes still stand and still offer their menus.
  ui::Node& feeders = Feeders();
  ui::Node& valve = Valve();
  ASSERT_EQ(feeders_->Delete(VARIANT_FALSE), S_OK);
  ASSERT_EQ(valve_->Delete(VARIANT_FALSE), S_OK);
  for (const char* item :
       {"mnuDiagramTypeDiagramTypeWizard", "mnuDiagramTypeAssociateElementTypes1",
        "mnuDiagramTypeCreateAttribute", "mnuDiagramTypeImportFeatureLayers",
        "mnuDiagramTypeImportFeatureClasses"})
    Choose(feeders, item);
  for (const char* item :
       {"mnuNotGroupElementTypeCreateAttribute", "mnuNotGroupElementTypeAssociateProperty",
        "mnuNotGroupElementTypeAssociateUserData"})
    Choose(valve, item);
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_TRUE(manager_->imports.empty());
  // Five choices on Feeders and three on Valve make eight menus: each one came up, and it was the
  // command behind it that stopped.
  EXPECT_EQ(ui::Records().popups.size(), 8u);
}

}  // namespace frmVXTreeCreateCommandsTestFile
}  // namespace designer::testing
