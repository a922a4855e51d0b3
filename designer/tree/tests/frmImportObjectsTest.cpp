// The import dialog over the geodatabase of every proposal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/Object.h"
#include "foundation/RegObject.h"
#include "foundation/WindowPlacement.h"
#include "gdb/Classes.h"
#include "gdb/DatasetContents.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/Codes.h"
#include "grid/ModelTree.h"
#include "tree/frmImportObjects.h"
#include "tree/frmVXTree.h"
#include "tree/testing/DatasetTest.h"
#include "tree/testing/GeodatabaseImportTest.h"
#include "ui/ListItem.h"
#include "ui/Node.h"
#include "ui/ScriptedActions.h"
#include "ui/TreeView.h"

namespace designer::testing {
namespace frmImportObjectsTestFile {

// Tests hand the dialog picked catalog objects, drive it with simulated clicks, then read its
// list, the message boxes or the project behind it.
class frmImportObjectsTest : public GeodatabaseImportTest {
 protected:
  // The dialog was given the editor, the diagram type and the dataset of the base fixture, so it
  // is destroyed before the base takes those down.
  void TearDown() override {
    dialog_.reset();
    GeodatabaseImportTest::TearDown();
  }

  // A dialog given every property, loaded over the picked objects.
  void LoadDialog(std::vector<com::ComPtr<ICatalogObject>> objects) {
    // All four properties are set before Show, because the load reads them; a load without the
    // dataset ends in an error box and a cancelled dialog. A second call in one test destroys the
    // earlier dialog.
    dialog_ = std::make_unique<frmImportObjects>();
    dialog_->SetContainer(&Editor());
    dialog_->SetDiagramType(network_.Get());
    dialog_->SetEnumGxObject(PickedList(std::move(objects)).Get());
    dialog_->SetSchematicDataset(manager_->SchematicDataset().Get());
    dialog_->Show();
  }
  // "key text icon kind status tag checked ghosted" per row, in list order.
  std::vector<std::string> Rows() {
    // Meant for comparing whole rows, not for splitting: a status such as "New item" holds blanks
    // itself. The alias name, the column before the kind, is left out.
    std::vector<std::string> rows;
    for (const auto& row : dialog_->lvwObjects.Items())
      rows.push_back(row->Key() + " " + row->Text() + " " + row->SmallIcon() + " " +
                     row->SubItems(2) + " " + row->SubItems(3) + " " + row->Tag() +
                     (row->Checked() ? " checked" : "") + (row->Ghosted() ? " ghosted" : ""));
    return rows;
  }
  // Null means the project has no type of that name. The call's result code is dropped, so the
  // pointer is the only sign.
  com::ComPtr<IVxElementType> ElementType(const char* name) {
    com::ComPtr<IVxElementType> found;
    Start::Program().g_oProject->GetElementType(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // The type is a node whatever its name. Pipes3 made here is one too, yet the imported link
  // Pipes2 replaces it, so the kind plays no part in the replacement.
  com::ComPtr<IVxElementType> Associated(const char* name) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(edit_->CreateElementType(name, kVxNode, nullptr, VARIANT_FALSE,
                                       made.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(network_->Associate(made.Get()), S_OK);
    return made;
  }
  bool IsAssociated(IVxElementType* elementType) {
    VARIANT_BOOL associated = VARIANT_FALSE;
    network_->IsAssociated(elementType, &associated);
    return associated != VARIANT_FALSE;
  }
  // The records add up over a whole test, across several dialogs. A second box is therefore
  // Boxes()[1], and an empty list means that no step before showed one.
  static const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  std::unique_ptr<frmImportObjects> dialog_;
};

TEST_F(frmImportObjectsTest, every_feature_class_and_table_gets_one_row_with_a_proposal) {
  // An element type named Valves is there before the load, which is why row K3 comes ghosted and
  // unchecked with the status "Element type exists".
  Associated("Valves");
  auto pipes = Picked("Pipes2");
  // Pipes2 is picked twice but gets one row and one key: Owners is K5 and the next row is K6. The
  // rows K6 to K9 bear names that were not picked themselves; they come out of Water and Net,
  // which get no rows of their own.
  LoadDialog({Picked("Labels"), pipes, Picked("Valves"), Picked("Parcels"), Picked("Owners"), pipes,
              Picked("Water"), Picked("Net")});
  // Keys count the rows from 1 in the order of the picks. A line class is proposed as Link with
  // tag 2004; points, polygons, annotation and tables are proposed as Node with tag 2006.
  const std::vector<std::string> expected{
      "K1 Labels FeatureClassAnnotation Node New item 2006 checked",
      "K2 Pipes2 FeatureClassLine Link New item 2004 checked",
      "K3 Valves FeatureClassPoint Node Element type exists 2006 ghosted",
      "K4 Parcels FeatureClassPolygon Node New item 2006 checked",
      "K5 Owners Table Node New item 2006 checked",
      "K6 Mains FeatureClassLine Link New item 2004 checked",
      "K7 Hydrants FeatureClassPoint Node New item 2006 checked",
      "K8 Services FeatureClassLine Link New item 2004 checked",
      "K9 Meters FeatureClassPoint Node New item 2006 checked"};
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(dialog_->Caption(), "Import From Feature Classes/Tables - Create Element Types");
  std::vector<std::string> columns;
  for (const auto& column : dialog_->lvwObjects.Columns())
    columns.push_back(column->Key() + "=" + column->Text());
  EXPECT_EQ(columns, (std::vector<std::string>{"Name=Name", "Alias Name=Alias Name",
                                               "Import As Element Type=Import As Element Type",
                                               "Status=Status"}));
  EXPECT_TRUE(dialog_->btnImport.Enabled());
  EXPECT_TRUE(dialog_->icbVxElementType.Visible());
  EXPECT_EQ(dialog_->lvwObjects.SelectedItem(), &dialog_->lvwObjects.Items().Item(1));
  // The type list stands on the selected row, no higher than it.
  EXPECT_EQ(dialog_->icbVxElementType.Height(), dialog_->lvwObjects.Items().Item(1).Height());

  // A sort changes the order shown, not the keys.
  dialog_->lvwObjects.UserClickColumn(dialog_->lvwObjects.Columns().Item(1));
  EXPECT_EQ(dialog_->lvwObjects.Items().Item(1).Text(), "Hydrants");
  EXPECT_EQ(dialog_->lvwObjects.Items().Item(1).Key(), "K7");
}

TEST_F(frmImportObjectsTest, nothing_to_list_or_a_missing_property_still_opens_the_dialog) {
  // With no rows the dialog still loads, shows one box and turns off what needs a row: Import,
  // SelectAll and the type list.
  LoadDialog({});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The selection contains no features or tables to import.");
  EXPECT_EQ(Boxes()[0].title, "Unable to import");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_FALSE(dialog_->btnImport.Enabled());
  EXPECT_FALSE(dialog_->icbVxElementType.Visible());
  EXPECT_FALSE(dialog_->tbrAssociate.Buttons().Item("SelectAll").Enabled());
  dialog_->Unload();

  frmImportObjects unset;
  unset.SetContainer(&Editor());
  unset.SetDiagramType(network_.Get());
  unset.SetEnumGxObject(PickedList({Picked("Pipes2")}).Get());
  unset.Load();
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].prompt,
            "Uninitialized property for the Import Objects dialog! Please set the "
            "SchematicDataset property before showing this dialog.");
  EXPECT_EQ(Boxes()[1].title, "Unable to import");
  EXPECT_TRUE(unset.IsLoaded());
  // Canceled is true without a click, so a caller that asks it after the failed load does not take
  // this for an import.
  EXPECT_TRUE(unset.Canceled());
  EXPECT_EQ(unset.Caption(), "Import From Feature Classes/Tables - Create Element Types");
}

TEST_F(frmImportObjectsTest, a_stored_position_of_four_numbers_places_the_dialog) {
  // The first text holds four numbers, and the first two become left and top. Three numbers, or
  // letters, count as no position. The fallback is half the free width, (15360 - 9000) / 2 = 3180,
  // and a third of the free height, (11520 - 6000) / 3 = 1840.
  struct Case {
    const char* stored;
    int32_t left, top;
  };
  // Inner size 9000 x 6000 on a screen of 15360 x 11520.
  const Case cases[] = {
      {"1200,900,9500,7000", 1200, 900}, {"1,2,3", 3180, 1840}, {"a,b,c,d", 3180, 1840}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // SetValueName picks the value that SetValue then writes, so the order matters. The name is
    // set again before the read below, because the whole program shares this registry object.
    Start::Program().g_oRegistry->SetValueName(frmImportObjects::kPositionValue);
    Start::Program().g_oRegistry->SetValue(com::Variant(c.stored));
    frmImportObjects dialog;
    dialog.SetContainer(&Editor());
    dialog.SetDiagramType(network_.Get());
    dialog.SetEnumGxObject(PickedList({Picked("Pipes2")}).Get());
    dialog.SetSchematicDataset(manager_->SchematicDataset().Get());
    dialog.Load();
    EXPECT_EQ(dialog.Left(), c.left);
    EXPECT_EQ(dialog.Top(), c.top);
    EXPECT_EQ(dialog.lvwObjects.Items().Count(), 1);
    EXPECT_EQ(dialog.lvwObjects.Columns().Count(), 4);
    // The close stores where the dialog was.
    const std::string placement = WindowPlacement::PlacementText(dialog);
    // The placement text is taken before the unload, which writes it to the registry. For "1,2,3"
    // and "a,b,c,d" this also replaces the unusable text.
    dialog.Unload();
    Start::Program().g_oRegistry->SetValueName(frmImportObjects::kPositionValue);
    EXPECT_EQ(com::ToText(Start::Program().g_oRegistry->Value()), placement);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmImportObjectsTest, the_layout_places_list_and_buttons_for_the_inner_size) {
  LoadDialog({Picked("Pipes2")});
  EXPECT_EQ(dialog_->ScaleWidth(), 9000);
  EXPECT_EQ(dialog_->ScaleHeight(), 6000);
  // Laid out in the height above the status bar.
  const int32_t bar = dialog_->StatusBar1.Height();
  const ui::ListView& list = dialog_->lvwObjects;
  // The width leaves 120 on both sides: 9000 - 2 * 120 = 8760. The list ends at 2175 + 3090 - bar
  // = 5265 - bar, which is 120 above the buttons, so the gap holds for any height of the status
  // bar.
  EXPECT_EQ((std::vector<int32_t>{list.Left(), list.Top(), list.Width(), list.Height()}),
            (std::vector<int32_t>{120, 2175, 8760, 3090 - bar}));
  EXPECT_EQ(dialog_->btnImport.Top(), 5385 - bar);
  EXPECT_EQ(dialog_->btnCancel.Top(), 5385 - bar);
  EXPECT_EQ(dialog_->btnImport.Left(), 6330);
  EXPECT_EQ(dialog_->btnCancel.Left(), 7665);
  EXPECT_EQ(dialog_->tbrAssociate.Top(), 5385 - bar);
}

TEST_F(frmImportObjectsTest, toolbar_combo_and_list_events) {
  LoadDialog({Picked("Pipes2"), Picked("Valves"), Picked("Owners")});
  ui::Toolbar& toolbar = dialog_->tbrAssociate;
  toolbar.UserClickButton(toolbar.Buttons().Item("ClearAll"));
  EXPECT_FALSE(dialog_->btnImport.Enabled());
  toolbar.UserClickButton(toolbar.Buttons().Item("SelectAll"));
  EXPECT_TRUE(dialog_->btnImport.Enabled());
  for (const auto& row : dialog_->lvwObjects.Items()) EXPECT_TRUE(row->Checked());

  // A scroll hides the combo; a click on a row shows it over that row's kind cell.
  ui::ImageCombo& combo = dialog_->icbVxElementType;
  ASSERT_TRUE(combo.Visible());
  dialog_->lvwObjects.UserScroll(1);
  EXPECT_FALSE(combo.Visible());
  dialog_->lvwObjects.UserScroll(0);
  ui::ListItem& owners = dialog_->lvwObjects.Items().Item(3);
  dialog_->lvwObjects.UserClickItem(owners);
  EXPECT_TRUE(combo.Visible());
  // A row's Top counts from the list and the combo's from the form, so the list's own Top is
  // added.
  EXPECT_EQ(combo.Top(), dialog_->lvwObjects.Top() + owners.Top() + 22);
  EXPECT_EQ(combo.SelectedItem()->Key(), "Node");

  // Choosing Drawing gives the row its kind.
  combo.UserSelect(combo.ComboItems().Item("Drawing"));
  EXPECT_EQ(owners.SubItems(2), "Drawing");
  // The tag has to change together with the visible kind, here from the 2006 proposed for a table
  // to 2008.
  EXPECT_EQ(owners.Tag(), "2008");

  // Rows taller than what the list shows of them hide the combo.
  for (const auto& [height, visible] : {std::pair{600, false}, std::pair{615, true}}) {
    SCOPED_TRACE(height);
    // The same row is clicked at both heights, so the list's height alone decides. The limit lies
    // above 600 and not above 615.
    dialog_->lvwObjects.Move(120, 2175, 8760, height);
    dialog_->lvwObjects.UserClickItem(dialog_->lvwObjects.Items().Item(1));
    EXPECT_EQ(combo.Visible(), visible);
  }
}

TEST_F(frmImportObjectsTest, import_hands_each_checked_row_to_the_importer) {
  Associated("Pipes3");
  LoadDialog({Picked("Pipes2"), Picked("Valves"), Picked("Owners")});
  // The row is clicked first because the combo writes its choice to the selected row. Owners would
  // otherwise keep the proposed Node.
  dialog_->lvwObjects.UserClickItem(dialog_->lvwObjects.Items().Item(3));
  dialog_->icbVxElementType.UserSelect(dialog_->icbVxElementType.ComboItems().Item("Drawing"));
  dialog_->lvwObjects.Items().Item(2).SetChecked(false);
  ASSERT_TRUE(dialog_->btnImport.UserClick());
  EXPECT_FALSE(dialog_->Canceled());
  EXPECT_FALSE(dialog_->IsLoaded());
  EXPECT_TRUE(Boxes().empty());
  LONG kind = 0;
  ASSERT_TRUE(ElementType("Pipes2"));
  ElementType("Pipes2")->Kind(&kind);
  EXPECT_EQ(kind, kVxLink);
  EXPECT_TRUE(IsAssociated(ElementType("Pipes2").Get()));
  ASSERT_TRUE(ElementType("Owners"));
  ElementType("Owners")->Kind(&kind);
  EXPECT_EQ(kind, kVxDrawing);
  EXPECT_FALSE(ElementType("Valves"));
  // Pipes2 takes the place of Pipes3 in the diagram type.
  EXPECT_FALSE(IsAssociated(ElementType("Pipes3").Get()));
}

TEST_F(frmImportObjectsTest, only_the_stripped_name_and_one_to_ten_are_replaced) {
  // Pipes2 without its digit is Pipes, and the names tried are Pipes and Pipes1 to Pipes10. Pipes3
  // in the import test loses its place that way; Pipes11 lies past the range and keeps it.
  auto pipes11 = Associated("Pipes11");
  LoadDialog({Picked("Pipes2")});
  ASSERT_TRUE(dialog_->btnImport.UserClick());
  EXPECT_TRUE(IsAssociated(pipes11.Get()));
}

TEST_F(frmImportObjectsTest, a_failing_row_keeps_its_association_and_what_came_before) {
  auto valves = Associated("Valves");
  auto owners = Associated("Owners");
  LoadDialog({Picked("Pipes2"), Picked("Valves"), Picked("Owners")});
  // Valves exists already, so its row starts unchecked and must be checked by hand to reach the
  // importer. Owners stays unchecked.
  dialog_->lvwObjects.Items().Item(2).SetChecked(true);
  // The third argument picks the call that fails: Pipes2 goes through as the first, Valves fails
  // as the second.
  com::testing::FailCall("IObjectImporter.Import", E_FAIL, 2, 1, "The class is locked.");
  ASSERT_TRUE(dialog_->btnImport.UserClick());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The class is locked.");
  EXPECT_EQ(Boxes()[0].title, "Unable to import");
  EXPECT_TRUE(dialog_->IsLoaded());
  EXPECT_TRUE(ElementType("Pipes2"));
  EXPECT_TRUE(IsAssociated(valves.Get()));
  EXPECT_TRUE(IsAssociated(owners.Get()));
  // Pipes2 is in the project: the caller must complete it, whatever closes the dialog.
  EXPECT_FALSE(dialog_->Canceled());
  ASSERT_TRUE(dialog_->btnCancel.UserClick());
  EXPECT_FALSE(dialog_->Canceled());

  // Nothing imported: Cancel cancels.
  frmImportObjects idle;
  idle.SetContainer(&Editor());
  idle.SetDiagramType(network_.Get());
  idle.SetEnumGxObject(PickedList({Picked("Parcels")}).Get());
  idle.SetSchematicDataset(manager_->SchematicDataset().Get());
  idle.Show();
  ASSERT_TRUE(idle.btnCancel.UserClick());
  EXPECT_TRUE(idle.Canceled());
}

TEST_F(frmImportObjectsTest, after_a_partial_import_the_context_command_shows_the_new_type) {
  frmVXTree& editor = Editor();
  editor.Show();
  Start::Program().g_oVXO->SetModified(false);
  editor.EnableSave();
  // All answers are queued ahead, since the one UserMouseUp below runs the popup, the object
  // picker and the import dialog before it returns.
  ui::Script().QueueEditorAnswer(
      {true,
       gdb::JoinCatalogPath(file_, "Pipes2") + "\n" + gdb::JoinCatalogPath(file_, "Parcels"),
       {}});
  // Pipes2 goes in and Parcels fails, which leaves the dialog open; the second click is needed to
  // close it.
  ui::Script().QueueAction("frmImportObjects", [](ui::Form& form) {
    com::testing::FailCall("IObjectImporter.Import", E_FAIL, 2, 1, "The class is locked.");
    ui::act::Click("btnImport")(form);
    ui::act::Click("btnCancel")(form);
  });
  editor.vxTreeView.SetSelectedItem(editor.MdlTree()->GetDiagramTypeNode("Network"));
  ui::Node* node = editor.MdlTree()->GetDiagramTypeNode("Network");
  ASSERT_NE(node, nullptr);
  node->EnsureVisible();
  ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("mnuDiagramTypeImportFeatureClasses")));
  const std::vector<ui::Node*> shown = editor.vxTreeView.DisplayedNodes();
  // The click needs the row on screen: the node's index among the displayed nodes less the index
  // of the top one. Index 5 with top index 2 gives row 3. EnsureVisible has to come before this,
  // as scrolling changes TopIndex.
  const auto at = std::find(shown.begin(), shown.end(), node) - shown.begin();
  const auto row = static_cast<int32_t>(at) - editor.vxTreeView.TopIndex();
  ASSERT_TRUE(editor.vxTreeView.UserMouseUp(ui::vbRightButton, 0, 100,
                                            row * ui::TreeView::kRowHeight + 130));
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_NE(editor.MdlTree()->GetElementTypeNode("Pipes2"), nullptr);
  EXPECT_EQ(editor.MdlTree()->GetElementTypeNode("Parcels"), nullptr);
  EXPECT_TRUE(editor.m_infSave.Enabled());
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmImportObjectsTestFile
}  // namespace designer::testing
