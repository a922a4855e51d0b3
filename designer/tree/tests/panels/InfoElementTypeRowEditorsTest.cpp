/*
 * Checks what the element type panel offers for each row of its grid and what happens when the
 * row's "..." button is pressed. The fixture puts a project, a dataset and a manager into the
 * program's globals, then shows a type, picks a tab and enters a row, which makes the panel lay
 * out the floating controls of the host. Windows opened by a press are answered by actions queued
 * beforehand, and the checks inside those actions run while the window is up. After the press the
 * tests look at the host's refreshes, the grid and the project.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/OutParam.h"
#include "dialogs/frmAssociatedObjectClassName.h"
#include "editors/frmVXDataSource.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "gdb/Database.h"
#include "grid/testing/ProgramPolicy.h"
#include "panels/frmVXPole.h"
#include "panels/frmVXSubElement.h"
#include "panels/testing/InfoElementTypeTest.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "testing/FakeDatasetManager.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

using Entries = std::vector<std::string>;

// The least an element class must answer for the association dialog: its name, and no dataset.
class SavedElementClass : public com::ComObject<IVxElementClass> {
 public:
  explicit SavedElementClass(std::string name) : name_(std::move(name)) {}
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr(name_)); }
  HRESULT Dataset(IUnknown** dataset) override { return com::Out(dataset, nullptr); }

 private:
  std::string name_;
};

// The open dataset, in which the element types named in `saved` have their element class.
class SavedTypesDataset : public com::ComObject<IVxDatasetIdentity, IVxSchematicDataset> {
 public:
  HRESULT DatasetNumber(LONG* number) override { return com::Out(number, 1); }
  HRESULT Component(IVxDatasetComponent** component) override {
    return com::Out(component, nullptr);
  }
  // Looks the name up by exact comparison. For a name that is not in `saved`, `found` stays empty
  // and a null item is handed out, which is how a type not yet saved appears to the panel.
  HRESULT GetElementClass(const com::Bstr& name, IVxElementClass** item) override {
    com::ComPtr<SavedElementClass> found;
    if (std::find(saved.begin(), saved.end(), name.str()) != saved.end())
      com::ThrowIfFailed(com::MakeObject(&found, name.str()));
    return com::Out(item, found);
  }

  // Empty at first, so no element type has an element class until a test names it here.
  std::vector<std::string> saved;
};

class InfoElementTypeRowEditorsTest : public testing::InfoElementTypeTest {
 protected:
  // The base comes first because it makes the project used here, and the dataset must exist before
  // the manager is built around it.
  void SetUp() override {
    InfoElementTypeTest::SetUp();
    // The panel makes the project editor on demand, as in the program.
    frmVXTree::RegisterAsProjectEditor();
    // The query and identifier editors reach the project through the project editor, whose
    // refresh reads the application's modified flag.
    Start::Program().g_oVXO = testing::FakeVxoWithProgramPolicy();
    Start::Program().g_oProject = project;
    ASSERT_EQ(S_OK, com::MakeObject(&dataset));
    Start::Program().g_oSchematicObjectMgr = std::make_shared<testing::FakeDatasetManager>(dataset);
    vxo->hiddenLabels = {"All"};
  }
  // None of these tests expects a message box, so any that was recorded fails the test, with its
  // title and text in the failure.
  void TearDown() override {
    for (const auto& box : ui::Records().messageBoxes)
      ADD_FAILURE() << box.title << ": " << box.prompt;
    InfoElementTypeTest::TearDown();
  }

  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  // The panel's editor of the row, asked as the controller does once the floating controls
  // are hidden; the extension button's tool tip reads "kept" before.
  ui::Control* Enter(int32_t row) {
    ControlManager& cm = *host->CtrlManager();
    cm.HideInformation();
    host->m_infExtensionBtn.SetToolTipText("kept");
    {
      ControlManager::QuietCells quiet(cm);
      Grid().SetRow(row);
      // Values stand in column 1 next to their labels; a grid with a single column has only column
      // 0 to stand on.
      Grid().SetCol(Grid().Cols() > 1 ? 1 : 0);
    }
    return panel->SetEdtControl(row);
  }
  // A null editor becomes "none", so the table of cases can hold plain names.
  static std::string NameOf(const ui::Control* editor) { return editor ? editor->Name() : "none"; }
  Entries ListEntries() {
    Entries entries;
    for (int32_t i = 0; i < host->m_infCombo.ListCount(); ++i)
      entries.push_back(host->m_infCombo.List(i));
    return entries;
  }
  // The floating controls shown, by name.
  Entries ShownControls() {
    // The names come out in the fixed order of this array, not in the order shown, so expected
    // lists must follow it: the combo and text boxes, then the "..." button, the editor, browser
    // and color buttons.
    Entries shown;
    for (const ui::Control* control : std::initializer_list<const ui::Control*>{
             &host->m_infCombo, &host->m_infTxtBox, &host->m_infTxtBoxU, &host->m_infExtensionBtn,
             &host->m_infEditorBtn, &host->m_infBrowserBtn, &host->m_infColorBtn}) {
      if (control->Visible()) shown.push_back(control->Name());
    }
    return shown;
  }
  void AddFlagModel(IVxElementType* type, const char* name) {
    com::ComPtr<IVxFlagModel> model;
    ASSERT_EQ(S_OK, edit->CreateFlagModel(name, model.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, type->AddFlagModel(model.Get(), 2056));
  }
  // A node group "Valves" drawn with the symbol "Valve", which has the sub symbols S1 and S2,
  // and carrying the flag model "Valve".
  com::ComPtr<IVxElementType> Valves() {
    MakeSymbol("Valve", {"S1", "S2"});
    auto valves = MakeType("Valves", kVxNode, true);
    EXPECT_EQ(S_OK, valves->SetEffect(1021, com::Variant("Valve")));
    AddFlagModel(valves.Get(), "Valve");
    return valves;
  }

  com::ComPtr<SavedTypesDataset> dataset;
};

// Each case enters one row and compares the editor returned, the controls left visible and, where
// given, the entries of the list.
TEST_F(InfoElementTypeRowEditorsTest, rows_get_the_editor_and_buttons_of_their_label) {
  // Made in the order A, B, C; the Pattern Model row below expects them as C, B, A with the empty
  // entry last, whereas the Data Source list starts with its empty entry.
  for (const char* name : {"A", "B", "C"}) {
    com::ComPtr<IVxPatternModel> model;
    ASSERT_EQ(S_OK, edit->CreatePatternModel(name, 1021, name, model.ReleaseAndGetAddressOf()));
  }
  com::ComPtr<IVxDataSource> network;
  ASSERT_EQ(S_OK, edit->CreateDataSource("Network", network.ReleaseAndGetAddressOf()));
  auto parent = MakeType("Pumps", kVxNode, true);
  auto pump = MakeType("Pump", kVxNode, false, parent.Get());
  auto pipes = MakeType("Pipes", kVxLink, true);

  const Entries none;
  const struct {
    const com::ComPtr<IVxElementType>* type;
    const char* tab;
    const char* label;
    const char* editor;
    Entries shown;
    const char* toolTip;  // of the shown "..." button
    // With nullopt the entries are not compared; an empty list would instead demand a combo
    // without entries.
    std::optional<Entries> entries;
  } cases[] = {
      {&pump, "General", "Type Name", "none", none, "", std::nullopt},
      {&pump, "General", "Parent Element Type", "none", none, "", std::nullopt},
      {&pump, "General", "Type", "none", none, "", std::nullopt},
      {&pump, "General", "Group Name", "none", none, "", std::nullopt},
      {&pump, "General", "Query", "none", {"m_infExtensionBtn"}, "Query Editor", std::nullopt},
      {&pump,
       "General",
       "Identifier",
       "none",
       {"m_infExtensionBtn"},
       "Identifier Editor",
       std::nullopt},
      {&pump,
       "General",
       "Associated Feature Class/Table",
       "none",
       {"m_infExtensionBtn"},
       "kept",
       std::nullopt},
      {&pump,
       "General",
       "Data Source",
       "m_infCombo",
       {"m_infCombo", "m_infExtensionBtn"},
       "New Data Source",
       Entries{"", "Network"}},
      {&pump,
       "General",
       "Element Group",
       "m_infCombo",
       {"m_infCombo"},
       "",
       Entries{"False", "True"}},
      {&parent,
       "General",
       "Symbol Name",
       "m_infTxtBoxU",
       {"m_infTxtBoxU", "m_infEditorBtn", "m_infBrowserBtn"},
       "",
       std::nullopt},
      {&parent, "General", "Legend Notes", "m_infTxtBoxU", {"m_infTxtBoxU"}, "", std::nullopt},
      {&pipes,
       "General",
       "Pattern Model",
       "m_infCombo",
       {"m_infCombo"},
       "",
       Entries{"C", "B", "A", ""}},
      {&parent, "Effects", "Line Width", "m_infTxtBox", {"m_infTxtBox"}, "", std::nullopt},
      {&parent,
       "Effects",
       "Line Color",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       "",
       std::nullopt},
      {&parent,
       "Effects",
       "Text Font",
       "m_infCombo",
       {"m_infCombo", "m_infExtensionBtn"},
       "Select Font",
       std::nullopt},
      {&parent,
       "Frame",
       "Frame Visibility",
       "m_infCombo",
       {"m_infCombo"},
       "",
       Entries{"", "Invisible", "Visible"}},
      {&parent, "Others", "Highlighted State", "m_infCombo", {"m_infCombo"}, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Show(*c.type);
    SelectTab(c.tab);
    const int32_t row = RowOf(c.label);
    ASSERT_GE(row, 0);
    EXPECT_EQ(NameOf(Enter(row)), c.editor);
    EXPECT_EQ(ShownControls(), c.shown);
    // The tip is compared only while the button is visible, so the "" in the other cases is not an
    // expectation.
    if (host->m_infExtensionBtn.Visible()) {
      EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), c.toolTip);
    }
    if (c.entries) {
      EXPECT_EQ(ListEntries(), *c.entries);
    }
    // Asking for the row's editor afterwards must name the same control that entering the row
    // gave.
    EXPECT_EQ(NameOf(panel->GetEdtControl(row)), c.editor);
  }

  // Typing into a row with the "..." button only opens no editor.
  Show(pump);
  for (const char* label : {"Query", "Identifier", "Associated Feature Class/Table"}) {
    SCOPED_TRACE(label);
    // Goes to another row first, so that the next click really enters the row under test.
    ASSERT_TRUE(Grid().UserClickCell(RowOf("Type Name"), 1));
    ASSERT_TRUE(Grid().UserClickCell(RowOf(label), 1));
    ASSERT_TRUE(Grid().UserType("x"));
    EXPECT_EQ(ShownControls(), Entries{"m_infExtensionBtn"});
    // The typed "x" must not reach the cell either, since these values are set only through their
    // windows.
    EXPECT_EQ(Cell(label), "");
  }
}

TEST_F(InfoElementTypeRowEditorsTest, the_list_tabs_get_buttons_only_while_they_have_rows) {
  auto valves = Valves();
  Show(valves);
  SelectTab("Sub Symbols");
  ASSERT_EQ(RowLabels(), (Entries{"S1", "S2"}));
  // Both buttons appear although no editor is returned: on this tab the rows are opened, not typed
  // into.
  EXPECT_EQ(Enter(1), nullptr);
  EXPECT_EQ(ShownControls(), (Entries{"m_infExtensionBtn", "m_infEditorBtn"}));
  EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), "Edit Current Command");
  EXPECT_EQ(panel->GetEdtControl(1), nullptr);

  SelectTab("Flag Models");
  ASSERT_EQ(RowLabels(), Entries{"Valve"});
  EXPECT_EQ(Enter(0), nullptr);
  EXPECT_EQ(ShownControls(), Entries{"m_infExtensionBtn"});
  // The button is shown here but its tip is left alone, so the word set by Enter is still there.
  EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), "kept");

  // The tab shown again after its last model went: no row, no button.
  com::ComPtr<IVxFlagModel> model;
  ASSERT_EQ(S_OK, valves->GetFlagModel("Valve", model.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, valves->RemoveFlagModel(model.Get()));
  panel->Display();
  ASSERT_EQ(Grid().Rows(), 0);
  // The button shown for the earlier row would otherwise still be visible and be counted below.
  host->CtrlManager()->HideInformation();
  // Row 0 does not exist in the emptied grid, yet asking for it must simply give no editor.
  EXPECT_EQ(panel->SetEdtControl(0), nullptr);
  EXPECT_EQ(ShownControls(), Entries{});
}

// For each row the press must open the expected window, or none, and refresh the host exactly
// once.
TEST_F(InfoElementTypeRowEditorsTest, each_button_opens_the_window_of_its_row_then_refreshes) {
  auto valves = Valves();
  std::string opened;
  // Where the checks of the window or dialog shown are noted.
  auto check = [&](const char* formName, std::function<void(ui::Form&)> body) {
    ui::Script().QueueAction(formName, [&, formName, body](ui::Form& shown) {
      opened = formName;
      body(shown);
    });
  };
  const struct {
    const char* tab;
    const char* row;
    const char* opens;  // "" for none
  } cases[] = {
      {"Flag Models", "Valve", "frmVXPole"},   {"Sub Symbols", "S2", "frmVXSubElement"},
      {"General", "Query", "frmVXQuery"},      {"General", "Identifier", "frmVXIDEditor"},
      {"Effects", "Text Font", "font dialog"}, {"Effects", "Line Width", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Show(valves);
    SelectTab(c.tab);
    const int32_t row = RowOf(c.row);
    ASSERT_GE(row, 0);
    Enter(row);
    opened.clear();
    host->refreshes.clear();
    // Counts the times the grid was found shown again after a window closed. The queued body
    // refers to it, so the action has to run within this pass of the loop.
    int displays = 0;
    const std::string opens = c.opens;
    if (opens == "frmVXPole") {
      check("frmVXPole", [&](ui::Form& shown) {
        auto& window = dynamic_cast<frmVXPole&>(shown);
        EXPECT_TRUE(com::IsSameObject(window.GrType().Get(), valves.Get()));
        EXPECT_EQ(window.ModelName(), "Valve");
        EXPECT_EQ(window.FromInfo(), panel.get());
        EXPECT_EQ(window.Owner(), host.get());
        // Hidden on purpose: if the grid is visible after the click, the panel was displayed again
        // by the closing and not merely left as it was.
        Grid().SetVisible(false);
        ui::act::Click("m_btnClose")(shown);
        // Close shows the panel again.
        displays += Grid().Visible() ? 1 : 0;
      });
    } else if (opens == "frmVXSubElement") {
      check("frmVXSubElement", [&](ui::Form& shown) {
        auto& window = dynamic_cast<frmVXSubElement&>(shown);
        EXPECT_EQ(window.SymbName(), "S2");
        EXPECT_EQ(window.ForW(), frmVXSubElement::kForElementType);
        // Loaded on the inputs: its panel shows the sub symbol's tabs.
        ASSERT_TRUE(window.m_tabstrip.SelectedItem());
        EXPECT_EQ(window.m_tabstrip.SelectedItem()->Key(), "Effects");
        EXPECT_TRUE(com::IsSameObject(window.Objet().Get(), valves.Get()));
        EXPECT_EQ(window.CurInfo(), panel.get());
        // This window is shown without an owner, unlike the flag model, query and identifier
        // windows, which belong to the host.
        EXPECT_EQ(window.Owner(), nullptr);
        Grid().SetVisible(false);
        ui::act::Click("m_btnOK")(shown);
        displays += Grid().Visible() ? 1 : 0;
        // Scrolled away and left on another row while the window showed.
        Grid().SetRow(0);
        Grid().SetTopRow(0);
      });
    } else if (opens == "frmVXQuery") {
      check(c.opens, [&](ui::Form& shown) {
        auto& editor = dynamic_cast<frmVXQuery&>(shown);
        EXPECT_TRUE(editor.RefreshInformation());
        EXPECT_EQ(editor.header.lblObjectName.Caption(), "Valves");
        EXPECT_EQ(editor.Owner(), host.get());
        ui::act::Click("m_btnCancel")(shown);
      });
    } else if (opens == "frmVXIDEditor") {
      check(c.opens, [&](ui::Form& shown) {
        auto& editor = dynamic_cast<frmVXIDEditor&>(shown);
        EXPECT_TRUE(editor.RefreshInformation());
        EXPECT_EQ(editor.header.lblObjectName.Caption(), "Valves");
        EXPECT_EQ(editor.Owner(), host.get());
        ui::act::Click("m_btnCancel")(shown);
      });
    } else if (opens == "font dialog") {
      // The font dialog is answered through the script's editor answers instead of a form action,
      // so its callback notes the opening.
      ui::Script().QueueEditorAnswer({false, {}, [&] { opened = "font dialog"; }});
    }
    // Line Width has no "..." button to press, so the panel is called directly; it must open
    // nothing and still refresh.
    if (host->m_infExtensionBtn.Visible()) {
      ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
    } else {
      panel->ClickOnExtBtn(row);
    }
    // An action left in the queue would mean that its window never came up.
    EXPECT_TRUE(ui::Script().Empty());
    EXPECT_EQ(opened, opens);
    EXPECT_EQ(host->refreshes, Entries{""});
    if (opens == "frmVXPole" || opens == "frmVXSubElement") {
      EXPECT_EQ(displays, 1);
    }
    if (opens == "frmVXSubElement") {
      // After the sub symbol window the panel selects the edited row again, scrolls it to the top
      // and gives the grid the focus.
      EXPECT_EQ(Grid().Row(), row);
      EXPECT_EQ(Grid().TopRow(), row);
      EXPECT_EQ(host->ActiveControl(), &Grid());
    }
  }
}

// The same press is made twice, before and after the type gets its element class in the dataset.
TEST_F(InfoElementTypeRowEditorsTest, the_associated_class_dialog_needs_an_element_class) {
  auto valves = Valves();
  Show(valves);
  const int32_t row = RowOf("Associated Feature Class/Table");
  ASSERT_GE(row, 0);

  // Not saved in the dataset: nothing opens, nothing changes but the host's refresh.
  panel->ClickOnExtBtn(row);
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_EQ(vxo->modifiedWrites, 0);
  EXPECT_EQ(host->refreshes, Entries{""});

  // From here GetElementClass finds "Valves", which is all that changes between the two presses.
  dataset->saved = {"Valves"};
  host->refreshes.clear();
  ui::Script().QueueAction("frmAssociatedObjectClassName", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmAssociatedObjectClassName&>(shown);
    EXPECT_EQ(dialog.AssociateObjectClassIDName(), "");
    com::Bstr className;
    ASSERT_EQ(S_OK, dialog.ElementClass()->Name(&className));
    EXPECT_EQ(className.str(), "Valves");
    EXPECT_TRUE(com::IsSameObject(dialog.ElementType().Get(), valves.Get()));
    EXPECT_EQ(dialog.Owner(), nullptr);
    // Hidden so that the check after the press shows that the panel displayed the grid again.
    Grid().SetVisible(false);
    ui::act::Click("m_btnCancel")(shown);
  });
  panel->ClickOnExtBtn(row);
  EXPECT_TRUE(ui::Script().Empty());
  // Cancelled, yet counted as a change, and the pane shown again.
  EXPECT_TRUE(vxo->modified);
  EXPECT_TRUE(Grid().Visible());
  EXPECT_EQ(host->refreshes, Entries{""});
}

// Presses "..." on the Data Source row three times: cancelled, confirmed with a new source, and
// confirmed with its name emptied.
TEST_F(InfoElementTypeRowEditorsTest, the_data_source_dialog_leaves_its_choice_in_the_list) {
  for (const char* name : {"DS1", "DS2"}) {
    com::ComPtr<IVxDataSource> made;
    ASSERT_EQ(S_OK, edit->CreateDataSource(name, made.ReleaseAndGetAddressOf()));
  }
  auto pump = MakeType("Pump", kVxNode, false);
  com::ComPtr<IVxDataSource> ds1;
  ASSERT_EQ(S_OK, project->GetDataSource("DS1", ds1.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pump->SetDataSource(ds1.Get()));
  Show(pump);
  const int32_t row = RowOf("Data Source");
  ui::ComboBox& list = host->m_infCombo;
  // Reads the choice back from the element type itself and not from the list, so it shows what was
  // really written.
  auto dataSourceOfPump = [&] {
    com::ComPtr<IVxDataSource> current;
    EXPECT_TRUE(SUCCEEDED(pump->DataSource(current.ReleaseAndGetAddressOf())));
    if (!current) return std::string("(none)");
    com::Bstr name;
    EXPECT_EQ(S_OK, current->Name(&name));
    return name.str();
  };
  // The user enters the row and presses "..." there.
  auto press = [&](ui::FormAction action) {
    ASSERT_TRUE(Grid().UserClickCell(RowOf("Type Name"), 1));
    ASSERT_TRUE(Grid().UserClickCell(row, 1));
    ASSERT_TRUE(list.Visible());
    ui::Script().QueueAction("frmVXDataSource", std::move(action));
    ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
    EXPECT_TRUE(ui::Script().Empty());
  };

  // Cancel: the list as it was, shown and focused with its button; nothing written.
  ASSERT_NO_FATAL_FAILURE(press([&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmVXDataSource&>(shown);
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), ds1.Get()));
    EXPECT_EQ(dialog.Owner(), host.get());
    // List and button are hidden while the dialog is up, so finding them visible later proves that
    // the panel showed them again.
    list.SetVisible(false);
    host->m_infExtensionBtn.SetVisible(false);
    ui::act::Click("m_btnCancel")(shown);
  }));
  EXPECT_EQ(ListEntries(), (Entries{"", "DS1", "DS2"}));
  EXPECT_EQ(list.Text(), "DS1");
  EXPECT_TRUE(list.Visible());
  EXPECT_TRUE(host->m_infExtensionBtn.Visible());
  EXPECT_EQ(host->ActiveControl(), &list);
  EXPECT_EQ(dataSourceOfPump(), "DS1");
  EXPECT_EQ(host->refreshes, Entries{""});

  // With the empty entry shown the dialog creates one; OK refills and selects it, and the
  // list standing over the cell carries that choice to the element type.
  win::testing::ScopedTempDir dir;
  const std::string mdb = dir.File("network.mdb");
  // The new data source needs an existing file to name, so a small database with one table is made
  // in the temporary directory.
  gdb::Database::Open(mdb, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY);");
  // Clears DS1 so that the dialog is given no data source; the panel must be displayed again for
  // the row to show the empty entry.
  ASSERT_EQ(S_OK, pump->SetDataSource(nullptr));
  panel->Display();
  // Creates an Access data source of that name.
  auto create = [&](const char* name) {
    return [&, name](ui::Form& shown) {
      auto& dialog = dynamic_cast<frmVXDataSource&>(shown);
      EXPECT_EQ(dialog.DataSource().Get(), nullptr);
      ui::act::Type("m_textName", name)(shown);
      const auto kinds = frmVXDataSource::kListKinds;
      // The combo is chosen by position, so the kind with the value 1 is looked up in the dialog's
      // own order; were it third there, index 2 would be selected.
      ui::act::Select("m_cmbType",
                      int32_t(std::find(kinds.begin(), kinds.end(), 1) - kinds.begin()))(shown);
      ui::act::Type("m_textFile", mdb)(shown);
      ui::act::Click("m_btnOK")(shown);
    };
  };
  ASSERT_NO_FATAL_FAILURE(press(create("DS3")));
  EXPECT_EQ(ListEntries(), (Entries{"", "DS1", "DS2", "DS3"}));
  EXPECT_EQ(list.Text(), "DS3");
  EXPECT_EQ(dataSourceOfPump(), "DS3");

  // A confirmed dialog naming no data source leaves the list without a selection.
  ASSERT_EQ(S_OK, pump->SetDataSource(nullptr));
  panel->Display();
  ASSERT_NO_FATAL_FAILURE(press([&](ui::Form& shown) {
    create("DS4")(shown);
    // The name box read after OK, emptied.
    dynamic_cast<frmVXDataSource&>(shown).m_textName.SetText("");
  }));
  // DS4 was created by the OK and so is listed, but with the name emptied nothing matches: the
  // index is -1 and the element type keeps no data source.
  EXPECT_EQ(ListEntries(), (Entries{"", "DS1", "DS2", "DS3", "DS4"}));
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(dataSourceOfPump(), "(none)");
}

}  // namespace
}  // namespace designer
