/*
 * Tests what Save of the element type panel does to the type shown. A typical test shows an
 * element type in the test host, puts a text into a row's editor, saves, and compares the stored
 * value, the grid cell, the message boxes and the host's refreshes. Stored state is read back from
 * the type itself, so a cell that shows the right text cannot hide a wrong write. SetUp makes the
 * group "Pumps" that the tests edit unless they need a link or no type at all. Show has to come
 * before a row is saved, because rows are looked up in the grid it fills.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panels/testing/InfoElementTypeTest.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using testing::InfoElementTypeTest;
using Labels = std::vector<std::string>;

// Picks the host control that SaveRow fills. It has to match the row: here Symbol Name and Legend
// Notes go through the Unicode box, other typed rows through the Ascii box, and rows with a choice
// through the combo box.
enum class Editor { Ascii, Unicode, List };

class InfoElementTypeSaveTest : public InfoElementTypeTest {
 protected:
  void SetUp() override {
    InfoElementTypeTest::SetUp();
    LONG font = 0;
    // The Text Font case expects index 2 for "Courier New", so the index is pinned here before a
    // test relies on it.
    ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &font));
    ASSERT_EQ(font, 2);
    pumps = MakeType("Pumps", kVxNode, true);
  }

  // Commits `text` on the row of `label` of the selected tab, as the controller does after an
  // edit: the text in the row's editor, the row selected, then Save.
  void SaveRow(const std::string& label, Editor editor, const std::string& text) {
    const int32_t row = RowOf(label);
    // ASSERT_GE returns from SaveRow alone. With a negative row no editor is filled and Save is
    // not called, but the calling test runs on past this call.
    ASSERT_GE(row, 0) << label;
    host->m_infHFGrid.SetRowSel(row);
    switch (editor) {
      case Editor::Ascii:
        host->m_infTxtBox.SetText(text);
        break;
      case Editor::Unicode:
        host->m_infTxtBoxU.SetText(text);
        break;
      case Editor::List:
        // The list is reduced to the one text before it is chosen, so a test can commit a text
        // whatever the panel offered, such as the pattern model "Ghost" that was never created.
        host->m_infCombo.Clear();
        host->m_infCombo.AddItem(text);
        host->m_infCombo.SetText(text);
        break;
    }
    panel->Save();
  }

  // Asks IsEffectSet before reading, so an effect that is not set comes back as nullopt and stays
  // distinct from one set to an empty text. Tests that dereference the result count on the effect
  // being set.
  std::optional<com::Variant> Effect(IVxElementType* type, LONG code) {
    VARIANT_BOOL set = VARIANT_FALSE;
    EXPECT_EQ(S_OK, type->IsEffectSet(code, &set));
    if (set == VARIANT_FALSE) return std::nullopt;
    com::Variant value;
    EXPECT_EQ(S_OK, type->GetEffect(code, &value));
    return value;
  }
  // Reads the names in list order. The COM list counts from 1, so the loop runs from 1 up to and
  // including count.
  std::vector<std::string> PatternModelNames(IVxElementType* type) {
    com::ComPtr<IVxPatternModelList> models;
    EXPECT_EQ(S_OK, type->PatternModels(models.ReleaseAndGetAddressOf()));
    LONG count = 0;
    EXPECT_EQ(S_OK, models->Count(&count));
    std::vector<std::string> names;
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxPatternModel> model;
      EXPECT_EQ(S_OK, models->Item(i, model.ReleaseAndGetAddressOf()));
      com::Bstr name;
      EXPECT_EQ(S_OK, model->Name(&name));
      names.push_back(name.str());
    }
    return names;
  }
  // The sub symbol parameters as "<sub symbol>:<code>".
  std::vector<std::string> SubSymbolEffects(IVxElementType* type) {
    com::ComPtr<IVxSubSymbolEffectList> effects;
    EXPECT_EQ(S_OK, type->SubSymbolEffects(effects.ReleaseAndGetAddressOf()));
    LONG count = 0;
    EXPECT_EQ(S_OK, effects->Count(&count));
    std::vector<std::string> found;
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxSubSymbolEffect> effect;
      EXPECT_EQ(S_OK, effects->Item(i, effect.ReleaseAndGetAddressOf()));
      com::Bstr name;
      LONG code = 0;
      EXPECT_EQ(S_OK, effect->SubSymbolName(&name));
      EXPECT_EQ(S_OK, effect->Code(&code));
      // One entry for each parameter, not for each sub symbol: S1 with codes 1000 and 1002 gives
      // "S1:1000" and "S1:1002".
      found.push_back(name.str() + ":" + std::to_string(code));
    }
    return found;
  }
  // The name is passed twice, before and after 1021, the code under which the symbol tests read
  // Symbol Name.
  com::ComPtr<IVxPatternModel> MakePatternModel(const char* name) {
    com::ComPtr<IVxPatternModel> made;
    EXPECT_EQ(S_OK, edit->CreatePatternModel(name, 1021, name, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // Nothing in this fixture clears the records between saves, so counts add up within a test: 1
  // after the first box, 2 after the second.
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  com::ComPtr<IVxElementType> pumps;
};

TEST_F(InfoElementTypeSaveTest, texts_and_labels_become_stored_values) {
  // Line Width, Line Style and Text Font start with a value, so their first case has to replace
  // one. Line Width goes from "3" to "abc" and is then removed.
  ASSERT_EQ(S_OK, pumps->SetEffect(1002, com::Variant("3")));
  ASSERT_EQ(S_OK, pumps->SetEffect(1001, com::Variant(int32_t{2})));
  ASSERT_EQ(S_OK, pumps->SetEffect(1011, com::Variant(int16_t{1})));
  struct Case {
    const char* tab;
    const char* label;
    Editor editor;
    const char* text;
    LONG code;
    std::optional<com::Variant> stored;  // none: removed
  };
  // The cases run in this order on one type, so a removal follows a write to the same code and
  // nullopt proves that something went. Typed rows store the text as it is, even "abc" for a
  // width; list rows store a number, "Dotted" as int32 3 and the font as its int16 index. "No
  // Symmetry" removes the effect just as an empty text does.
  const Case cases[] = {
      {"Effects", "Line Color", Editor::Ascii, "255", 1000, com::Variant("255")},
      {"Effects", "Line Width", Editor::Ascii, "abc", 1002, com::Variant("abc")},
      {"Effects", "Line Width", Editor::Ascii, "", 1002, std::nullopt},
      {"Effects", "Line Style", Editor::List, "Dotted", 1001, com::Variant(int32_t{3})},
      {"Effects", "Line Style", Editor::List, "", 1001, std::nullopt},
      {"Effects", "Text Font", Editor::List, "Courier New", 1011, com::Variant(int16_t{2})},
      {"Effects", "Text Font", Editor::List, "", 1011, std::nullopt},
      {"Effects", "Inter Line Spacing", Editor::Ascii, "1.5", 1127, com::Variant("1.5")},
      {"Frame", "Frame Visibility", Editor::List, "Visible", 1186, com::Variant(int32_t{1})},
      {"Frame", "Frame Line Width", Editor::Ascii, "2", 1191, com::Variant("2")},
      {"Others", "Symmetry", Editor::List, "Symmetry Vertical", 1019, com::Variant(int32_t{2040})},
      {"Others", "Symmetry", Editor::List, "No Symmetry", 1019, std::nullopt},
      {"Others", "Symmetry", Editor::List, "Symmetry Centered", 1019, com::Variant(int32_t{2041})},
      {"Others", "Symmetry", Editor::List, "", 1019, std::nullopt},
      {"Others", "Priority", Editor::Ascii, "-4", 1025, com::Variant("-4")},
      {"Others", "Detectability", Editor::List, "Undetectable", 1022, com::Variant(int32_t{0})},
      {"General", "Legend Notes", Editor::Unicode, "Main pumps", 1185, com::Variant("Main pumps")},
      {"General", "Legend Visibility", Editor::List, "Visible", 1233, com::Variant(int32_t{1})},
      {"All", "Rotation", Editor::Ascii, "90", 1018, com::Variant("90")},
  };
  Show(pumps);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " = \"" + c.text + "\"");
    SelectTab(c.tab);
    SaveRow(c.label, c.editor, c.text);
    const std::optional<com::Variant> stored = Effect(pumps.Get(), c.code);
    // Must be an ASSERT: the comparison below dereferences c.stored after testing only stored.
    ASSERT_EQ(stored.has_value(), c.stored.has_value());
    if (stored) {
      // The variant type is checked beside the text, because the number 2 and the string "2" could
      // read the same as text.
      EXPECT_EQ(stored->vt, c.stored->vt);
      EXPECT_EQ(com::ToText(*stored), com::ToText(*c.stored));
    }
    // The cell shows what was entered, not what was stored: "Dotted" rather than 3, and "No
    // Symmetry" although its effect is gone.
    EXPECT_EQ(Cell(c.label), c.text);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoElementTypeSaveTest, a_typed_value_is_committed_through_the_grid) {
  Show(pumps);
  SelectTab("Effects");
  ASSERT_TRUE(host->m_infHFGrid.UserClickCell(RowOf("Line Width"), 1));
  ASSERT_TRUE(host->m_infTxtBox.Visible());
  host->m_infTxtBox.SetText("abc");
  // This click is the commit. The test never calls Save itself; moving to another row is what
  // stores the "abc" left in the text box.
  ASSERT_TRUE(host->m_infHFGrid.UserClickCell(RowOf("Text Size"), 1));
  EXPECT_EQ(com::ToText(*Effect(pumps.Get(), 1002)), "abc");
  EXPECT_EQ(Cell("Line Width"), "abc");
  EXPECT_TRUE(vxo->modified);

  SelectTab("Others");
  ASSERT_TRUE(host->m_infHFGrid.UserClickCell(RowOf("Symmetry"), 1));
  ui::ComboBox& list = host->m_infCombo;
  ASSERT_TRUE(list.Visible());
  int32_t vertical = -1;
  // UserSelect takes an index, so the label is searched for and the test does not depend on the
  // order of the list.
  for (int32_t i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == "Symmetry Vertical") vertical = i;
  // Choosing in the list commits at once; unlike the text box, no click on another row is needed.
  ASSERT_TRUE(list.UserSelect(vertical));
  EXPECT_EQ(Effect(pumps.Get(), 1019)->lVal, 2040);
}

TEST_F(InfoElementTypeSaveTest, the_data_source_is_looked_up_by_the_chosen_name) {
  com::ComPtr<IVxDataSource> main;
  ASSERT_EQ(S_OK, edit->CreateDataSource("Main", main.ReleaseAndGetAddressOf()));
  Show(pumps);
  SaveRow("Data Source", Editor::List, "Main");
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(S_OK, pumps->DataSource(source.ReleaseAndGetAddressOf()));
  // Compares the object, not its name, so the type has to refer to the very data source created
  // above.
  EXPECT_TRUE(com::IsSameObject(source.Get(), main.Get()));
  EXPECT_EQ(Cell("Data Source"), "Main");

  SaveRow("Data Source", Editor::List, "");
  // SUCCEEDED also accepts success codes other than S_OK, since there is no source to return. The
  // old pointer is released first, so a null source is the result of this call and not a leftover.
  ASSERT_TRUE(SUCCEEDED(pumps->DataSource(source.ReleaseAndGetAddressOf())));
  EXPECT_FALSE(source);
  EXPECT_EQ(Cell("Data Source"), "");
}

TEST_F(InfoElementTypeSaveTest, false_on_a_group_asks_before_the_group_goes) {
  Show(pumps);
  // The answer has to be queued before SaveRow, because the question comes up inside Save.
  ui::Script().QueueMessageBoxAnswer(ui::vbNo);
  SaveRow("Element Group", Editor::List, "False");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Are you sure?");
  EXPECT_EQ(Boxes()[0].title, "Save");
  EXPECT_EQ(Boxes()[0].buttons, ui::vbYesNo);
  EXPECT_EQ(Boxes()[0].icon, 0);
  // After No the cell still reads "True", the type is still a group and the host is not refreshed.
  EXPECT_EQ(Cell("Element Group"), "True");
  EXPECT_EQ(Effect(pumps.Get(), 1000), std::nullopt);
  VARIANT_BOOL group = VARIANT_FALSE;
  ASSERT_EQ(S_OK, pumps->IsElementGroup(&group));
  EXPECT_EQ(group, VARIANT_TRUE);
  EXPECT_TRUE(host->refreshes.empty());

  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  // The text is matched in any case: "false" here and "TRUE" below both work, and the cell then
  // reads "False".
  SaveRow("Element Group", Editor::List, "false");
  ASSERT_EQ(S_OK, pumps->IsElementGroup(&group));
  EXPECT_EQ(group, VARIANT_FALSE);
  EXPECT_EQ(host->refreshes, (Labels{"Pumps"}));
  // Without the group the graphic tabs Effects, Frame and Others go, which leaves three.
  EXPECT_EQ(TabKeys(), (Labels{"General", "All", "Associated Diagram Types"}));
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(Cell("Element Group"), "False");

  // False on a type that is no group writes nothing and asks nothing.
  SaveRow("Element Group", Editor::List, "False");
  // Still the two boxes from the No and the Yes above, and still the one refresh.
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(host->refreshes.size(), 1u);

  // True makes it a group again, and True on a group writes True without a refresh.
  SaveRow("Element Group", Editor::List, "TRUE");
  ASSERT_EQ(S_OK, pumps->IsElementGroup(&group));
  EXPECT_EQ(group, VARIANT_TRUE);
  EXPECT_EQ(host->refreshes, (Labels{"Pumps", "Pumps"}));
  // The three graphic tabs are back beside the three that stayed.
  EXPECT_EQ(TabKeys().size(), 6u);
  SaveRow("Element Group", Editor::List, "True");
  EXPECT_EQ(host->refreshes.size(), 2u);
  EXPECT_EQ(Cell("Element Group"), "True");
  EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(InfoElementTypeSaveTest, a_type_that_is_no_group_gets_no_graphic_write) {
  Show(pumps);
  SelectTab("Effects");
  // The group is switched off after the tab was opened, so the Line Width row is still in the
  // grid. Save has to ask the type itself and cannot go by the tabs shown.
  ASSERT_EQ(S_OK, pumps->SetIsElementGroup(VARIANT_FALSE));
  SaveRow("Line Width", Editor::Ascii, "5");
  EXPECT_EQ(Effect(pumps.Get(), 1002), std::nullopt);
  EXPECT_EQ(Cell("Line Width"), "");
}

TEST_F(InfoElementTypeSaveTest, a_new_symbol_keeps_the_parameters_of_the_sub_symbols_it_shares) {
  MakeSymbol("Valve", {"S1", "S2"});
  MakeSymbol("Gate", {"S1", "S3"});
  ASSERT_EQ(S_OK, pumps->SetEffect(1021, com::Variant("Valve")));
  // S1 and S2 hold two parameters each. Valve has both sub symbols while Gate shares only S1, so
  // changing to Gate has to drop the two of S2 and keep the two of S1.
  ASSERT_EQ(S_OK, pumps->SetSubSymbolEffect("S1", 1000, com::Variant(int32_t{1})));
  ASSERT_EQ(S_OK, pumps->SetSubSymbolEffect("S2", 1000, com::Variant(int32_t{2})));
  ASSERT_EQ(S_OK, pumps->SetSubSymbolEffect("S1", 1002, com::Variant(int32_t{3})));
  ASSERT_EQ(S_OK, pumps->SetSubSymbolEffect("S2", 1006, com::Variant(int32_t{4})));
  Show(pumps);

  // Show may already have resized the host, so only the difference from this count is checked.
  const int resizes = host->resizes;
  // Saving the symbol the type already has changes nothing: no resize, and all four parameters
  // stay.
  SaveRow("Symbol Name", Editor::Unicode, "Valve");
  EXPECT_EQ(host->resizes, resizes);
  EXPECT_EQ(SubSymbolEffects(pumps.Get()).size(), 4u);

  SaveRow("Symbol Name", Editor::Unicode, "Gate");
  EXPECT_EQ(com::ToText(*Effect(pumps.Get(), 1021)), "Gate");
  EXPECT_EQ(SubSymbolEffects(pumps.Get()), (Labels{"S1:1000", "S1:1002"}));
  EXPECT_EQ(host->resizes, resizes + 1);
  EXPECT_EQ(Cell("Symbol Name"), "Gate");

  // With no symbol there is no sub symbol left to share, so the S1 parameters go as well, and no
  // Sub Symbols tab is listed.
  SaveRow("Symbol Name", Editor::Unicode, "");
  EXPECT_EQ(Effect(pumps.Get(), 1021), std::nullopt);
  EXPECT_TRUE(SubSymbolEffects(pumps.Get()).empty());
  EXPECT_EQ(TabKeys(),
            (Labels{"General", "Effects", "Frame", "Others", "All", "Associated Diagram Types"}));
}

TEST_F(InfoElementTypeSaveTest, a_refused_clean_up_keeps_the_symbol_written_and_reports_once) {
  MakeSymbol("Valve", {"S1"});
  // Valve has no S2, so saving Valve makes Save try to remove this parameter, which is the call
  // made to fail below.
  ASSERT_EQ(S_OK, pumps->SetSubSymbolEffect("S2", 1000, com::Variant(int32_t{2})));
  Show(pumps);
  // A marker in the preview: it is still there at the end only if Save did not preview the type
  // again.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowFlagModel("Marker"));
  host->m_infColorBtn.SetVisible(false);
  com::testing::FailCall("IVxElementType.RemoveSubSymbolEffect", E_ACCESSDENIED, 1, 1,
                         "The sub symbol is locked.");
  SaveRow("Symbol Name", Editor::Unicode, "Valve");
  // The symbol is written before the clean-up and is not taken back when that fails. The cell and
  // the preview come later, so both keep their old content.
  EXPECT_EQ(com::ToText(*Effect(pumps.Get(), 1021)), "Valve");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update (InfoElementType.Save)");
  EXPECT_EQ(Boxes()[0].prompt, "The sub symbol is locked.");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_EQ(Cell("Symbol Name"), "");
  EXPECT_EQ(Shown(), "FlagModel Marker");
  EXPECT_EQ(SubSymbolEffects(pumps.Get()), (Labels{"S2:1000"}));
}

TEST_F(InfoElementTypeSaveTest, the_pattern_model_is_replaced_and_a_refused_one_keeps_the_old) {
  auto links = MakeType("Links", kVxLink, true);
  auto arrow = MakePatternModel("Arrow");
  MakePatternModel("Dot");
  ASSERT_EQ(S_OK, links->AddPatternModel(arrow.Get()));
  Show(links);

  SaveRow("Pattern Model", Editor::List, "Dot");
  EXPECT_EQ(PatternModelNames(links.Get()), (Labels{"Dot"}));
  EXPECT_EQ(Cell("Pattern Model"), "Dot");

  // No pattern model has this name. The failure must leave "Dot" in place, both on the type and in
  // the cell.
  SaveRow("Pattern Model", Editor::List, "Ghost");
  EXPECT_EQ(PatternModelNames(links.Get()), (Labels{"Dot"}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update (InfoElementType.Save)");
  EXPECT_EQ(Cell("Pattern Model"), "Dot");

  // Now the model exists but adding it is refused. Only the outcome is fixed here, "Dot" still on
  // the type and a second box, not the order of adding and removing.
  com::testing::FailCall("IVxElementType.AddPatternModel", E_FAIL);
  SaveRow("Pattern Model", Editor::List, "Arrow");
  EXPECT_EQ(PatternModelNames(links.Get()), (Labels{"Dot"}));
  EXPECT_EQ(Boxes().size(), 2u);

  // An empty text removes the model without a replacement and is no failure.
  SaveRow("Pattern Model", Editor::List, "");
  EXPECT_TRUE(PatternModelNames(links.Get()).empty());
  EXPECT_EQ(Cell("Pattern Model"), "");
}

TEST_F(InfoElementTypeSaveTest, list_tabs_write_no_row_but_refresh_the_preview) {
  MakeSymbol("Valve", {"S1"});
  ASSERT_EQ(S_OK, pumps->SetEffect(1021, com::Variant("Valve")));
  Show(pumps);
  for (const char* tab : {"Sub Symbols", "Associated Diagram Types"}) {
    SCOPED_TRACE(tab);
    SelectTab(tab);
    // Set again for each tab, so that "ElementType Pumps" afterwards can only come from this Save.
    ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowFlagModel("Marker"));
    // A row and a text are ready as for a real edit; on these tabs Save must not write them.
    host->m_infHFGrid.SetRowSel(0);
    host->m_infTxtBox.SetText("7");
    panel->Save();
    EXPECT_EQ(Shown(), "ElementType Pumps");
  }
  EXPECT_EQ(Effect(pumps.Get(), 1000), std::nullopt);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoElementTypeSaveTest, without_an_element_type_save_does_nothing) {
  // Init was never called, so this panel has neither a host nor a type, and Save has to return
  // before it needs one.
  InfoElementType empty;
  empty.Save();
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer
