// Every window of the designer that shows a project object, on the Qt display (offscreen) over a
// small project, as a person first sees it: the project editor's panel of each kind of object,
// each tab of the diagram type wizard, the verification checklists and the dialogs the panels
// open. Each is checked for text cut by its box, overlapping sibling controls and controls
// outside their window, in the font the display draws, and grabbed to "layout-<name>.png".
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmAssociations.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXAdd.h"
#include "dialogs/frmVXAddModel.h"
#include "dialogs/frmVXAssociateProperty.h"
#include "dialogs/frmVXAssociateUserData.h"
#include "dialogs/frmVXCopyDiagramType.h"
#include "dialogs/frmVXCopyElementType.h"
#include "dialogs/frmVXCopyProperty.h"
#include "dialogs/frmVXCreateDiagramType.h"
#include "dialogs/frmVXCreateElementType.h"
#include "editors/frmVXDataSource.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "grid/ControlManager.h"
#include "mainwin/testing/EditorTest.h"
#include "mainwin/testing/ImportGeodatabaseTest.h"
#include "panels/frmVXFilterEffect.h"
#include "panels/frmVXSubElement.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Components.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"
#include "tree/frmImportObjects.h"
#include "tree/frmVerify.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/ScriptedActions.h"
#include "ui/TabStrip.h"
#include "ui/UserScript.h"
#include "uiqt/testing/LayoutCheck.h"
#include "uiqt/testing/OnQtDisplay.h"

