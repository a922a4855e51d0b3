/*
 * Exercises the associations tab of the diagram type wizard: its list of element types with query
 * and identifier cells, and the toolbar that imports, creates, edits, deletes and checks them.
 * SetUp installs a scripted dataset manager and two contrasting types: Valves, complete and also
 * used by Other, and Pipes, which has a query but no identifier. Each test opens the wizard with
 * one action that plays the whole scenario and ends with Cancel. Answers for message boxes and
 * nested dialogs are queued before the press that brings them up. Imports, edits, creations and
 * deletions reach the model at once, while check marks change no association before OK.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXCreateElementType.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "foundation/Utilitaires.h"
#include "frmDiagramTypeWizardFixture.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace frmDiagramTypeWizardAssociationsTestFile {

// A dataset manager whose imports answer as scripted; a successful one has made "Hydrant" and
// "Gauge" first, when missing.
class WizardImportingManager : public EditorDatasetManager {
 public:
  WizardImportingManager() : EditorDatasetManager("Feeders") {}
  // Logs the call, for example as "layers Net1 False", and notes the owner before looking at the
  // answer, so a refused import is recorded as well. A second successful import finds both types
  // and creates nothing.
  bool ImportFeatureLayers(const std::string& name, bool refresh, ui::Form* owner) override {
    imports.push_back("layers " + name + (refresh ? " True" : " False"));
    this->owner = owner;
    if (answer) {
      // Gauge is made last, and it is the row the first test expects to be selected after an
      // import.
      for (const char* made : {"Hydrant", "Gauge"}) {
        com::ComPtr<IVxElementType> elementType;
        EXPECT_TRUE(SUCCEEDED(Start::Program().g_oProject->GetElementType(
            made, elementType.ReleaseAndGetAddressOf())));
        // The lookup also succeeds for an unknown name and then leaves the pointer null, so the
        // pointer, not the result code, tells whether the type exists.
        if (elementType) continue;
        EXPECT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->CreateElementType(
                      made, kVxNode, nullptr, VARIANT_FALSE, elementType.ReleaseAndGetAddressOf()),
                  S_OK);
      }
    }
    return answer;
  }

  // The result that the next imports return; with false no type is created.
  bool answer = true;
  std::vector<std::string> imports;
  // Only compared with the wizard's address, never owned here.
  ui::Form* owner = nullptr;
};

class frmDiagramTypeWizardAssociationsTest : public frmDiagramTypeWizardTest {
 protected:
  void SetUp() override {
    frmDiagramTypeWizardTest::SetUp();
    // The program holds the manager under its own global; this second, typed reference lets the
    // tests read the log. It has to be in place before a wizard opens and imports.
    manager_ = std::make_shared<WizardImportingManager>();
    Start::Program().g_oSchematicObjectMgr = manager_;
    // "Valves" is also used by "Other".
    valves_ = QueriedElementType("Valves", kVxNode);
    pipes_ = ElementType("Pipes", kVxLink);
    // No identifier is set, and this gap is what keeps Pipes editable.
    EXPECT_EQ(pipes_->SetQuery("SELECT * FROM Pipes"), S_OK);
    // This use by a second diagram type is what makes the editors warn before they change Valves.
    Associate(DiagramType("Other").Get(), valves_.Get());
  }

  static void ShowAssociationsTab(frmDiagramTypeWizard& wizard) {
    // Switches only when another tab is shown, so several presses in one scenario cause no further
    // tab changes.
    if (wizard.Tabs.Tab() != frmDiagramTypeWizard::kAssociationsTab)
      wizard.Tabs.SetTab(frmDiagramTypeWizard::kAssociationsTab);
  }
  static void Press(frmDiagramTypeWizard& wizard, const char* key) {
    ShowAssociationsTab(wizard);
    // A click that is not taken fails here with its key, instead of surfacing later as an odd
    // state of the list.
    EXPECT_TRUE(wizard.tbrAssociate.UserClickButton(wizard.tbrAssociate.Buttons().Item(key)))
        << key;
  }
  static bool Enabled(frmDiagramTypeWizard& wizard, const char* key) {
    return wizard.tbrAssociate.Buttons().Item(key).Enabled();
  }
  // The user clicks the row over the column of that key.
  static void ClickCell(frmDiagramTypeWizard& wizard, const std::string& name,
                        const char* columnKey, bool twice = false) {
    ShowAssociationsTab(wizard);
    ui::ListItem& row = Row(wizard, name);
    ui::ListView& list = wizard.lvwElementTypes;
    list.SetSelectedItem(&row);
    const ui::ColumnHeader& column = list.Columns().Item(columnKey);
    const float left = Utilitaires::GetListViewColumnLeft(list, column, 1);
    // Aims at the middle of the column: one that starts at 2000 and is 1000 wide gives 2500.
    const auto x = static_cast<int32_t>(left) + column.Width() / 2;
    // The click and double-click calls carry only the row, so the mouse-up has to come first to
    // supply the position from which the column is found.
    EXPECT_TRUE(list.UserMouseUp(1, 0, x, row.Top() + row.Height() / 2));
    EXPECT_TRUE(twice ? list.UserDblClickItem(row) : list.UserClickItem(row));
  }
  // Names each bold cell as row and column key, such as "Pipes.KeyID". Bold marks the cell picked
  // for editing, so the tests expect one entry, or none when the row is not editable.
  static std::vector<std::string> BoldCells(const frmDiagramTypeWizard& wizard) {
    std::vector<std::string> bold;
    for (const auto& row : wizard.lvwElementTypes.Items()) {
      for (const auto& cell : row->ListSubItems()) {
        if (cell->Bold()) bold.push_back(row->Text() + "." + cell->Key());
      }
    }
    return bold;
  }
  static std::string CellOf(const ui::ListItem& row, const char* key) {
    return row.ListSubItems().Item(key).Text();
  }
  // The next query editor writes `query`, or is cancelled when empty.
  static void AnswerQueryEditor(const std::string& query, std::string* instruction = nullptr) {
    ui::Script().QueueAction("frmVXQuery", [query, instruction](ui::Form& shown) {
      // A cast to a reference throws if another form is shown, so a wrong window cannot pass
      // unnoticed.
      auto& editor = dynamic_cast<frmVXQuery&>(shown);
      // Written only when the editor appears, so the string must still exist by then.
      if (instruction) *instruction = editor.header.lblInstructions.Caption();
      EXPECT_FALSE(editor.RefreshInformation());
      if (query.empty()) return ui::act::Click("m_btnCancel")(shown);
      // Sets the query on the type itself instead of typing it, so the tests cover what the wizard
      // does after OK and not the editor's own fields.
      EXPECT_EQ(editor.ObjectType()->SetQuery(query), S_OK);
      ui::act::Click("m_btnOK")(shown);
    });
  }

  std::shared_ptr<WizardImportingManager> manager_;
  com::ComPtr<IVxElementType> valves_;
  com::ComPtr<IVxElementType> pipes_;
};

TEST_F(frmDiagramTypeWizardAssociationsTest, the_editing_buttons_follow_the_selected_row) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kStandardBuilder);
  Associate(net.Get(), valves_.Get());
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            struct Case {
              const char* row;
              bool editable;
            };
            // Valves existed with both, Pipes lacks its identifier.
            for (const Case& c : {Case{"Valves", false}, Case{"Pipes", true}}) {
              // Clicking the name column selects the row, and the three buttons then depend on
              // that row alone.
              ClickCell(wizard, c.row, "KeyName");
              for (const char* key : {"DeleteElementType", "QueryEditor", "IDEditor"})
                EXPECT_EQ(Enabled(wizard, key), c.editable) << c.row << " " << key;
            }
            // Imported under the custom builder: editable, also once it has both.
            Press(wizard, "ImportFeatureLayers");
            EXPECT_EQ(wizard.lvwElementTypes.SelectedItem()->Text(), "Gauge");
            auto gauge = FindElementType("Gauge");
            ASSERT_TRUE(gauge);
            // The query and identifier are filled in on the type and, below, in the cells too,
            // because changing the model directly does not refresh the list.
            EXPECT_EQ(gauge->SetQuery("SELECT * FROM Gauge"), S_OK);
            SetIdentifiers(gauge.Get(), {"ID"});
            Row(wizard, "Gauge").ListSubItems().Item("KeyQuery").SetText("q");
            Row(wizard, "Gauge").ListSubItems().Item("KeyID").SetText("ID");
            ClickCell(wizard, "Gauge", "KeyName");
            EXPECT_TRUE(Enabled(wizard, "DeleteElementType"));
            // With no row selected, SelectAll makes the toolbar update; rows that are merely
            // checked must not enable Delete.
            wizard.lvwElementTypes.SetSelectedItem(nullptr);
            Press(wizard, "SelectAll");
            EXPECT_FALSE(Enabled(wizard, "DeleteElementType"));
            ui::act::Click("btnCancel")(wizard);
          })});
  // The import receives the name Net1, although the wizard was opened for Net, and no refresh is
  // asked for.
  EXPECT_EQ(manager_->imports, std::vector<std::string>{"layers Net1 False"});
  EXPECT_EQ(manager_->owner, &Instance());
}

TEST_F(frmDiagramTypeWizardAssociationsTest,
       a_type_added_under_another_builder_with_both_is_fixed) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder, false);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            Press(wizard, "ImportFeatureLayers");
            auto hydrant = FindElementType("Hydrant");
            ASSERT_TRUE(hydrant);
            // Hydrant is completed in the model only. The second import creates nothing, as both
            // names exist, but the refilled rows show the new values.
            EXPECT_EQ(hydrant->SetQuery("SELECT * FROM Hydrant"), S_OK);
            SetIdentifiers(hydrant.Get(), {"ID"});
            Press(wizard, "ImportFeatureLayers");  // refills the list
            ClickCell(wizard, "Hydrant", "KeyName");
            // Unlike Gauge under the standard builder in the test above, a type added in this same
            // session becomes fixed once it has both.
            EXPECT_FALSE(Enabled(wizard, "DeleteElementType"));
            ui::act::Click("btnCancel")(wizard);
          })});
  ASSERT_EQ(manager_->imports.size(), 2u);
  EXPECT_EQ(manager_->imports[0], "layers Net1 False");
}

TEST_F(frmDiagramTypeWizardAssociationsTest,
       clicks_pick_the_cell_under_the_mouse_of_editable_rows) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kStandardBuilder);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ClickCell(wizard, "Pipes", "KeyID");
            EXPECT_EQ(BoldCells(wizard), std::vector<std::string>{"Pipes.KeyID"});
            // The name column has no editor of its own, so a click there picks the query cell.
            ClickCell(wizard, "Pipes", "KeyName");
            EXPECT_EQ(BoldCells(wizard), std::vector<std::string>{"Pipes.KeyQuery"});
            // Valves is complete, so no cell is picked, and the bold left on Pipes has to go as
            // well.
            ClickCell(wizard, "Valves", "KeyID");
            EXPECT_TRUE(BoldCells(wizard).empty());
            // Not editable: a double click opens nothing.
            ClickCell(wizard, "Valves", "KeyID", true);
            // Valves is shared with Other, so an attempt to edit it would have raised the warning
            // box.
            EXPECT_TRUE(Boxes().empty());
            // Editable: a double click on the identifier cell opens the identifier editor.
            bool opened = false;
            // The editor is modal, so its answer is queued before the double click; the flag
            // proves that it really came up.
            ui::Script().QueueAction("frmVXIDEditor", [&](ui::Form& shown) {
              opened = true;
              ui::act::Click("m_btnCancel")(shown);
            });
            ClickCell(wizard, "Pipes", "KeyID", true);
            EXPECT_TRUE(opened);
            // Enter acts as the double click.
            opened = false;
            ui::Script().QueueAction("frmVXIDEditor", [&](ui::Form& shown) {
              opened = true;
              ui::act::Click("m_btnCancel")(shown);
            });
            // Enter carries no mouse position. The identifier editor opens because KeyID is still
            // the picked cell.
            EXPECT_TRUE(wizard.lvwElementTypes.UserPressKey(13));
            EXPECT_TRUE(opened);
            ui::act::Click("btnCancel")(wizard);
          })});
}

TEST_F(frmDiagramTypeWizardAssociationsTest,
       the_editors_warn_for_shared_types_and_write_the_cells) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kStandardBuilder);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            // Valves lacks nothing, so make it editable through its cell.
            Row(wizard, "Valves").ListSubItems().Item("KeyID").SetText("");
            ClickCell(wizard, "Valves", "KeyName");
            ASSERT_TRUE(Enabled(wizard, "QueryEditor"));

            // No editor action is queued along with this Cancel: the warning has to stop the edit
            // before any editor opens.
            ui::Script().QueueMessageBoxAnswer(ui::vbCancel);
            Press(wizard, "QueryEditor");
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].title, "Are you sure?");
            EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
            EXPECT_EQ(Boxes()[0].buttons, ui::vbOKCancel);
            // The second button is Cancel, so pressing Enter by habit leaves the shared type
            // alone.
            EXPECT_EQ(Boxes()[0].defaultButton, 2);
            const std::string& prompt = Boxes()[0].prompt;
            for (const char* part : {"'Valves'", "'Import From Feature Layers'",
                                     "'Import From Feature Classes/Tables'",
                                     "'Create Element Type' button", "click OK."})
              EXPECT_NE(prompt.find(part), std::string::npos) << part;
            EXPECT_EQ(NameOf(valves_.Get()), "Valves");
            // An empty script shows that the queued answer was used by the warning.
            EXPECT_TRUE(ui::Script().Empty());

            ui::Script().QueueMessageBoxAnswer(ui::vbOK);
            std::string instruction;
            AnswerQueryEditor("SELECT 1", &instruction);
            Press(wizard, "QueryEditor");
            // The boxes are not cleared within this test, so the count runs on: the refused query
            // edit, the accepted one and the identifier edit make three, and Pipes adds none.
            EXPECT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(instruction, "Edit or verify custom builder query for:");
            EXPECT_EQ(CellOf(Row(wizard, "Valves"), "KeyQuery"), "SELECT 1");
            EXPECT_EQ(BoldCells(wizard), std::vector<std::string>{"Valves.KeyQuery"});

            // The identifier editor, cancelled: the cell stays.
            ui::Script().QueueMessageBoxAnswer(ui::vbOK);
            ui::Script().QueueAction("frmVXIDEditor", ui::act::Click("m_btnCancel"));
            Press(wizard, "IDEditor");
            EXPECT_EQ(CellOf(Row(wizard, "Valves"), "KeyID"), "");

            // Pipes is used by no other diagram type: no warning.
            ClickCell(wizard, "Pipes", "KeyName");
            // The three actions run in this order for the one editor opened by the press below:
            // type, add, accept.
            ui::Script().QueueAction("frmVXIDEditor", ui::act::Type("m_textField", "OBJECTID"));
            ui::Script().QueueAction("frmVXIDEditor", ui::act::Click("m_btnAdd"));
            ui::Script().QueueAction("frmVXIDEditor", ui::act::Click("m_btnOK"));
            Press(wizard, "IDEditor");
            EXPECT_EQ(Boxes().size(), 3u);
            EXPECT_EQ(CellOf(Row(wizard, "Pipes"), "KeyID"), "OBJECTID");
            // Pipes existed and now has both: no longer editable.
            EXPECT_TRUE(BoldCells(wizard).empty());
            EXPECT_FALSE(Enabled(wizard, "IDEditor"));
            // Nothing is left over, so each window an answer was queued for did appear.
            EXPECT_TRUE(ui::Script().Empty());
            ui::act::Click("btnCancel")(wizard);
          })});
  // Cancel does not undo the editors.
  com::Bstr query;
  ASSERT_EQ(valves_->Query(&query), S_OK);
  EXPECT_EQ(query.str(), "SELECT 1");
}

TEST_F(frmDiagramTypeWizardAssociationsTest, delete_asks_and_a_cancel_does_not_bring_it_back) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kStandardBuilder);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ClickCell(wizard, "Pipes", "KeyName");
            ui::Script().QueueMessageBoxAnswer(ui::vbNo);
            Press(wizard, "DeleteElementType");
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].prompt, "Delete 'Pipes'?");
            EXPECT_EQ(Boxes()[0].title, "Are you sure?");
            EXPECT_EQ(Boxes()[0].icon, ui::vbQuestion);
            EXPECT_EQ(Boxes()[0].buttons, ui::vbYesNo);
            // The second button is No, which makes keeping the type the default.
            EXPECT_EQ(Boxes()[0].defaultButton, 2);
            // After No, both the type in the project and its row must still be there; after Yes,
            // both must be gone.
            EXPECT_TRUE(FindElementType("Pipes"));
            ASSERT_TRUE(wizard.lvwElementTypes.FindItem("Pipes"));

            ui::Script().QueueMessageBoxAnswer(ui::vbYes);
            Press(wizard, "DeleteElementType");
            EXPECT_FALSE(wizard.lvwElementTypes.FindItem("Pipes"));
            EXPECT_FALSE(FindElementType("Pipes"));
            EXPECT_EQ(wizard.ActiveControl(), &wizard.lvwElementTypes);
            ui::act::Click("btnCancel")(wizard);
          })});
  // Asked again once the wizard has been cancelled, since the deletion went straight to the
  // project. Valves shows that only the selected type was removed.
  EXPECT_FALSE(FindElementType("Pipes"));
  EXPECT_TRUE(FindElementType("Valves"));
}

TEST_F(frmDiagramTypeWizardAssociationsTest, check_marks_change_no_association_before_ok) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder, false);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            Press(wizard, "SelectAll");
            EXPECT_EQ(Checked(wizard), (std::vector<std::string>{"Valves", "Pipes"}));
            // The question goes to the diagram type the wizard is working on, which must stay
            // unchanged although its row is checked.
            EXPECT_FALSE(IsAssociated(wizard.DiagramType().Get(), pipes_.Get()));
            // The tab's picture follows the check marks: kGo while rows are checked, kStop once
            // none is.
            EXPECT_EQ(wizard.Tabs.TabPicture(frmDiagramTypeWizard::kAssociationsTab), kGo);
            Press(wizard, "ClearAll");
            EXPECT_TRUE(Checked(wizard).empty());
            EXPECT_EQ(wizard.Tabs.TabPicture(frmDiagramTypeWizard::kAssociationsTab), kStop);
            EXPECT_EQ(wizard.ActiveControl(), &wizard.lvwElementTypes);
            ui::act::Click("btnCancel")(wizard);
          })});
}

TEST_F(frmDiagramTypeWizardAssociationsTest, create_associates_the_new_type_and_selects_it) {
  auto net = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder, false);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ui::Script().QueueAction("frmVXCreateElementType", ui::act::Click("m_btnCancel"));
            Press(wizard, "CreateElementType");
            // The cancelled dialog adds no row: only Valves and Pipes are listed.
            EXPECT_EQ(wizard.lvwElementTypes.Items().Count(), 2);

            ui::Script().QueueAction("frmVXCreateElementType", [&](ui::Form& shown) {
              auto& dialog = dynamic_cast<frmVXCreateElementType&>(shown);
              // The new type has to be created in the container the wizard works in.
              EXPECT_EQ(dialog.Container(), wizard.Container());
              ui::act::Type("m_textName", "Meters")(shown);
              ui::act::Click("m_btnOK")(shown);
            });
            Press(wizard, "CreateElementType");
            auto meters = FindElementType("Meters");
            ASSERT_TRUE(meters);
            // Unlike a check mark, creating a type associates it at once, before OK.
            EXPECT_TRUE(IsAssociated(wizard.DiagramType().Get(), meters.Get()));
            EXPECT_EQ(wizard.lvwElementTypes.SelectedItem()->Text(), "Meters");
            // Meters was selected by the wizard and not by a click, and has neither query nor
            // identifier, so it is editable and the query cell is the one picked.
            EXPECT_EQ(BoldCells(wizard), std::vector<std::string>{"Meters.KeyQuery"});
            ui::act::Click("btnCancel")(wizard);
          })});
}

}  // namespace frmDiagramTypeWizardAssociationsTestFile
}  // namespace designer::testing
