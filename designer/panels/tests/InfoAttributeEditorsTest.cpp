/*
 * Checks what a user gets on entering a row of the attribute panel: the editor, the floating
 * buttons beside it and the entries of a list. The fixture prepares a project with attribute sets
 * and a real data source, and its helpers build attributes on types of their own. The large table
 * test builds one attribute per case, shows it, finds the row by its label and asks the panel for
 * the editor through Enter, which must run before the shown controls are read. The other two tests
 * cover a policy that refuses editing and a colour picked through the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "gdb/Database.h"
#include "panels/testing/InfoAttributeTest.h"
#include "schematic/UserInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"
#include "ui/UserScript.h"
#include "ui/testing/ItemTexts.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

using Texts = std::vector<std::string>;

// Builds on the base fixture's project. Attributes made by one table case stay in the project for
// the later ones, so the helpers must keep their type names distinct.
class InfoAttributeEditorsTest : public testing::InfoAttributeTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the project queried on the next line is already
    // in use there.
    InfoAttributeTest::SetUp();
    auto* edit = project.As<IVxProjectEdit>().Get();
    // Both sets must turn up in the "Attribute Set" list. The function of that case also names
    // Net, and the expected list holds Net twice.
    for (const char* name : {"Geo", "Net"})
      ASSERT_EQ(edit->CreateUserAttributeSet(name, nullptr), S_OK);
    // "Roads": an Access file holding the table Roads (ID, NAME).
    const std::string mdb = dir_.File("roads.mdb");
    // No rows are inserted, since the cases only need the column names ID and NAME.
    gdb::Database::Open(mdb, true)->Execute("CREATE TABLE Roads (ID INTEGER, NAME TEXT)");
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxDataSourceKind1, &roads), S_OK);
    ASSERT_EQ(roads->SetName(com::Bstr("Roads")), S_OK);
    ASSERT_EQ(roads->SetConnectionString(com::Bstr(mdb)), S_OK);
    // Adding the source to the project is what lets the "Data Source" row expect Roads after its
    // blank entry.
    ASSERT_EQ(edit->AddDataSource(roads.Get()), S_OK);
  }

  // An attribute on an element type of its own.
  com::ComPtr<IVxAttribute> Fresh(const std::string& name, LONG kind, LONG typeKind = kVxNode) {
    // The counter is raised before use, so the first type is Type1. A new type per call lets many
    // cases use the same attribute name, such as G or Q.
    return NewAttribute(NewElementType("Type" + std::to_string(++types_), typeKind).Get(), name,
                        kind);
  }
  // The attribute L of a type T that also holds A; T's parent holds Q and a child type of T
  // holds X.
  com::ComPtr<IVxAttribute> Family(LONG kind) {
    // One number serves all three types: if the counter reaches 4, they are P4, T4 and C4.
    const std::string n = std::to_string(++types_);
    auto parent = NewElementType("P" + n);
    // Q is a probe: the parameter lists expect A and X but not Q, so an attribute of the parent
    // type must not be offered.
    NewAttribute(parent.Get(), "Q", kVxConstantAttribute);
    auto type = NewElementType("T" + n, kVxNode, parent.Get());
    NewAttribute(type.Get(), "A", kVxConstantAttribute);
    auto edited = NewAttribute(type.Get(), "L", kind);
    // X is expected in both parameter lists, which shows that attributes of child types are
    // offered as well.
    NewAttribute(NewElementType("C" + n, kVxNode, type.Get()).Get(), "X", kVxConstantAttribute);
    return edited;
  }

  // The panel's editor of the row, asked as the controller does once the floating controls
  // are hidden; the "..." button's tool tip reads "kept" before.
  ui::Control* Enter(int32_t row) {
    // Everything is hidden first, so whatever ShownControls finds afterwards was shown for this
    // row and is not left over from an earlier case.
    ControlManager& cm = *host->CtrlManager();
    cm.HideInformation();
    host->m_infExtensionBtn.SetToolTipText("kept");
    {
      // The guard covers only the two cell moves and is gone before the panel is asked for its
      // editor.
      ControlManager::QuietCells quiet(cm);
      Grid().SetRow(row);
      Grid().SetCol(1);
    }
    return panel->SetEdtControl(row);
  }
  // A null editor becomes the text "none", so a row without an editor can be compared like the
  // others.
  static std::string NameOf(const ui::Control* editor) { return editor ? editor->Name() : "none"; }
  // Anything but a combo box yields an empty list, and so does null. An empty result therefore
  // proves an empty list only together with the check of the editor's name.
  static Texts EntriesOf(const ui::Control* editor) {
    auto* list = dynamic_cast<const ui::ComboBox*>(editor);
    return list ? ui::testing::ItemTexts(*list) : Texts{};
  }
  // The floating controls shown, by name.
  Texts ShownControls() {
    Texts shown;
    // The order here fixes the order of the names in the result: editors come before buttons, and
    // the expected lists must be written the same way.
    for (const ui::Control* control : std::initializer_list<const ui::Control*>{
             &host->m_infCombo, &host->m_infEditableCombo, &host->m_infTxtBox, &host->m_infTxtBoxU,
             &host->m_infExtensionBtn, &host->m_infColorBtn, &host->m_infEditorBtn,
             &host->m_infBrowserBtn}) {
      if (control->Visible()) shown.push_back(control->Name());
    }
    return shown;
  }

  com::ComPtr<IVxDataSource> roads;

 private:
  // Held by the fixture and not local to SetUp, because the tests read the columns of the file
  // inside it later on.
  win::testing::ScopedTempDir dir_;
  int types_ = 0;
};

TEST_F(InfoAttributeEditorsTest, each_kind_and_row_gets_its_editor_buttons_and_entries) {
  // Each builder returns a callable for the table. The inner lambda copies the value, as the
  // parameter it refers to is gone when the case runs.
  auto viewColor = [&](const std::string& value) {
    return [&, value] {
      // The name decides the editor: a constant called ViewColor gets the plain text box with a
      // colour button, while one called Label gets the Unicode box alone.
      auto made = Fresh("ViewColor", kVxConstantAttribute);
      // EXPECT is used in the builders because ASSERT cannot be used in a function that returns a
      // value.
      EXPECT_EQ(Kind<IVxConstantAttribute>(made)->SetValue(value), S_OK);
      return made;
    };
  };
  auto formatted = [&] {
    auto made = Family(kVxFormattedAttribute);
    // One placeholder is needed for the row "Attribute1" to exist.
    EXPECT_EQ(Kind<IVxFormattedAttribute>(made)->SetFormat("%s"), S_OK);
    return made;
  };
  auto function = [&] {
    auto made = Family(kVxFunctionAttribute);
    EXPECT_EQ(Kind<IVxFunctionAttribute>(made)->SetAttributeSetName("Net"), S_OK);
    // One parameter gives the row "Parameter Name1" that the case looks up.
    EXPECT_EQ(Kind<IVxFunctionAttribute>(made)->SetParameters(FieldNames({"A"}).Get()), S_OK);
    return made;
  };
  // The kind of the owning type selects the entries: a link offers only the point list, a node the
  // two single coordinates.
  auto geometry = [&](LONG typeKind) {
    return [&, typeKind] { return Fresh("G", kVxGeometryAttribute, typeKind); };
  };
  auto onDiagramType = [&] {
    return NewAttribute(NewDiagramType("Feeders").Get(), "G", kVxGeometryAttribute);
  };
  // The geometry attribute has no query of its own here; its field list comes from the data source
  // and query set on the owning type.
  auto geometryOnRoads = [&] {
    auto made = Fresh("G", kVxGeometryAttribute);
    com::ComPtr<IVxObjectType> owner;
    EXPECT_EQ(made->Owner(owner.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(owner->SetDataSource(roads.Get()), S_OK);
    EXPECT_EQ(owner->SetQuery("SELECT ID, NAME FROM Roads"), S_OK);
    return made;
  };
  // The field list needs both a query text and a data source. Leaving out either one must give an
  // empty list, not a message box.
  auto query = [&](const std::string& text, bool onRoads) {
    return [&, text, onRoads] {
      auto made = Fresh("Q", kVxQueryAttribute);
      EXPECT_EQ(Kind<IVxQueryAttribute>(made)->SetQuery(text), S_OK);
      if (onRoads) {
        EXPECT_EQ(Kind<IVxQueryAttribute>(made)->SetDataSource(roads.Get()), S_OK);
      }
      return made;
    };
  };
  // The name matters again: Owner gets the "..." button without an editor, InitialListPoints gets
  // neither.
  auto propertySet = [&](const std::string& name) {
    return [&, name] {
      auto made = Fresh(name, kVxPropertySetAttribute);
      EXPECT_EQ(Kind<IVxPropertySetAttribute>(made)->SetFieldName("Feature_OWNER"), S_OK);
      return made;
    };
  };
  auto constant = [&] { return Fresh("Label", kVxConstantAttribute); };

  // Entries are compared in order. The formatted parameter expects A before X, the function
  // parameter X before A with SCH_Object last.
  const struct {
    const char* what;
    // A callable and not a finished attribute, so that each attribute is created only when its
    // case runs.
    std::function<com::ComPtr<IVxAttribute>()> make;
    const char* label;
    const char* editor;
    Texts shown;
    Texts entries;                // of the editor, when it is a list
    const char* toolTip;          // of the shown "...", null when not asked
    // The face is the stored text read as a number, with halves going to the even neighbour: 12.5
    // gives 12 and 13.5 gives 14. Text that is no number gives 0, while an empty value gives 7.
    std::optional<int32_t> face;  // of the colour button
  } cases[] = {
      {"constant", constant, "Value", "m_infTxtBoxU", {"m_infTxtBoxU"}, {}, nullptr, {}},
      {"ViewColor empty",
       viewColor(""),
       "Value",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       {},
       nullptr,
       7},
      {"ViewColor green",
       viewColor("65280"),
       "Value",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       {},
       nullptr,
       65280},
      {"ViewColor 12.5 to even",
       viewColor("12.5"),
       "Value",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       {},
       nullptr,
       12},
      {"ViewColor 13.5 to even",
       viewColor("13.5"),
       "Value",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       {},
       nullptr,
       14},
      {"ViewColor no number",
       viewColor("abc"),
       "Value",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infColorBtn"},
       {},
       nullptr,
       0},
      {"field",
       [&] { return Fresh("Id", kVxFieldAttribute); },
       "Field Name",
       "m_infTxtBox",
       {"m_infTxtBox", "m_infExtensionBtn"},
       {},
       "Identifier Editor",
       {}},
      {"formatted format", formatted, "Format", "m_infTxtBox", {"m_infTxtBox"}, {}, nullptr, {}},
      {"formatted parameter",
       formatted,
       "Attribute1",
       "m_infCombo",
       {"m_infCombo"},
       {"A", "X"},
       nullptr,
       {}},
      {"formatted section", formatted, "Definition", "none", {}, {}, nullptr, {}},
      {"function name", function, "Function Name", "m_infTxtBox", {"m_infTxtBox"}, {}, nullptr, {}},
      {"attribute set",
       function,
       "Attribute Set",
       "m_infEditableCombo",
       {"m_infEditableCombo"},
       {"Geo", "Net", "Net"},
       nullptr,
       {}},
      {"function parameter",
       function,
       "Parameter Name1",
       "m_infEditableCombo",
       {"m_infEditableCombo"},
       {"X", "A", "SCH_Object"},
       nullptr,
       {}},
      {"geometry on a link",
       geometry(kVxLink),
       "Type",
       "m_infCombo",
       {"m_infCombo"},
       {"Points Coordinates"},
       nullptr,
       {}},
      {"geometry on a node",
       geometry(kVxNode),
       "Type",
       "m_infCombo",
       {"m_infCombo"},
       {"X-Coordinate", "Y-Coordinate"},
       nullptr,
       {}},
      {"geometry on a diagram type",
       onDiagramType,
       "Type",
       "m_infCombo",
       {"m_infCombo"},
       {"X-Coordinate", "Y-Coordinate"},
       nullptr,
       {}},
      {"geometry fields of the owner's query",
       geometryOnRoads,
       "Field Name",
       "m_infCombo",
       {"m_infCombo"},
       {"ID", "NAME"},
       nullptr,
       {}},
      {"query fields",
       query("SELECT ID, NAME FROM Roads", true),
       "Field Name",
       "m_infCombo",
       {"m_infCombo"},
       {"ID", "NAME"},
       nullptr,
       {}},
      {"query fields without a query",
       query("", true),
       "Field Name",
       "m_infCombo",
       {"m_infCombo"},
       {},
       nullptr,
       {}},
      {"query fields without a data source",
       query("SELECT ID, NAME FROM Roads", false),
       "Field Name",
       "m_infCombo",
       {"m_infCombo"},
       {},
       nullptr,
       {}},
      {"query text",
       query("", false),
       "Query",
       "m_infTxtBoxU",
       {"m_infTxtBoxU", "m_infExtensionBtn"},
       {},
       "kept",
       {}},
      {"query data source, the controller's",
       query("", true),
       "Data Source",
       "m_infCombo",
       {"m_infCombo", "m_infExtensionBtn"},
       {"", "Roads"},
       nullptr,
       {}},
      {"property set",
       propertySet("Owner"),
       "Field Name",
       "none",
       {"m_infExtensionBtn"},
       {},
       nullptr,
       {}},
      {"point list", propertySet("InitialListPoints"), "Field Name", "none", {}, {}, nullptr, {}},
      {"name, the controller's", constant, "Name", "m_infTxtBox", {"m_infTxtBox"}, {}, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.make());
    const int32_t row = RowOf(c.label);
    // A missing label ends the whole test here, before a negative row reaches the grid.
    ASSERT_GE(row, 0) << c.label;
    const ui::Control* editor = Enter(row);
    EXPECT_EQ(NameOf(editor), c.editor);
    EXPECT_EQ(ShownControls(), c.shown);
    EXPECT_EQ(EntriesOf(editor), c.entries);
    // Where "kept" is expected, as for the query text, the panel must show the button without
    // touching its tool tip.
    if (c.toolTip) {
      EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), c.toolTip);
    }
    if (c.face) {
      EXPECT_EQ(host->m_infColorBtn.BackColor(), *c.face);
      // The colour object of the control manager must hold the same number as the button's face;
      // -1 is none of the expected values.
      LONG color = -1;
      ASSERT_EQ(host->CtrlManager()->VxColor()->Color(&color), S_OK);
      EXPECT_EQ(color, *c.face);
    }
  }
  // Checked once for the whole table, so even the ViewColor "abc" must be displayed without a
  // complaint.
  ExpectNoBox();
}

TEST_F(InfoAttributeEditorsTest, a_row_the_policy_refuses_gets_no_editor_at_all) {
  auto attribute = Fresh("Q", kVxQueryAttribute);
  Show(attribute);
  // Switched off only after Show, so the rows exist and the refusal has to take effect when a row
  // is entered.
  vxo->editable = false;
  for (const char* label : {"Name", "Data Source", "Query", "Field Name"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(Enter(RowOf(label)), nullptr);
    EXPECT_EQ(ShownControls(), Texts{});
  }
}

TEST_F(InfoAttributeEditorsTest, the_value_a_user_picks_with_the_colour_button_is_stored) {
  auto attribute = Fresh("ViewColor", kVxConstantAttribute);
  ASSERT_EQ(Kind<IVxConstantAttribute>(attribute)->SetValue("65280"), S_OK);
  Show(attribute);
  // Clicking Name first makes the click on Value a real change of row.
  ASSERT_TRUE(Grid().UserClickCell(RowOf("Name"), 1));
  ASSERT_TRUE(Grid().UserClickCell(RowOf("Value"), 1));
  ASSERT_TRUE(host->m_infColorBtn.Visible());

  // The answer must be queued before the click that uses it. The script being empty afterwards
  // proves that the button really asked for a colour.
  ui::Script().QueueEditorAnswer({true, "255", {}});
  ASSERT_TRUE(host->m_infColorBtn.UserClick());
  EXPECT_TRUE(ui::Script().Empty());
  com::Bstr value;
  ASSERT_EQ(Kind<IVxConstantAttribute>(attribute)->Value(&value), S_OK);
  // The picked 255 has to replace 65280 in three places: the attribute, the grid cell and the face
  // of the button.
  EXPECT_EQ(value.str(), "255");
  EXPECT_EQ(Cell("Value"), "255");
  EXPECT_EQ(host->m_infColorBtn.BackColor(), 255);
  ExpectNoBox();
}

}  // namespace
}  // namespace designer