namespace designer::testing {
namespace project_window_layout_test {

// Runs one layout check over a table of windows, and two more checks that need their own steps.
// Windows() pairs a name with a function that brings one window up through the fixture's helpers;
// the parameterised test calls it, pumps messages and expects an empty list of findings before it
// grabs the picture. SetUp builds the project first, because the opening functions read its
// objects from the fixture's fields. The test notes the open window in the fixture, and TearDown
// unloads it while the editor still exists. The builder's property sheet is reached by a click in
// the wizard with its answers queued beforehand, and the import dialog stands on a separate
// fixture.
class ProjectWindowLayoutTest;

// One row of the table. The name serves as the text of failure messages, as part of the grab's
// file name and, once its spaces are replaced, as the test's name, so two rows must not share one.
struct Window {
  const char* name;
  // Shows the window over the project as the designer does; answers it.
  std::function<ui::Form&(ProjectWindowLayoutTest&)> open;
};

// The helpers and fields are public because the functions in Windows() stand outside the class and
// reach them through a reference to the running test. For the same reason Editor is made public by
// the using declaration.
class ProjectWindowLayoutTest : public uiqt::testing::OnQtDisplay<EditorTest>,
                                public ::testing::WithParamInterface<Window> {
 public:
  using EditorTest::Editor;

  // A project with one object of each kind a window shows: the node type "Valves" with the
  // bounded property "Diameter" (its filter "Small"), the discrete property "Colour" (its filter
  // "Red") and the attribute "Owner", the diagram type
  // "Network", a flag model, a pattern model, a data source, a behaviour, the user attribute
  // and user procedure sets "UA" and "UP", and the node on link type "Tap" whose attribute
  // "Diameter" is associated with the property "Diameter" and the user data "Owner".
  void SetUp() override {
    // The base goes first, as the calls below work on the project it provides. A fatal assertion
    // here makes the test framework skip the test body but still run TearDown, which therefore has
    // to cope with fields that were never filled.
    OnQtDisplay::SetUp();
    schematic::RegisterComponents();
    valves = ElementType("Valves");
    ASSERT_EQ(valves->CreateProperty("Diameter", kVxBoundedProperty, 3, 0,
                                     diameter.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(
        diameter.As<IVxBoundedProperty>()->CreateBoundedFilter(
            1, "Small", com::Variant("10"), com::Variant("20"), small.ReleaseAndGetAddressOf()),
        S_OK);
    Attribute(valves.Get(), "Owner", 1);
    com::ComPtr<IVxProperty> colour;
    ASSERT_EQ(valves->CreateProperty("Colour", kVxDiscreteProperty, 3, 0,
                                     colour.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(colour.As<IVxDiscreteProperty>()->CreateDiscreteFilter(1, "Red", com::Variant("red"),
                                                                     red.ReleaseAndGetAddressOf()),
              S_OK);
    network = DiagramType("Network");
    ASSERT_EQ(edit_->CreateFlagModel("Open", nullptr), S_OK);
    ASSERT_EQ(edit_->CreatePatternModel("Tag", kVxSymbolPatternModel, "", nullptr), S_OK);
    ASSERT_EQ(edit_->CreateDataSource("Roads", roads.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(edit_->CreateBehavior("LeftClick", 1, "Valves", nullptr), S_OK);
    ASSERT_EQ(edit_->CreateUserAttributeSet("UA", nullptr), S_OK);
    ASSERT_EQ(edit_->CreateUserProcedureSet("UP", nullptr), S_OK);
    auto tap = ElementType("Tap", kVxNodeOnLink);
    Attribute(tap.Get(), "Diameter", 1);
    // Both associations name Tap's attribute "Diameter", so that attribute has to be created
    // before them. They give Tap the two child nodes that the associated property and associated
    // user data rows later look up in the tree.
    ASSERT_EQ(tap->AssociateProperty(diameter.Get(), "Diameter"), S_OK);
    ASSERT_EQ(tap->AssociateUserData(schematic::UserDataKey("Owner").Get(), "Diameter"), S_OK);
    // The editor is shown after the last object is created, and the pump lets it settle before an
    // opening function starts to click in it.
    Loaded().Show();
    ui::DoEvents();
  }
  void TearDown() override {
    // A dialog lets go of the editor's objects before the editor goes.
    if (shown && shown != &Editor()) shown->Unload();
    // The reset comes after the unload above, because for a window held here shown points into the
    // same object; destroying it first would leave shown dangling at the call.
    owned.reset();
    OnQtDisplay::TearDown();
  }

  // Answers the editor itself, whatever panel the given function opened in it. TearDown compares
  // with this form and so does not unload it as if it were a dialog.
  frmVXTree& Pane(const std::function<void(frmVXTree&)>& edit) {
    edit(Editor());
    return Editor();
  }
  // The pane showing the node `find` answers, clicked as a person does.
  frmVXTree& Clicked(const std::function<ui::Node*(const ModelTree&)>& find) {
    // A missing node is reported with a non-fatal check and an explicit guard, since a fatal
    // assertion cannot be used in a method that returns a reference. The test then goes on with
    // the editor as it stands, already marked as failed.
    ui::Node* node = find(Tree());
    EXPECT_NE(node, nullptr);
    if (node) {
      EXPECT_TRUE(Editor().vxTreeView.UserClickNode(*node));
    }
    return Editor();
  }
  // Shows the shared default instance of a dialog type. The function given in set hands over the
  // objects the dialog works on and runs before Show, so the dialog has them when it appears.
  // Without an argument set is an empty function, which would throw if called; hence the test
  // before the call.
  template <class Dialog>
  Dialog& OpenDialog(const std::function<void(Dialog&)>& set = {}) {
    // The default instance belongs to the application object and not to the test, so it is never
    // put in owned; unloading it in TearDown is what ends its use.
    auto& dialog = ui::App().DefaultInstance<Dialog>();
    if (set) set(dialog);
    dialog.SetContainer(&Editor());
    dialog.Show(ui::vbModeless, &Editor());
    return dialog;
  }
  // The diagram type panel on its tab of that caption, clicked as a person does.
  frmVXTree& DiagramTypeTab(const std::string& caption) {
    Editor().EditDiagramType("Network");
    ui::Tabs& tabs = Editor().m_infTabStrip.TabList();
    // Tabs count from 1, so the loop includes Count(). No tab matching the caption is not noticed
    // here; the comparison after the loop catches it, as the selected tab then has another
    // caption.
    for (int32_t i = 1; i <= tabs.Count(); ++i) {
      if (tabs.Item(i).Caption() == caption) {
        EXPECT_TRUE(Editor().m_infTabStrip.UserClickTab(tabs.Item(i)));
      }
    }
    EXPECT_EQ(Editor().m_infTabStrip.SelectedItem()->Caption(), caption);
    return Editor();
  }
  // Brings the wizard up for the diagram type "Network" and then switches to the wanted tab. The
  // tab is set after Show, so whatever tab the wizard starts on does not decide what is measured.
  frmDiagramTypeWizard& WizardOn(int16_t tab) {
    auto& wizard = ui::App().DefaultInstance<frmDiagramTypeWizard>();
    wizard.Load();
    wizard.SetContainer(&Editor());
    wizard.SetDiagramType(network.Get());
    wizard.Show(ui::vbModeless, &Editor());
    wizard.Tabs.SetTab(tab);
    return wizard;
  }
  // The verification checklist in `style`, having verified the project.
  ui::Form& Checklist(int32_t style) {
    // A fresh checklist for each call, not the default instance. The style is set and the project
    // verified before the window is shown, so the check measures the list with its results in it.
    auto checklist = std::make_unique<frmVerify>();
    checklist->Load();
    checklist->SetStyle(style);
    checklist->Verify();
    return Owned(std::move(checklist));
  }

  // Shows `window` over the editor, owned by the test.
  ui::Form& Owned(std::unique_ptr<ui::Form> window) {
    // The window is shown first and then moved into owned; moving the pointer does not move the
    // form, so the reference answered stays good until TearDown. A second call in one test would
    // destroy the window of the first.
    window->Show(ui::vbModeless, &Editor());
    owned = std::move(window);
    return *owned;
  }

  com::ComPtr<IVxElementType> valves;
  com::ComPtr<IVxProperty> diameter;
  com::ComPtr<IVxBoundedFilter> small;
  com::ComPtr<IVxDiscreteFilter> red;
  com::ComPtr<IVxDiagramType> network;
  com::ComPtr<IVxDataSource> roads;
  // Holds a window made by the test with make_unique. It stays null for the editor and for default
  // instances, and resetting a null pointer does nothing.
  std::unique_ptr<ui::Form> owned;
  // The window TearDown has to unload, without ownership. It may point to the editor, to a default
  // instance or to the object in owned, and stays null if the test ended before it opened one.
  ui::Form* shown = nullptr;
};

using Test = ProjectWindowLayoutTest;

// The table is built on the first call and lives until the program ends. Its functions capture
// nothing from a fixture and receive the running test as an argument, so the table can be made for
// the registration of the tests, before a project exists.
const std::vector<Window>& Windows() {
  static const std::vector<Window> windows = {
      {"project", [](Test& t) -> ui::Form& { return t.Pane([](frmVXTree&) {}); }},
      {"project text font cell",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) {
           // The tab of the project's panel that holds the row.
           ui::Tabs& tabs = pane.m_infTabStrip.TabList();
           // The row is looked for before each click, so the loop stops on the tab that holds it.
           // With three tabs and the row on the second, tabs 1 and 2 are clicked and the third
           // pass ends the loop. If the tab already showing has the row, nothing is clicked.
           for (int32_t i = 1; i <= tabs.Count() && pane.CtrlManager()->GetRow("Text Font") < 0;
                ++i)
             pane.m_infTabStrip.UserClickTab(tabs.Item(i));
           // Asked again because the loop also ends when the tabs run out. A negative answer then
           // fails the assertion, which leaves this inner function but not the test.
           const int32_t row = pane.CtrlManager()->GetRow("Text Font");
           ASSERT_GE(row, 0);
           // Scrolled into view, as a person clicks it.
           pane.m_infHFGrid.SetTopRow(row - 1);
           EXPECT_TRUE(pane.m_infHFGrid.UserClickCell(row, 1));
           // Checks that the click brought up the button beside the cell, so that the layout check
           // that follows really includes it.
           EXPECT_TRUE(pane.m_infExtensionBtn.Visible());
         });
       }},
      {"element type panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) { pane.EditElementType("Valves"); });
       }},
      {"property panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([&t](frmVXTree& pane) { pane.EditProperty(t.valves.Get(), "Diameter"); });
       }},
      {"attribute panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([&t](frmVXTree& pane) { pane.EditAttribute(t.valves.Get(), "Owner"); });
       }},
      {"diagram type panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) { pane.EditDiagramType("Network"); });
       }},
      {"diagram type panel rules tab",
       [](Test& t) -> ui::Form& { return t.DiagramTypeTab("Rules"); }},
      {"diagram type panel layout tab",
       [](Test& t) -> ui::Form& { return t.DiagramTypeTab("Layout Task"); }},
      {"behaviour panel",
       [](Test& t) -> ui::Form& {
         // The panel is asked for by the type and the element type joined with a hyphen, as SetUp
         // created the behaviour with "LeftClick" and "Valves" apart.
         return t.Pane([](frmVXTree& pane) { pane.EditBehavior("LeftClick-Valves", 1); });
       }},
      {"flag model panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) { pane.EditFlagModel("Open"); });
       }},
      {"pattern model panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) { pane.EditPatternModel("Tag"); });
       }},
      {"data source panel",
       [](Test& t) -> ui::Form& {
         return t.Pane([](frmVXTree& pane) { pane.EditDataSource("Roads"); });
       }},
      {"user attribute set panel",
       [](Test& t) -> ui::Form& {
         return t.Clicked([](const ModelTree& tree) { return tree.GetUserAttributeNode("UA"); });
       }},
      {"user procedure set panel",
       [](Test& t) -> ui::Form& {
         return t.Clicked([](const ModelTree& tree) { return tree.GetUserProcedureNode("UP"); });
       }},
      {"associated property panel",
       [](Test& t) -> ui::Form& {
         // The node's text is the associated thing followed by the attribute in brackets. Here
         // both are called "Diameter", giving "Diameter - (Diameter)"; the user data "Owner" tied
         // to the same attribute gives "Owner - (Diameter)" in the next row.
         return t.Clicked([](const ModelTree& tree) {
           return tree.GetPropertyNode(tree.GetElementTypeNode("Tap"), "Diameter - (Diameter)");
         });
       }},
      {"associated user data panel",
       [](Test& t) -> ui::Form& {
         return t.Clicked([](const ModelTree& tree) {
           return tree.GetUserDataNode(tree.GetElementTypeNode("Tap"), "Owner - (Diameter)");
         });
       }},
      {"wizard name tab",
       [](Test& t) -> ui::Form& { return t.WizardOn(frmDiagramTypeWizard::kNameTab); }},
      {"wizard custom query tab",
       [](Test& t) -> ui::Form& { return t.WizardOn(frmDiagramTypeWizard::kCustomQueryTab); }},
      {"wizard associations tab",
       [](Test& t) -> ui::Form& { return t.WizardOn(frmDiagramTypeWizard::kAssociationsTab); }},
      {"verify on save", [](Test& t) -> ui::Form& { return t.Checklist(frmVerify::kStyleOnSave); }},
      {"verify report", [](Test& t) -> ui::Form& { return t.Checklist(frmVerify::kStyleReport); }},
      {"associations",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmAssociations>([&t](frmAssociations& dialog) {
           dialog.SetObjectType(t.network.Get());
           dialog.SetObjectName("Network");
         });
       }},
      {"add flag model",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAddModel>([&t](frmVXAddModel& dialog) {
           // The value given to Setfwhat has to agree with the object handed over next: this row
           // passes an element type, and the two rows after it pass a bounded and a discrete
           // filter with the value that names that kind.
           dialog.Setfwhat(frmVXAddModel::kFlagModelOfElementType);
           dialog.SetGraType(t.valves);
           dialog.SetProject(Start::Program().g_oProject);
         });
       }},
      {"add pattern model of a bounded filter",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAddModel>([&t](frmVXAddModel& dialog) {
           dialog.Setfwhat(frmVXAddModel::kPatternModelOfBoundedFilter);
           dialog.SetBoundedProp(t.small);
           dialog.SetProject(Start::Program().g_oProject);
         });
       }},
      {"add pattern model of a discrete filter",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAddModel>([&t](frmVXAddModel& dialog) {
           dialog.Setfwhat(frmVXAddModel::kPatternModelOfDiscreteFilter);
           dialog.SetDiscreteProp(t.red);
           dialog.SetProject(Start::Program().g_oProject);
         });
       }},
      {"associate property",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAssociateProperty>(
             [&t](frmVXAssociateProperty& dialog) { dialog.SetGraType(t.valves.Get()); });
       }},
      {"associate user data",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAssociateUserData>(
             [&t](frmVXAssociateUserData& dialog) { dialog.SetGraType(t.valves.Get()); });
       }},
      {"copy diagram type",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXCopyDiagramType>(
             [&t](frmVXCopyDiagramType& dialog) { dialog.SetDiagramTypeToCopy(t.network.Get()); });
       }},
      {"copy element type",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXCopyElementType>(
             [&t](frmVXCopyElementType& dialog) { dialog.SetElementTypeToCopy(t.valves.Get()); });
       }},
      {"copy property",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXCopyProperty>(
             [&t](frmVXCopyProperty& dialog) { dialog.SetPropertyToCopy(t.diameter.Get()); });
       }},
      {"add filter",
       [](Test& t) -> ui::Form& {
         return t.OpenDialog<frmVXAdd>([&t](frmVXAdd& dialog) {
           // The kind of filter matches the property: "Diameter" was created as a bounded
           // property, "Colour" as a discrete one.
           dialog.SetAddFilterType(frmVXAdd::kBoundedFilter);
           dialog.SetPropertyAdd(t.diameter);
         });
       }},
      {"create diagram type",
       [](Test& t) -> ui::Form& { return t.OpenDialog<frmVXCreateDiagramType>(); }},
      {"create element type",
       [](Test& t) -> ui::Form& { return t.OpenDialog<frmVXCreateElementType>(); }},
      {"data source",
       [](Test& t) -> ui::Form& {
         // Opened by hand and not through OpenDialog, because this form is given the editor's
         // control manager and no container.
         auto& dialog = ui::App().DefaultInstance<frmVXDataSource>();
         dialog.SetDataSource(t.roads);
         dialog.SetControlManager(t.Editor().CtrlManager());
         dialog.Show(ui::vbModeless, &t.Editor());
         return dialog;
       }},
      {"identifier editor",
       [](Test& t) -> ui::Form& {
         auto editor = std::make_unique<frmVXIDEditor>();
         editor->SetCtrlManager(t.Editor().CtrlManager());
         editor->SetObjectType(t.valves.Get());
         editor->SetObjectName("Valves");
         return t.Owned(std::move(editor));
       }},
      {"query editor",
       [](Test& t) -> ui::Form& {
         auto editor = std::make_unique<frmVXQuery>();
         editor->SetContainer(&t.Editor());
         editor->SetObjectType(t.valves.Get());
         return t.Owned(std::move(editor));
       }},
      {"sub symbol effects",
       [](Test& t) -> ui::Form& {
         // The panel is opened first, because the window is given the editor's current info and
         // that should describe "Valves". The info goes over as a plain pointer, so the window has
         // to be unloaded before the editor goes, as TearDown does.
         t.Editor().EditElementType("Valves");
         auto& window = ui::App().DefaultInstance<frmVXSubElement>();
         window.SetObjet(com::ComPtr<IUnknown>(t.valves));
         window.SetCurInfo(t.Editor().CurrentInfo().get());
         window.SetSymbName("S1");
         window.Show();
         return window;
       }},
      {"filter effects",
       [](Test& t) -> ui::Form& {
         // As with the sub symbol window, the property's panel has to be open before CurrentInfo()
         // is read. The filter and the property must belong together: "Small" is the filter SetUp
         // made on "Diameter".
         t.Editor().EditProperty(t.valves.Get(), "Diameter");
         auto& window = ui::App().DefaultInstance<frmVXFilterEffect>();
         window.SetBoundedF(t.small);
         window.SetPropertyF(t.diameter);
         window.m_PreviousInfo = t.Editor().CurrentInfo().get();
         window.Show();
         return window;
       }},
  };
  return windows;
}

