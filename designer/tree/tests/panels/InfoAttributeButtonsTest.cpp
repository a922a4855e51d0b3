/*
 * Exercises the three buttons of the attribute panel: the extension button that opens a dialog,
 * add and delete. A test creates attributes on the pumps type, displays one with Show(), makes a
 * row current and calls the panel's click handler, then compares the attribute itself, the grid's
 * rows and the refreshes recorded by the host. Dialogs are modal, so their answers are queued
 * before the click. The grid and the combo boxes may run ahead of the attribute: an added row or a
 * chosen data source counts only once it is committed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editors/frmVXDataSource.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "gdb/Database.h"
#include "grid/testing/ProgramPolicy.h"
#include "panels/testing/InfoAttributeTest.h"
#include "schematic/UserInterfaces.h"
#include "testing/FakeDatasetManager.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ItemTexts.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

using Texts = std::vector<std::string>;

class InfoAttributeButtonsTest : public testing::InfoAttributeTest {
 protected:
  void SetUp() override {
    InfoAttributeTest::SetUp();
    // The panel makes the project editor on demand, as in the program.
    frmVXTree::RegisterAsProjectEditor();
    // The project editor and the data source dialog keep their settings and entries there; the
    // editor's refresh reads the application's modified flag.
    Start::Program().g_oSchematicObjectMgr = std::make_shared<testing::FakeDatasetManager>();
    Start::Program().g_oVXO = testing::FakeVxoWithProgramPolicy();
  }
  // Makes the row of that label the grid's current row, as entering it does.
  int32_t Select(const std::string& label) {
    const int32_t row = RowOf(label);
    // RowOf gives -1 for a label that the grid does not show.
    EXPECT_GE(row, 0) << label;
    // The guard stays in force until the function returns and so covers the row change. It moves
    // the current row without the rest of what a user's click on the cell sets off.
    ControlManager::QuietCells quiet(*host->CtrlManager());
    Grid().SetRow(row);
    return row;
  }
  com::ComPtr<IVxAttribute> Function(const std::vector<std::string>& parameters) {
    auto made = NewAttribute(pumps.Get(), "F", kVxFunctionAttribute);
    // The attribute is created through its general interface. The function name and parameters are
    // reached through the function interface of the same object.
    EXPECT_EQ(Kind<IVxFunctionAttribute>(made)->SetFunctionName("Sum"), S_OK);
    EXPECT_EQ(Kind<IVxFunctionAttribute>(made)->SetParameters(FieldNames(parameters).Get()), S_OK);
    return made;
  }
  Texts ParametersOf(const com::ComPtr<IVxAttribute>& function) {
    com::ComPtr<IVxFieldNameList> parameters;
    EXPECT_EQ(Kind<IVxFunctionAttribute>(function)->Parameters(parameters.ReleaseAndGetAddressOf()),
              S_OK);
    return NamesOf<IVxFieldName>(parameters.Get());
  }
};

TEST_F(InfoAttributeButtonsTest, each_button_opens_the_dialog_of_its_kind_and_row_then_refreshes) {
  auto field = NewAttribute(pumps.Get(), "Id", kVxFieldAttribute);
  auto query = NewAttribute(pumps.Get(), "Q", kVxQueryAttribute);
  auto constant = NewAttribute(pumps.Get(), "C", kVxConstantAttribute);
  auto geometry = NewAttribute(pumps.Get(), "G", kVxGeometryAttribute);
  auto pointList = NewAttribute(pumps.Get(), "InitialListPoints", kVxPropertySetAttribute);
  std::string opened;

  // The dialog depends on the attribute's kind and on the row together: a query attribute opens
  // its dialog from the Query row but nothing from Name or Field Name, while a field attribute
  // does open one from Field Name.
  const struct {
    const com::ComPtr<IVxAttribute>* attribute;
    const char* label;
    const char* opens;  // "" for nothing
  } cases[] = {
      {&field, "Field Name", "frmVXIDEditor"},
      {&query, "Query", "frmVXQuery"},
      {&query, "Name", ""},
      {&query, "Field Name", ""},
      {&constant, "Value", ""},
      {&geometry, "Field Name", ""},
      {&pointList, "Field Name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opens) + " " + c.label);
    const com::ComPtr<IVxAttribute>& attribute = *c.attribute;
    Show(attribute);
    const int32_t row = Select(c.label);
    opened.clear();
    // Showing and selecting may have refreshed the host already. Cleared here, the list afterwards
    // holds what the button alone caused.
    host->refreshes.clear();
    const std::string opens = c.opens;
    // Cases that open nothing queue nothing, and "opened" then has to stay empty.
    if (opens == "frmVXIDEditor") {
      ui::Script().QueueAction(opens, [&](ui::Form& shown) {
        opened = shown.Name();
        auto& editor = dynamic_cast<frmVXIDEditor&>(shown);
        // The dialog must edit the very object that the panel shows, not a copy, so identity is
        // compared and not the name.
        EXPECT_TRUE(com::IsSameObject(editor.AttributeField(), attribute.Get()));
        EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), pumps.Get()));
        EXPECT_TRUE(editor.RefreshInformation());
        EXPECT_EQ(editor.Owner(), host.get());
        ui::act::Click("m_btnCancel")(shown);
      });
    } else if (opens == "frmVXQuery") {
      ui::Script().QueueAction(opens, [&](ui::Form& shown) {
        opened = shown.Name();
        auto& editor = dynamic_cast<frmVXQuery&>(shown);
        EXPECT_TRUE(com::IsSameObject(editor.AttributeQuery(), attribute.Get()));
        EXPECT_EQ(editor.header.lblObjectName.Caption(), "Q");
        EXPECT_TRUE(editor.RefreshInformation());
        EXPECT_EQ(editor.Owner(), host.get());
        ui::act::Click("m_btnCancel")(shown);
      });
    }
    panel->ClickOnExtBtn(row);
    EXPECT_TRUE(ui::Script().Empty());
    EXPECT_EQ(opened, opens);
    // One refresh of the host follows every click, even when the row has no dialog to open.
    EXPECT_EQ(host->refreshes, Texts{""});
  }
  // The point list's field is never edited.
  EXPECT_TRUE(ui::Records().editors.empty());
  ExpectNoBox();
}

TEST_F(InfoAttributeButtonsTest, the_data_source_dialog_leaves_its_choice_to_the_list_commit) {
  auto* edit = project.As<IVxProjectEdit>().Get();
  for (const char* name : {"DS1", "DS2"}) ASSERT_EQ(edit->CreateDataSource(name, nullptr), S_OK);
  com::ComPtr<IVxDataSource> ds1;
  ASSERT_EQ(project->GetDataSource("DS1", ds1.ReleaseAndGetAddressOf()), S_OK);
  auto attribute = NewAttribute(pumps.Get(), "Q", kVxQueryAttribute);
  ASSERT_EQ(Kind<IVxQueryAttribute>(attribute)->SetDataSource(ds1.Get()), S_OK);
  // Asks the attribute itself, not the grid or the list, and gives "" when it has no data source.
  // This is how the test sees whether a choice was really committed.
  auto dataSourceName = [&] {
    com::ComPtr<IVxDataSource> current;
    EXPECT_EQ(Kind<IVxQueryAttribute>(attribute)->DataSource(current.ReleaseAndGetAddressOf()),
              S_OK);
    com::Bstr name;
    if (current) {
      EXPECT_EQ(current->Name(&name), S_OK);
    }
    return name.str();
  };
  Show(attribute);
  ui::ComboBox& list = host->m_infCombo;
  ui::CommandButton& button = host->m_infExtensionBtn;

  // Cancel, the user on the row: the list as it was, shown with its button and focused, also
  // when the dialog hid them.
  ASSERT_TRUE(Grid().UserClickCell(RowOf("Name"), 1));
  ASSERT_TRUE(Grid().UserClickCell(RowOf("Data Source"), 1));
  ASSERT_TRUE(list.Visible());
  ui::Script().QueueAction("frmVXDataSource", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmVXDataSource&>(shown);
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), ds1.Get()));
    EXPECT_EQ(dialog.Owner(), host.get());
    // Marks this dialog. The second click expects an empty tag, which proves that it gets a new
    // dialog and not this one again.
    dialog.SetTag("used");
    list.SetVisible(false);
    button.SetVisible(false);
    ui::act::Click("m_btnCancel")(shown);
  });
  ASSERT_TRUE(button.UserClick());
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(ui::testing::ItemTexts(list), (Texts{"", "DS1", "DS2"}));
  EXPECT_EQ(list.Text(), "DS1");
  EXPECT_TRUE(list.Visible());
  EXPECT_TRUE(button.Visible());
  EXPECT_EQ(host->ActiveControl(), &list);
  EXPECT_EQ(dataSourceName(), "DS1");
  EXPECT_EQ(host->refreshes, Texts{""});

  // OK creating DS3 in a fresh dialog, the list left on its empty entry without a commit: the
  // list refilled with DS3 chosen, which reaches the attribute only when the list is committed.
  win::testing::ScopedTempDir dir;
  const std::string mdb = dir.File("network.mdb");
  // Creates a real database with one table, so that the file typed into the dialog exists and can
  // be opened.
  gdb::Database::Open(mdb, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY);");
  list.SetVisible(false);
  // Entry 0 is the empty one. Setting the index in code commits nothing, so the attribute still
  // has DS1 while the list says "".
  list.SetListIndex(0);
  ASSERT_EQ(list.Text(), "");
  host->refreshes.clear();
  ui::Script().QueueAction("frmVXDataSource", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmVXDataSource&>(shown);
    EXPECT_EQ(dialog.Tag(), "");
    // The dialog starts from what the list shows and not from the attribute: the list is empty, so
    // no data source is passed although the attribute still refers to DS1.
    EXPECT_EQ(dialog.DataSource().Get(), nullptr);
    ui::act::Type("m_textName", "DS3")(shown);
    // Select takes a position in the combo box, not a kind, so kind 1 is first looked up in the
    // list that gives the order of the entries.
    const auto kinds = frmVXDataSource::kListKinds;
    ui::act::Select("m_cmbType",
                    int32_t(std::find(kinds.begin(), kinds.end(), 1) - kinds.begin()))(shown);
    ui::act::Type("m_textFile", mdb)(shown);
    ui::act::Click("m_btnOK")(shown);
  });
  panel->ClickOnExtBtn(RowOf("Data Source"));
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(ui::testing::ItemTexts(list), (Texts{"", "DS1", "DS2", "DS3"}));
  EXPECT_EQ(list.Text(), "DS3");
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(host->ActiveControl(), &list);
  // OK has created DS3 and chosen it in the list, yet the attribute keeps DS1 until Return commits
  // the list below.
  EXPECT_EQ(dataSourceName(), "DS1");
  EXPECT_EQ(host->refreshes, Texts{""});
  ASSERT_TRUE(list.UserPressKey(ui::vbKeyReturn));
  EXPECT_EQ(dataSourceName(), "DS3");
  EXPECT_EQ(Cell("Data Source"), "DS3");
  ExpectNoBox();
}

TEST_F(InfoAttributeButtonsTest, the_property_set_editor_only_ever_adds_a_change) {
  // The flag afterwards is the flag before or the confirmation: false with OK gives true, false
  // without it stays false, and true without it stays true. A cancelled editor must not wipe out
  // an earlier change.
  const struct {
    bool modifiedBefore;
    bool confirmed;
    bool modifiedAfter;
  } cases[] = {{false, true, true}, {false, false, false}, {true, false, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // A new name for every round, Owner1 to Owner3, since the attributes all live on the same
    // type.
    const std::string name = "Owner" + std::to_string(++n);
    auto attribute = NewAttribute(pumps.Get(), name, kVxPropertySetAttribute);
    auto propertySet = Kind<IVxPropertySetAttribute>(attribute);
    ASSERT_EQ(propertySet->SetFieldName("Feature_OWNER"), S_OK);
    Show(attribute);
    vxo->modified = c.modifiedBefore;
    host->refreshes.clear();
    const int32_t row = Select("Field Name");
    // What the user changes in the editor, seen by the redisplay.
    ui::Script().QueueEditorAnswer(
        {c.confirmed, {}, [&] { EXPECT_EQ(propertySet->SetFieldName("Feature_EDITED"), S_OK); }});
    panel->ClickOnExtBtn(row);
    EXPECT_TRUE(ui::Script().Empty());
    ASSERT_FALSE(ui::Records().editors.empty());
    const ui::EditorRecord& asked = ui::Records().editors.back();
    EXPECT_EQ(asked.editor, schematic::kQueryEditorEditor);
    EXPECT_EQ(asked.subject, name);
    EXPECT_EQ(asked.owner, ui::WindowHandle{0});
    EXPECT_EQ(vxo->modified, c.modifiedAfter);
    // The grid leaves out the "Feature_" prefix: the stored name is Feature_EDITED and the cell
    // reads EDITED.
    EXPECT_EQ(Cell("Field Name"), "EDITED");
    EXPECT_EQ(host->refreshes, Texts{""});
  }
  EXPECT_EQ(ui::Records().editors.size(), 3u);
}

TEST_F(InfoAttributeButtonsTest, add_appends_a_numbered_row_that_only_a_commit_keeps) {
  auto bare = Function({});
  Show(bare);
  panel->ClickOnAdd();
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=F", "Attribute Set=", "Function Name=Sum",
                           "Parameter Name1="}));
  // Without parameters the function fills rows 0 to 3, so the added one is row 4 and becomes the
  // current row. Its number is the parameter count plus one, here 1 and further down 4 after A, B
  // and C.
  EXPECT_EQ(Grid().Row(), 4);
  EXPECT_EQ(Grid().Col(), 0);
  EXPECT_FALSE(Grid().CellFontBold());
  EXPECT_EQ(Grid().CellAlignment(), 7);
  EXPECT_EQ(ParametersOf(bare), Texts{});
  // The new row exists in the grid alone. Display() builds the rows from the attribute, which
  // still has no parameters, and the row is gone.
  panel->Display();
  EXPECT_EQ(RowOf("Parameter Name1"), -1);

  // Both functions are named F on the same type, so the first is deleted before the second is
  // made.
  ASSERT_EQ(bare->Delete(), S_OK);
  auto three = Function({"A", "B", "C"});
  Show(three);
  panel->ClickOnAdd();
  EXPECT_EQ(Rows().back(), "Parameter Name4=");
  Commit("Parameter Name4", Editor::Edit, "D");
  // The commit on row 4 finds three stored parameters and appends D as the fourth.
  EXPECT_EQ(ParametersOf(three), (Texts{"A", "B", "C", "D"}));
  ExpectNoBox();
}

TEST_F(InfoAttributeButtonsTest, delete_saves_the_emptied_row_asking_nothing) {
  auto function = Function({"A", "B", "C"});
  ASSERT_EQ(Kind<IVxFunctionAttribute>(function)->SetAttributeSetName("Net"), S_OK);
  Show(function);
  Select("Parameter Name2");
  // The edit box holds the row's present text, as it would with the user on the row. Deleting must
  // empty it before saving, or B would be stored again.
  host->m_infEditableCombo.SetText("B");
  panel->ClickOnDelete();
  // An emptied parameter is taken out of the list and not kept as a blank: C moves up from third
  // to second and its row is renumbered to Parameter Name2.
  EXPECT_EQ(ParametersOf(function), (Texts{"A", "C"}));
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=F", "Attribute Set=Net", "Function Name=Sum",
                           "Parameter Name1=A", "Parameter Name2=C"}));

  // A fixed row behaves differently from a parameter: its value becomes empty, but the row itself
  // stays in the grid.
  Select("Attribute Set");
  host->refreshes.clear();
  panel->ClickOnDelete();
  com::Bstr set;
  ASSERT_EQ(Kind<IVxFunctionAttribute>(function)->AttributeSetName(&set), S_OK);
  EXPECT_EQ(set.str(), "");
  EXPECT_EQ(Cell("Attribute Set"), "");
  EXPECT_EQ(host->refreshes, Texts{""});
  ExpectNoBox();
}

}  // namespace
}  // namespace designer
