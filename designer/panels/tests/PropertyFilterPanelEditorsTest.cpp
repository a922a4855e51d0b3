/*
 * Exercises the filter panel's interactive side: the editor placed on a row, the window opened by
 * the extension button, and what Add and Delete change in the filter. Answers and form actions are
 * queued in ui::Script() before the click that needs them, because the dialog takes them while
 * that click is being handled. The tests then read back the filter's stored entries, the selected
 * tab, the rows and in places the modified flag. Calls that act on a row are made after that row
 * has become current in the grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyFilterPanelTest.h"
#include "dialogs/frmVXAddModel.h"
#include "panels/frmVXSubElement.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using Names = std::vector<std::string>;

class PropertyFilterPanelEditorsTest : public testing::PropertyFilterPanelTest {
 protected:
  // The user clicks the row's first cell.
  void ClickRow(int32_t row) { ASSERT_TRUE(Grid().UserClickCell(row, 0)); }
  // Names of the models attached to the filter, in list order. Items are numbered from 1, and a
  // filter without models gives an empty vector.
  static Names FilterPatternModels(IVxFilter* filter) {
    com::ComPtr<IVxPatternModelList> models;
    EXPECT_EQ(S_OK, filter->PatternModels(models.ReleaseAndGetAddressOf()));
    LONG count = 0;
    EXPECT_EQ(S_OK, models->Count(&count));
    Names names;
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxPatternModel> model;
      EXPECT_EQ(S_OK, models->Item(i, model.ReleaseAndGetAddressOf()));
      com::Bstr name;
      EXPECT_EQ(S_OK, model->Name(&name));
      names.push_back(name.str());
    }
    return names;
  }
};

// Rows 0 to 2 come from the symbol itself and cannot be deleted. Row 3 exists only through an
// effect and row 4 only through a marker, so Delete is enabled from row 3 on.
TEST_F(PropertyFilterPanelEditorsTest, sub_symbol_rows_get_buttons_and_only_added_ones_delete) {
  Symbol("Own", {"Body", "Handle", "Seal"});
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Own")));
  SetSubEffect(filter.Get(), "Extra", 1000, com::Variant(int32_t{255}));
  AddMarker(filter.Get(), "Added");
  ShowFilter(filter);
  SelectTab("Sub Symbols");
  ASSERT_EQ(RowLabels(), (Names{"Body", "Handle", "Seal", "Extra", "Added"}));
  for (int32_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    // Clears the controls of the previous row; otherwise buttons left visible there would satisfy
    // the checks for this one.
    host->CtrlManager()->HideInformation();
    Grid().SetRow(row);
    // A null result means that no text box or list is placed on the row; the two buttons take its
    // place.
    EXPECT_EQ(shown->SetEdtControl(row), nullptr);
    EXPECT_TRUE(host->m_infEditorBtn.Visible());
    EXPECT_TRUE(host->m_infExtensionBtn.Visible());
    EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), "Edit");
    EXPECT_EQ(host->m_btnDelete.Enabled(), row >= 3);
  }
}

TEST_F(PropertyFilterPanelEditorsTest, a_synthesis_colour_row_shows_its_swatch_and_no_editor) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  SetSubEffect(filter.Get(), "Seal", 1000, com::Variant(int32_t{255}));
  SetSubEffect(filter.Get(), "Seal", 1001, com::Variant(int32_t{2}));
  ShowFilter(filter);
  SelectTab("Synthesis");
  // Row 0 is the header. The two assertions on row 1 rely on it being the colour effect, whose
  // stored 255 must become the swatch's background.
  ASSERT_EQ(Grid().TextMatrix(1, 1), "Line Color");
  Grid().SetRow(1);
  EXPECT_EQ(shown->SetEdtControl(1), nullptr);
  EXPECT_TRUE(host->m_infColorBtn.Visible());
  EXPECT_EQ(host->m_infColorBtn.BackColor(), 255);

  // Without this the swatch of row 1 could still be showing when the line style row is checked.
  host->CtrlManager()->HideInformation();
  Grid().SetRow(2);
  EXPECT_EQ(shown->SetEdtControl(2), nullptr);
  EXPECT_FALSE(host->m_infColorBtn.Visible());
}

TEST_F(PropertyFilterPanelEditorsTest, name_and_value_rows_get_the_unicode_text_box) {
  for (bool bounded : {true, false}) {
    SCOPED_TRACE(bounded);
    ASSERT_EQ(S_OK, edit->NewProject());
    auto property = Diameter(kVxNode, bounded);
    ShowFilter(AddFilter(property.Get(), "Large", "10", "20"));
    const Names rows =
        bounded ? Names{"Name", "Lower Value", "Upper Value"} : Names{"Name", "Value"};
    for (const std::string& label : rows) {
      // Rows are found by label because the value rows, and "Status" after them, sit at different
      // positions for bounded and discrete properties.
      const int32_t row = host->CtrlManager()->GetRow(label);
      Grid().SetRow(row);
      EXPECT_EQ(shown->SetEdtControl(row), &host->m_infTxtBoxU) << label;
    }
    const int32_t status = host->CtrlManager()->GetRow("Status");
    Grid().SetRow(status);
    EXPECT_EQ(shown->SetEdtControl(status), &host->m_infCombo);

    // Row 1 is "Name", below the "Definition" header; it had an editor a moment ago and gets none
    // once editing is off. The flag is put back for the next round.
    vxo->editable = false;
    Grid().SetRow(1);
    EXPECT_EQ(shown->SetEdtControl(1), nullptr);
    vxo->editable = true;
  }
}

TEST_F(PropertyFilterPanelEditorsTest, ext_button_opens_the_font_dialog_on_text_font) {
  auto property = Diameter();
  ShowFilter(AddFilter(property.Get(), "Large", "10", "20"));
  SelectTab("Effects");
  // One answer is enough: "Text Font" opens an editor, while the later click on "Text Size" must
  // open none, so the record count stays at 1.
  ui::Script().QueueEditorAnswer({false, "", {}});
  const int32_t row = host->CtrlManager()->GetRow("Text Font");
  Grid().SetRow(row);
  shown->ClickOnExtBtn(row);
  ASSERT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(ui::Records().editors[0].editor, schematic::kFontDialogEditor);
  shown->ClickOnExtBtn(host->CtrlManager()->GetRow("Text Size"));
  EXPECT_EQ(ui::Records().editors.size(), 1u);
}

TEST_F(PropertyFilterPanelEditorsTest, ext_button_opens_the_sub_symbol_window_on_the_row) {
  Symbol("Typed", {"Body", "Handle"});
  auto property = Diameter();
  // The symbol is set on the element type, not on the filter, so the rows "Body" and "Handle" are
  // those of the type's symbol and row 1 is "Handle".
  ASSERT_EQ(S_OK, pipes->SetEffect(1021, com::Variant("Typed")));
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ShowFilter(filter);
  SelectTab("Sub Symbols");
  ClickRow(1);
  // The action runs while the window is open, inside ClickOnExtBtn, and must close it with a
  // button. The window is given the filter itself, the sub symbol's name and the panel that opened
  // it.
  ui::Script().QueueAction("frmVXSubElement", [&](ui::Form& form) {
    auto& window = dynamic_cast<frmVXSubElement&>(form);
    EXPECT_TRUE(com::IsSameObject(window.Objet().Get(), filter.Get()));
    EXPECT_EQ(window.SymbName(), "Handle");
    EXPECT_EQ(window.ForW(), frmVXSubElement::kForFilter);
    EXPECT_EQ(window.CurInfo(), shown.get());
    ui::act::Click("m_btnOK")(form);
  });
  shown->ClickOnExtBtn(1);
  // An empty script proves that the window did open; if it had not, the expectations inside the
  // action would never have run.
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(SelectedTab(), "Sub Symbols");
  EXPECT_EQ(Grid().Row(), 1);
}

TEST_F(PropertyFilterPanelEditorsTest, add_on_a_link_filter_opens_the_add_model_dialog) {
  for (bool bounded : {true, false}) {
    SCOPED_TRACE(bounded);
    ASSERT_EQ(S_OK, edit->NewProject());
    // The first round leaves the flag true, so it is cleared before the second.
    vxo->modified = false;
    auto property = Diameter(kVxLink, bounded);
    auto filter = AddFilter(property.Get(), "Large", "10", "20");
    PatternModel("PM1");
    ShowFilter(filter);
    SelectTab("Others");
    ui::Script().QueueAction("frmVXAddModel", [&](ui::Form& form) {
      auto& dialog = dynamic_cast<frmVXAddModel&>(form);
      // The dialog receives the filter in one of two members, marked by 1 for bounded and 2 for
      // discrete. Both branches are cast to IUnknown to give the conditional a common type.
      EXPECT_EQ(dialog.fwhat(), bounded ? 1 : 2);
      IUnknown* given = bounded ? static_cast<IUnknown*>(dialog.BoundedProp().Get())
                                : static_cast<IUnknown*>(dialog.DiscreteProp().Get());
      EXPECT_TRUE(com::IsSameObject(given, filter.Get()));
      EXPECT_TRUE(com::IsSameObject(dialog.Project().Get(), project.Get()));
      ui::act::Click("m_btnCancel")(form);
    });
    shown->ClickOnAdd();
    EXPECT_TRUE(ui::Script().Empty());
    // Cancelling still moves the panel from "Others" to "General" and marks the project modified,
    // although no model was added.
    EXPECT_EQ(SelectedTab(), "General");
    EXPECT_TRUE(vxo->modified);

    // The second Add is confirmed without choosing anything; the project's one model, "PM1", is
    // attached and its tab is selected.
    ui::Script().QueueAction("frmVXAddModel",
                             [](ui::Form& form) { ui::act::Click("m_btnOK")(form); });
    shown->ClickOnAdd();
    EXPECT_EQ(FilterPatternModels(filter.Get()), Names{"PM1"});
    EXPECT_EQ(SelectedTab(), "Pattern Model");
  }
}

TEST_F(PropertyFilterPanelEditorsTest, add_on_a_node_filter_lists_the_chosen_sub_symbol_last) {
  Symbol("Typed", {"Seal"});
  auto property = Diameter();
  ASSERT_EQ(S_OK, pipes->SetEffect(1021, com::Variant("Typed")));
  // The font number is set on the element type only, and the symbol browser must still be opened
  // with 3 for the filter.
  ASSERT_EQ(S_OK, pipes->SetEffect(1011, com::Variant(int16_t{3})));
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ShowFilter(filter);
  SelectTab("Others");

  // A declined answer leaves everything alone: no entry is stored, the tab stays and the project
  // is not marked modified, unlike a cancelled Add on a link filter.
  ui::Script().QueueEditorAnswer({false, "", {}});
  shown->ClickOnAdd();
  EXPECT_EQ(SubSymbolEntries(filter.Get()), Names{});
  EXPECT_EQ(SelectedTab(), "Others");
  EXPECT_FALSE(vxo->modified);

  ui::Script().QueueEditorAnswer({true, "Valve", {}});
  shown->ClickOnAdd();
  EXPECT_EQ(ui::Records().editors.back().subject, "");
  int16_t fontNumber = 0;
  LONG flags = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxBrowser()->LastBrowse(&fontNumber, &flags));
  EXPECT_EQ(fontNumber, 3);
  EXPECT_EQ(flags, -1);
  // The chosen name is stored as a single entry under code 1013. That is enough to list "Valve"
  // after "Seal", which comes from the type's symbol.
  EXPECT_EQ(SubSymbolEntries(filter.Get()), Names{"Valve 1013=2s"});
  EXPECT_EQ(SelectedTab(), "Sub Symbols");
  EXPECT_EQ(RowLabels(), (Names{"Seal", "Valve"}));
  EXPECT_TRUE(vxo->modified);
}

// "Extra" is held by two effects and a marker, all of which must go for its row to disappear. The
// entry of "Keep" checks that the other sub symbol is left as it was.
TEST_F(PropertyFilterPanelEditorsTest, delete_removes_every_effect_of_an_added_sub_symbol) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  SetSubEffect(filter.Get(), "Keep", 1000, com::Variant(int32_t{1}));
  SetSubEffect(filter.Get(), "Extra", 1000, com::Variant(int32_t{255}));
  SetSubEffect(filter.Get(), "Extra", 1002, com::Variant("3"));
  AddMarker(filter.Get(), "Extra");
  ShowFilter(filter);
  SelectTab("Sub Symbols");
  ASSERT_EQ(RowLabels(), (Names{"Keep", "Extra"}));
  // Delete acts on the current row, so row 1, "Extra", is clicked first.
  ClickRow(1);
  shown->ClickOnDelete();
  EXPECT_EQ(SubSymbolEntries(filter.Get()), Names{"Keep 1000=1"});
  EXPECT_EQ(SelectedTab(), "Sub Symbols");
  EXPECT_EQ(RowLabels(), Names{"Keep"});
}

TEST_F(PropertyFilterPanelEditorsTest, delete_of_a_pattern_model_compares_names_exactly) {
  auto property = Diameter(kVxLink);
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->AddPatternModel(PatternModel("PM1").Get()));
  ShowFilter(filter);
  SelectTab("Pattern Model");
  ClickRow(0);
  // Only the cell's text changes; the attached model is still "PM1". Delete looks the model up by
  // the cell's text, and "pm1" differs in case, so nothing is removed.
  Grid().SetTextMatrix(0, 0, "pm1");
  shown->ClickOnDelete();
  EXPECT_EQ(FilterPatternModels(filter.Get()), Names{"PM1"});
  EXPECT_EQ(SelectedTab(), "Pattern Model");

  // The first Delete filled the tab again, so the cell holds "PM1" once more and now matches.
  // Removing the last model takes the tab away, and the selection falls back to "General".
  ClickRow(0);
  shown->ClickOnDelete();
  EXPECT_EQ(FilterPatternModels(filter.Get()), Names{});
  EXPECT_EQ(SelectedTab(), "General");
  // Delete only detaches the model from the filter; the project must still hold it.
  com::ComPtr<IVxPatternModel> kept;
  EXPECT_EQ(S_OK, project->GetPatternModel("PM1", kept.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace designer