TEST_P(ProjectWindowLayoutTest, shows_every_text_whole_and_no_control_over_another) {
  ui::Form& window = GetParam().open(*this);
  // Noted before the first assertion, so that TearDown unloads the window even if the test stops
  // early. The widget declared below has the same name and hides the field for the rest of the
  // test.
  shown = &window;
  ui::DoEvents();
  QWidget* shown = WidgetOf(window);
  ASSERT_TRUE(shown && shown->isVisible()) << GetParam().name;
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the
  // findings themselves.
  EXPECT_EQ(uiqt::testing::LayoutFindings(window, *display_), std::vector<std::string>{})
      << GetParam().name;
  // Spaces become hyphens to give a plain file name: "wizard name tab" is grabbed as
  // "layout-wizard-name-tab".
  std::string file = std::string("layout-") + GetParam().name;
  std::replace(file.begin(), file.end(), ' ', '-');
  Grab(window, file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Designer, ProjectWindowLayoutTest, ::testing::ValuesIn(Windows()),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           std::string name;
                           // Test names may hold letters, digits and underscores, so "wizard name
                           // tab" becomes "wizard_name_tab". The cast is needed because isalnum is
                           // undefined for a negative char.
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The builder's property sheet the wizard opens: every text whole, OK and Cancel inside the
// window, shown over the wizard.
TEST_F(ProjectWindowLayoutTest, the_builder_property_sheet_shows_whole_over_the_wizard) {
  frmDiagramTypeWizard& wizard = WizardOn(frmDiagramTypeWizard::kNameTab);
  // Set at once so that TearDown unloads the wizard, whichever assertion below may end the test.
  shown = &wizard;
  ui::ComboBox& builders = wizard.cboSchematicBuilder;
  // List entries count from 0, unlike the tabs, which count from 1. The builder is chosen by its
  // text and not by position, so the order of the list does not matter.
  for (int32_t i = 0; i < builders.ListCount(); ++i) {
    if (builders.List(i) == "Geometric Network Builder") {
      ASSERT_TRUE(builders.UserSelect(i));
    }
  }
  ASSERT_TRUE(wizard.btnBuilderPropertyPage.Enabled());
  // The checks on the sheet run inside a queued function. If the sheet never opened they would be
  // skipped in silence, and this flag turns that into a failure at the end.
  bool looked = false;
  // Queued before the click, since the sheet is handled while that click is still running. The
  // first action inspects the sheet and the second, queued under the same name, presses Cancel. A
  // fatal assertion in here leaves this function alone, not the test.
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) {
    looked = true;
    ui::DoEvents();
    ASSERT_TRUE(WidgetOf(sheet) && WidgetOf(sheet)->isVisible());
    auto& tabs = static_cast<ui::TabStrip&>(*sheet.FindControl("tabPages"));
    // Each tab is brought to the front and measured in turn, with a pump in between so that the
    // display has caught up. The caption in the message tells which page failed.
    for (int32_t tab = 1; tab <= tabs.TabList().Count(); ++tab) {
      ASSERT_TRUE(tabs.UserClickTab(tabs.TabList().Item(tab)));
      ui::DoEvents();
      EXPECT_EQ(uiqt::testing::LayoutFindings(sheet, *display_), std::vector<std::string>{})
          << tabs.TabList().Item(tab).Caption();
    }
    // The centre is the near edge plus half the size. A sheet at 150 with width 300 and a wizard
    // at 100 with width 400 both have their centre at 300; a difference of up to 15 either way is
    // accepted.
    const int32_t centreX = sheet.Left() + sheet.Width() / 2;
    const int32_t centreY = sheet.Top() + sheet.Height() / 2;
    EXPECT_NEAR(centreX, wizard.Left() + wizard.Width() / 2, 15);
    EXPECT_NEAR(centreY, wizard.Top() + wizard.Height() / 2, 15);
    Grab(sheet, "layout-builder-properties");
  });
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  ASSERT_TRUE(wizard.btnBuilderPropertyPage.UserClick());
  EXPECT_TRUE(looked);
}

