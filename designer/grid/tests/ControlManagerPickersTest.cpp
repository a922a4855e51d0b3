/*
 * Checks the colour, font, browse and symbol editor pickers that the controller opens from a grid
 * row. A test queues the answer of the next dialog, clicks a button or calls the controller, and
 * then looks at the recorded dialogs, the cell and the panel's saves. What a picker does depends
 * on the selected tab and on the row's label, so the sample tabs repeat some labels in different
 * places. The answer must be queued before the click, because the dialog takes it while the click
 * is handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TablePanel.h"
#include "grid/VexloUtils.h"
#include "grid/testing/GridTest.h"
#include "grid/testing/TestHosts.h"
#include "schematic/ByName.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace designer::testing {
namespace {

// These are positions in the "General" tab of PickerTabs and must follow its order.
constexpr int32_t kPickerSymbolRow = 0;
constexpr int32_t kPickerFillRow = 1;
constexpr int32_t kPickerNameRow = 2;
constexpr int32_t kPickerFontRow = 3;
constexpr int32_t kPickerNodeSymbolRow = 4;

// "Fill Color" stands on two tabs so that only the tab differs in the colour tests. "Symbols"
// holds "Symbol Name" at row 1 instead of 0, which shows whether a result goes by label or by
// selection.
std::vector<TestTab> PickerTabs() {
  return {
      {"General",
       {
           Value("Symbol Name", "Valve", Editor::Unicode),
           Value("Fill Color", "", Editor::Ascii),
           Value("Name", "Pump", Editor::Ascii),
           Value("Text Font", "Arial", Editor::List),
           Value("Default Node Symbol", "Node", Editor::Unicode),
       }},
      {"Synthesis", {Value("Fill Color", "", Editor::Ascii)}},
      {"Sub Symbols", {Value("Sub1", "1"), Value("Sub2", "2")}},
      {"Symbols",
       {Value("Name", "Pump", Editor::Ascii), Value("Symbol Name", "Valve", Editor::Unicode)}},
  };
}

class ControlManagerPickersTest : public GridTest {
 public:
  void SetUp() override {
    GridTest::SetUp();
    VexloUtils::LoadEffectValueLabels();
    // The path mixes both separators on purpose of the folder checks: cutting at the last
    // backslash would give C:\\maps instead of C:\\maps\\water.
    ASSERT_EQ(S_OK, project->SetPath(com::Bstr("C:\\maps\\water/net.vxp")));
    com::ComPtr<IEffectOwner> parameters;
    ASSERT_EQ(S_OK, project.As(&parameters));
    // This is the colour that an empty "Fill Color" cell falls back to in the tests below.
    ASSERT_EQ(S_OK, parameters->SetEffect(1006, com::Variant(int32_t{0x00FF00})));
    host = std::make_unique<PoleHost>(vxo, project);
    host->Show();
    panel = std::make_shared<TablePanel>(PickerTabs());
    panel->SetController(host->CtrlManager().get());
    host->ShowPanel(panel);
    cm = host->CtrlManager().get();
  }
  void TearDown() override {
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
    host.reset();
    GridTest::TearDown();
  }

  // The third member, null here, is a callback that runs while the dialog is open; tests that need
  // to act at that moment queue the answer themselves.
  static void QueueChoice(bool accepted, std::string value = {}) {
    ui::Script().QueueEditorAnswer({accepted, std::move(value), nullptr});
  }
  ui::HFlexGrid& Grid() { return host->m_grid; }

  std::unique_ptr<PoleHost> host;
  std::shared_ptr<TablePanel> panel;
  ControlManager* cm = nullptr;
};

TEST_F(ControlManagerPickersTest, colour_button_does_nothing_on_the_synthesis_tab) {
  host->m_tabStrip.SelectKey("Synthesis");
  Grid().UserClickCell(0, 1);
  host->m_btnColor.UserClick();
  EXPECT_TRUE(ui::Records().editors.empty());
  EXPECT_EQ(0, panel->saveCalls);
}

// Colours travel as decimal text: "255" is 0x0000FF, and the default 0x00FF00 is 65280. The chosen
// value must reach the text box, the button and the panel alike.
TEST_F(ControlManagerPickersTest, empty_fill_colour_shows_the_default_and_the_dialog_opens_on_it) {
  Grid().UserClickCell(kPickerFillRow, 1);
  EXPECT_EQ(0x00FF00, host->m_btnColor.BackColor());
  QueueChoice(true, "255");
  host->m_btnColor.UserClick();
  // Seeded with -1, the colour dialog starts from the colour the button shows.
  ASSERT_EQ(1u, ui::Records().editors.size());
  EXPECT_EQ(std::to_string(0x00FF00), ui::Records().editors[0].subject);
  EXPECT_EQ("255", host->m_txtAscii.Text());
  EXPECT_EQ(0x0000FF, host->m_btnColor.BackColor());
  ASSERT_EQ(1u, panel->saves.size());
  EXPECT_EQ((std::pair<int32_t, std::string>{kPickerFillRow, "255"}), panel->saves[0]);
  EXPECT_TRUE(vxo->modified);
  EXPECT_TRUE(host->m_txtAscii.HasFocus());
}

// The first pass accepts the colour already in the cell, the second cancels. Neither may call Save
// or write the modified flag.
TEST_F(ControlManagerPickersTest, same_colour_or_cancel_stores_nothing) {
  Grid().SetTextMatrix(kPickerFillRow, 1, "255");
  Grid().UserClickCell(kPickerFillRow, 1);
  for (bool accepted : {true, false}) {
    QueueChoice(accepted, "255");
    host->m_btnColor.UserClick();
  }
  EXPECT_EQ("255", ui::Records().editors.at(0).subject);
  EXPECT_EQ(0, panel->saveCalls);
  EXPECT_FALSE(vxo->modified);
  EXPECT_EQ(0, vxo->modifiedWrites);
}

// The blank entry stays last, after the chosen font at index 1. The cancelled second round must
// leave the single save as it is.
TEST_F(ControlManagerPickersTest, edit_font_refills_the_list_with_the_chosen_font_selected) {
  Grid().UserClickCell(kPickerFontRow, 1);
  QueueChoice(true, "Courier New");
  cm->EditFont();
  ASSERT_EQ(3, host->m_cmbList.ListCount());
  EXPECT_EQ("Courier New", host->m_cmbList.List(1));
  EXPECT_EQ("", host->m_cmbList.List(2));
  EXPECT_EQ("Courier New", host->m_cmbList.Text());
  EXPECT_TRUE(host->m_cmbList.HasFocus());
  EXPECT_TRUE(host->m_btnExt.Visible());
  ASSERT_EQ(1u, panel->saves.size());
  EXPECT_EQ("Courier New", panel->saves[0].second);

  QueueChoice(false);
  cm->EditFont();
  EXPECT_EQ(1u, panel->saves.size());
}

TEST_F(ControlManagerPickersTest, browse_stores_a_different_name_on_symbol_rows_only) {
  const auto cwd = std::filesystem::current_path();
  struct Case {
    int32_t row;
    std::string chosen;
    bool stored;
  };
  // Order matters: the first case needs the cell still at "Valve", so that choosing the same name
  // stores nothing. The last one chooses a different name but sits on a row that holds no symbol.
  const Case cases[] = {
      {kPickerSymbolRow, "Valve", false},
      {kPickerSymbolRow, "Hydrant", true},
      {kPickerNodeSymbolRow, "Tank", true},
      {kPickerNameRow, "Hydrant", false},
  };
  for (const Case& c : cases) {
    Grid().UserClickCell(c.row, 1);
    // Saves add up over the cases, so each is judged by the difference.
    size_t before = panel->saves.size();
    QueueChoice(true, c.chosen);
    host->m_btnBrw.UserClick();
    EXPECT_EQ(c.stored ? before + 1 : before, panel->saves.size()) << c.row << c.chosen;
    if (c.stored) {
      EXPECT_EQ(c.chosen, Grid().TextMatrix(c.row, 1));
    }
  }
  com::Bstr folder;
  cm->VxBrowser()->Folder(&folder);
  EXPECT_EQ("C:\\maps\\water", folder.str());
  // Browsing may use the project's folder, but the process must keep its working directory.
  EXPECT_EQ(cwd, std::filesystem::current_path());
}

const std::vector<ui::EditorRecord>& Editors() {
  return ui::Records().editors;
}

TEST_F(ControlManagerPickersTest, symbol_editor_opens_unless_the_name_begins_with_hash) {
  const auto cwd = std::filesystem::current_path();
  Grid().SetTextMatrix(kPickerSymbolRow, 1, "#Internal");
  Grid().UserClickCell(kPickerSymbolRow, 1);
  host->m_btnEdt.UserClick();
  EXPECT_TRUE(Editors().empty());
  // With a refused name, not even the editor object is created.
  EXPECT_FALSE(cm->VxSymbol());

  Grid().SetTextMatrix(kPickerSymbolRow, 1, "Valve");
  // No new click on the row is needed: the button reads the cell's text when pressed.
  host->m_btnEdt.UserClick();
  ASSERT_EQ(1u, Editors().size());
  EXPECT_EQ(schematic::kSymbolEditorEditor, Editors()[0].editor);
  EXPECT_EQ("Valve", Editors()[0].subject);
  EXPECT_EQ(host->hWnd(), Editors()[0].owner);
  com::Bstr folder;
  cm->VxSymbol()->Folder(&folder);
  EXPECT_EQ("C:\\maps\\water", folder.str());
  EXPECT_EQ(cwd, std::filesystem::current_path());

  // The sub-symbol panel places the edit button on its rows itself.
  host->m_tabStrip.SelectKey("Sub Symbols");
  Grid().UserClickCell(1, 1);
  host->m_btnEdt.SetVisible(true);
  host->m_btnEdt.UserClick();
  ASSERT_EQ(2u, Editors().size());
  EXPECT_EQ("Sub2 in Station", Editors()[1].subject);
}

// On a display the button takes the focus as it is pressed and the click comes as it is let go;
// the commit of a typed name as the focus left its box hid the button, so that the first click
// only committed the name.
TEST_F(ControlManagerPickersTest, one_click_on_edit_after_typing_a_name_opens_the_editor) {
  Grid().UserClickCell(kPickerSymbolRow, 1);
  ASSERT_TRUE(host->m_txtUnicode.UserType("Hydrant"));
  // Read back from the box, since where the typing lands decides the full text.
  const std::string typed = host->m_txtUnicode.Text();
  ASSERT_NE(typed, "Valve");
  // The grid taking the focus between the press and the release let a display's button up.
  int gridFocused = 0;
  Grid().OnGotFocus = [&gridFocused] { ++gridFocused; };
  // UserFocus plays the press and UserClick the release. The commit happens between them, and the
  // button must still be there to take the click.
  ASSERT_TRUE(host->m_btnEdt.UserFocus());
  EXPECT_EQ(0, gridFocused);
  ASSERT_TRUE(host->m_btnEdt.UserClick());
  ASSERT_EQ(1u, Editors().size());
  EXPECT_EQ(typed, Editors()[0].subject);
  EXPECT_EQ(typed, Grid().TextMatrix(kPickerSymbolRow, 1));
  EXPECT_EQ(1u, panel->saves.size());
}

// The state is sampled by the callback, the only moment at which the editor is open. It must be
// enabled again afterwards, even though the editor was cancelled.
TEST_F(ControlManagerPickersTest, host_is_disabled_while_the_editor_is_open) {
  Grid().UserClickCell(kPickerSymbolRow, 1);
  bool enabledWhileOpen = true;
  ui::Script().QueueEditorAnswer({false, {}, [&] { enabledWhileOpen = host->Enabled(); }});
  host->m_btnEdt.UserClick();
  EXPECT_FALSE(enabledWhileOpen);
  EXPECT_TRUE(host->Enabled());
  EXPECT_EQ(0, panel->saveCalls);
}

// The callback moves the selection to the "Name" row while the editor is open. The saved name must
// still land in row 1 and the selection return there, or "Name" would be overwritten.
TEST_F(ControlManagerPickersTest, a_saved_symbol_with_row_0_selected_goes_to_symbol_name) {
  host->m_tabStrip.SelectKey("Symbols");
  Grid().UserClickCell(1, 1);
  ui::Script().QueueEditorAnswer({true, "Hydrant", [&] { Grid().SetRowSel(0); }});
  host->m_btnEdt.UserClick();
  EXPECT_EQ(1, Grid().RowSel());
  EXPECT_EQ("Hydrant", Grid().TextMatrix(1, 1));
  EXPECT_EQ("Hydrant", host->m_txtUnicode.Text());
  EXPECT_EQ(1, panel->saveCalls);
  EXPECT_TRUE(vxo->modified);
}

// With one failing Save the controller calls it a second time, hence the count of 2; although the
// retry runs, the project is not marked modified.
TEST_F(ControlManagerPickersTest, a_failing_save_step_saves_again_without_modifying) {
  Grid().UserClickCell(kPickerSymbolRow, 1);
  panel->failingSaves = 1;
  QueueChoice(true, "Hydrant");
  host->m_btnEdt.UserClick();
  EXPECT_EQ(2, panel->saveCalls);
  EXPECT_FALSE(vxo->modified);

  // A step before Save fails: no row holds the label of the sub-symbol saved.
  host->m_tabStrip.SelectKey("Sub Symbols");
  Grid().UserClickCell(1, 1);
  host->m_btnEdt.SetVisible(true);
  // Starts the count afresh, so that the 1 below belongs to the sub-symbol alone.
  panel->saveCalls = 0;
  ui::Script().QueueEditorAnswer({true, "Missing", [&] { Grid().SetRowSel(0); }});
  host->m_btnEdt.UserClick();
  EXPECT_EQ(1, panel->saveCalls);
  EXPECT_FALSE(vxo->modified);
}

}  // namespace
}  // namespace designer::testing
