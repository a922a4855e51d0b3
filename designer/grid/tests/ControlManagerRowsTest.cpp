/*
 * Drives a ControlManager through a host window and checks which floating editors it places for a
 * grid row, how it fills them and what tool tip the extension button gets. The fixture seeds a
 * project, shows a PoleHost with a TablePanel of fixed rows and keeps the controller at hand.
 * Tests enter rows by index, so their row numbers hang on the order in TableTabs. Results are read
 * back from the host's own controls, and tear-down fails a test that raised a message box.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TablePanel.h"
#include "grid/VexloUtils.h"
#include "grid/testing/GridTest.h"
#include "grid/testing/TestHosts.h"
#include "schematic/ByName.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Recorder.h"

namespace designer::testing {
namespace {

using Entries = std::vector<std::string>;

// Rows of the "General" tab, on the grid rows of their position.
std::vector<TestTab> TableTabs() {
  // Rows count from 0, so Folder Path is row 11 and Line Color row 12; a row put in the middle
  // shifts the numbers the tests use below it. "Name" has to stand twice, at rows 6 and 7, for the
  // duplicate label case.
  return {
      {"General",
       {
           Value("Frame Visibility", "", Editor::List),
           Value("Visibility", "Visible", Editor::List),
           Value("Pattern Model", "", Editor::List),
           Value("Query", ""),
           Value("Text Precision", "3", Editor::Ascii),
           Value("Data Source", "Water", Editor::List),
           Value("Name", "Pump", Editor::Ascii),
           Value("Name", "Pump 2", Editor::Ascii),
           Value("Unknown", "x"),
           Value("Text Font", "", Editor::List),
           Value("Symbol Name", "Valve", Editor::Unicode),
           Value("Folder Path", "/data", Editor::Ascii),
           Value("Line Color", "", Editor::Ascii),
       }},
      {"Filters", {Value("Unknown", "x")}},
  };
}

class ControlManagerRowsTest : public GridTest {
 public:
  void SetUp() override {
    GridTest::SetUp();
    VexloUtils::LoadEffectValueLabels();
    com::ComPtr<IVxProjectEdit> edit;
    ASSERT_EQ(S_OK, project.As(&edit));
    // The models are made in the order A, B, C, while row 2 expects its list to read C, B, A and
    // then an empty entry, so this order matters.
    for (const char* name : {"A", "B", "C"}) {
      com::ComPtr<IVxPatternModel> model;
      ASSERT_EQ(S_OK, edit->CreatePatternModel(com::Bstr(name), 1021, com::Bstr("x"),
                                               model.ReleaseAndGetAddressOf()));
    }
    com::ComPtr<IVxDataSource> source;
    ASSERT_EQ(S_OK, edit->CreateDataSource(com::Bstr("Water"), source.ReleaseAndGetAddressOf()));
    host = std::make_unique<PoleHost>(vxo, project);
    host->Show();
    panel = std::make_shared<TablePanel>(TableTabs());
    // The panel gets its controller before ShowPanel puts it on the host; keep this order.
    panel->SetController(host->CtrlManager().get());
    host->ShowPanel(panel);
    cm = host->CtrlManager().get();
  }
  void TearDown() override {
    // Checked before the host goes, so it covers what the test body did, whichever test ran.
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
    // The host was built on the base fixture's vxo and project, so it is released before the base
    // tears down.
    host.reset();
    GridTest::TearDown();
  }

  // The placed controls, in a fixed order.
  std::string Shown() const {
    std::string shown;
    auto add = [&](const ui::Control& control, const char* name) {
      // Hidden controls add nothing, so a row without a visible editor gives the empty string that
      // rows 7 and 8 expect.
      if (!control.Visible()) return;
      if (!shown.empty()) shown += " ";
      shown += name;
    };
    add(host->m_txtAscii, "ascii");
    add(host->m_txtUnicode, "unicode");
    add(host->m_cmbList, "list");
    add(host->m_btnExt, "ext");
    add(host->m_btnBrw, "browse");
    add(host->m_btnEdt, "edit");
    add(host->m_btnColor, "colour");
    return shown;
  }
  Entries ListEntries() const {
    Entries entries;
    for (int32_t i = 0; i < host->m_cmbList.ListCount(); ++i)
      entries.push_back(host->m_cmbList.List(i));
    return entries;
  }
  std::string EditorName(ui::Control* editor) const { return editor ? editor->Name() : "none"; }
  // Enters the value cell, column 1, from a known state: the floating controls are hidden and the
  // extension button's tool tip holds a marker. A tool tip that still reads "kept" afterwards was
  // not touched by entering the row.
  void Enter(int32_t row) {
    cm->HideInformation();
    host->m_btnExt.SetToolTipText("kept");
    host->m_grid.UserClickCell(row, 1);
  }

  std::unique_ptr<PoleHost> host;
  std::shared_ptr<TablePanel> panel;
  // Raw pointer to the host's controller; not to be used once TearDown has released the host.
  ControlManager* cm = nullptr;
};

TEST_F(ControlManagerRowsTest, each_label_places_fills_and_names_its_editor) {
  struct Case {
    int32_t row;
    std::string shown;
    // No value means the list is not compared, which differs from an expected empty list: the
    // combo may still hold the entries of a row entered earlier.
    std::optional<Entries> entries;
    std::string toolTip;
    // The control that GetEdtControl returns for the row, by name, or "none" for a null pointer.
    std::string editor;
  };
  const Case cases[] = {
      {0, "list", Entries{"Visible", "Invisible", ""}, "kept", "m_cmbList"},
      {1, "list", Entries{"Visible", "Invisible"}, "kept", "m_cmbList"},
      {2, "list", Entries{"C", "B", "A", ""}, "kept", "m_cmbList"},
      {3, "ext", std::nullopt, "Query Editor", "none"},
      {4, "ascii", std::nullopt, "kept", "m_txtAscii"},
      {5, "list ext", Entries{"Water", ""}, "Edit Data Source", "m_cmbList"},
      {6, "ascii", std::nullopt, "kept", "m_txtAscii"},
      // The lower of two rows with one label is served as an unknown label.
      {7, "", std::nullopt, "Edit", "none"},
      {8, "", std::nullopt, "Edit", "none"},
      {9, "list ext", Entries{"Arial", ""}, "Select Font", "m_cmbList"},
      {10, "unicode browse edit", std::nullopt, "kept", "m_txtUnicode"},
      {11, "ascii ext", std::nullopt, "kept", "m_txtAscii"},
      {12, "ascii colour", std::nullopt, "kept", "m_txtAscii"},
  };
  for (const Case& c : cases) {
    Enter(c.row);
    EXPECT_EQ(c.shown, Shown()) << "row " << c.row;
    if (c.entries) {
      EXPECT_EQ(*c.entries, ListEntries()) << "row " << c.row;
    }
    EXPECT_EQ(c.toolTip, host->m_btnExt.ToolTipText()) << "row " << c.row;
    EXPECT_EQ(c.editor, EditorName(cm->GetEdtControl(c.row))) << "row " << c.row;
  }
  // The plain text box opens with the row's value.
  Enter(4);
  EXPECT_EQ("3", host->m_txtAscii.Text());
}

// Both rows show the same text box and button but place them in opposite order. Placed first, the
// box keeps its full width; placed second, it gives up exactly the button's width.
TEST_F(ControlManagerRowsTest, an_editor_placed_after_the_extension_button_is_narrowed) {
  Enter(11);  // Folder Path: text box first
  // Taken now because row 4 reuses this text box and resizes it.
  int32_t wide = host->m_txtAscii.Width();
  cm->HideInformation();
  // Row 4 was Text Precision, which shows no button. The editor is chosen by the label found on
  // entry, so a new label is enough to change it.
  host->m_grid.SetTextMatrix(4, 0, "Backup Path");
  Enter(4);  // Backup Path: button first
  EXPECT_EQ(wide - host->m_btnExt.Width(), host->m_txtAscii.Width());
}

// The same label on the General tab, row 8, gives "Edit", so the selected tab takes part in the
// choice. The tool tip is set even though the button stays hidden.
TEST_F(ControlManagerRowsTest, unknown_labels_on_the_filters_tab_name_the_filter_effects) {
  host->m_tabStrip.SelectKey("Filters");
  Enter(0);
  EXPECT_EQ("Filter Effects", host->m_btnExt.ToolTipText());
  EXPECT_FALSE(host->m_btnExt.Visible());
}

TEST_F(ControlManagerRowsTest, data_source_tool_tip_follows_the_value_shown) {
  // The cell is emptied before the row is entered, since the tool tip is decided from the value at
  // that moment.
  host->m_grid.SetTextMatrix(5, 1, "");
  Enter(5);
  EXPECT_EQ("New Data Source", host->m_btnExt.ToolTipText());

  // A click of the list that keeps the value decides the tool tip again and, the value being
  // empty, gives the shown extension button the focus.
  host->m_btnExt.SetToolTipText("kept");
  // The list holds the focus before the click, so finding it on the button afterwards shows that
  // the click moved it.
  host->m_cmbList.SetFocus();
  host->m_cmbList.UserClick();
  EXPECT_EQ("New Data Source", host->m_btnExt.ToolTipText());
  EXPECT_TRUE(host->m_btnExt.HasFocus());
  // Picking the value the row already has saves nothing.
  EXPECT_TRUE(panel->saves.empty());

  host->m_grid.SetTextMatrix(5, 1, "Water");
  // Going through row 6 moves the current cell away, so that row 5 is entered anew and its editor
  // takes up "Water".
  Enter(6);
  Enter(5);
  host->m_btnExt.SetToolTipText("kept");
  host->m_cmbList.SetFocus();
  host->m_cmbList.UserClick();
  EXPECT_EQ("Edit Data Source", host->m_btnExt.ToolTipText());
  EXPECT_TRUE(host->m_cmbList.HasFocus());
}

TEST_F(ControlManagerRowsTest, colour_button_shows_the_value_or_the_row_default) {
  com::ComPtr<IEffectOwner> parameters;
  ASSERT_EQ(S_OK, project.As(&parameters));
  // Row 12 has an empty value, so its button falls back to this project effect: 0x0000FF, and not
  // black.
  ASSERT_EQ(S_OK, parameters->SetEffect(1000, com::Variant(int32_t{0x0000FF})));
  Enter(12);
  EXPECT_EQ(0x0000FF, host->m_btnColor.BackColor());

  // A panel's Save repaints the shown button from the row.
  host->m_grid.SetTextMatrix(12, 1, "65280");
  cm->SavePictureColor();
  EXPECT_EQ(0x00FF00, host->m_btnColor.BackColor());
  // With another label the default changes too: an empty Frame Line Color shows 0 although the
  // project's effect 1000 is still 0x0000FF.
  host->m_grid.SetTextMatrix(12, 0, "Frame Line Color");
  host->m_grid.SetTextMatrix(12, 1, "");
  cm->SavePictureColor();
  EXPECT_EQ(0, host->m_btnColor.BackColor());
}

}  // namespace
}  // namespace designer::testing