// The import dialog needs datasets to import: it stands on the geodatabase of its own tests.
class ImportWindowLayoutTest : public uiqt::testing::OnQtDisplay<ImportGeodatabaseTest> {};

TEST_F(ImportWindowLayoutTest, shows_every_text_whole_and_no_control_over_another) {
  // The dialog is a local of the test, so the test unloads it itself at the end and no fixture
  // field refers to it.
  frmImportObjects dialog;
  dialog.SetContainer(&Editor());
  dialog.SetDiagramType(network_.Get());
  // The picked objects, the diagram type and the dataset are all given before Show, so the dialog
  // is measured with its lists filled from them.
  dialog.SetEnumGxObject(
      PickedList({Picked("Labels"), Picked("Pipes2"), Picked("Owners"), Picked("Water")}).Get());
  dialog.SetSchematicDataset(manager_->SchematicDataset().Get());
  dialog.Show();
  ui::DoEvents();
  QWidget* shown = WidgetOf(dialog);
  ASSERT_TRUE(shown && shown->isVisible());
  EXPECT_EQ(uiqt::testing::LayoutFindings(dialog, *display_), std::vector<std::string>{});
  Grab(dialog, "layout-import");
  dialog.Unload();
}

}  // namespace project_window_layout_test
}  // namespace designer::testing
