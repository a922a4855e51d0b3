/*
 * Checks the ControlManager alone and inside its two hosts: grid layout, row lookup, cell colours,
 * policy questions, tab handling and the hiding of floating controls. Tests of the grid go through
 * Shown, which puts the sample panel on a pole host; others build a bare controller, with loose
 * controls or none. The grid's cell properties belong to its current cell, so the order of
 * formatting and reading matters throughout. Controller and controls are tied by handlers on the
 * controls, which have to go when the controller lets go of them.
 */
#include "grid/ControlManager.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "foundation/IVxObjApp.h"
#include "grid/VXConst.h"
#include "grid/testing/GridTest.h"
#include "grid/testing/TestHosts.h"
#include "ui/Recorder.h"

namespace designer::testing {
namespace {

class ControlManagerTest : public GridTest {
 protected:
  // A pole-like host showing the sample panel.
  struct Shown {
    // The host is built first, being declared first, then shown, then given the panel, which
    // displays it once. cm and grid point into this object's own host, so a Shown must stay where
    // it was built: in a copy they would still point at the old host.
    explicit Shown(ControlManagerTest& test)
        : host(test.vxo, test.project), panel(std::make_shared<TestPanel>(SampleTabs())) {
      host.Show();
      host.ShowPanel(panel);
      cm = host.CtrlManager().get();
      grid = &host.m_grid;
    }
    PoleHost host;
    std::shared_ptr<TestPanel> panel;
    ControlManager* cm;
    ui::HFlexGrid* grid;
  };

  // Moves the current cell, because CellAlignment reads that cell. A test that checks where the
  // controller left the current cell has to read Row and Col before calling this.
  static int16_t AlignmentAt(ui::HFlexGrid& grid, int32_t row, int32_t col) {
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.CellAlignment();
  }
  // Moves the current cell as AlignmentAt does.
  static bool BoldAt(ui::HFlexGrid& grid, int32_t row, int32_t col) {
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.CellFontBold();
  }
};

LONG FontCount(const ControlManager& cm) {
  // Starts at -1, so a call that succeeds without writing the count cannot pass for an empty list.
  LONG count = -1;
  com::ThrowIfFailed(cm.VxFont()->Count(&count));
  return count;
}

// The controllers share one font list. The first finds it empty and adds Arial; after Courier New
// is added by hand the count is 2, and it stays 2 when the second controller is built. Without the
// check for an empty list it would be 3.
TEST_F(ControlManagerTest, construction_adds_arial_to_an_empty_font_list_only) {
  ControlManager first;
  ASSERT_EQ(1, FontCount(first));
  com::Bstr name;
  // Font positions count from 1.
  ASSERT_EQ(S_OK, first.VxFont()->FontName(1, &name));
  EXPECT_EQ("Arial", name.str());

  // The font list already holds a font now: a second controller adds nothing.
  LONG index = 0;
  first.VxFont()->AddFont(com::Bstr("Courier New"), &index);
  ControlManager second;
  EXPECT_EQ(2, FontCount(second));
}

// No host and no setter takes part, so whatever is found here was made by the constructor.
TEST_F(ControlManagerTest, construction_sets_up_the_colour_dialog_and_makes_its_objects) {
  ControlManager cm;
  ASSERT_TRUE(cm.VxBrowser());
  ASSERT_TRUE(cm.Dictionary());
  // Show refuses before the set-up call.
  EXPECT_EQ(S_OK, cm.VxColor()->Show(0, VARIANT_TRUE));
}

TEST_F(ControlManagerTest, display_lays_out_sections_and_value_rows) {
  Shown shown(*this);
  ui::HFlexGrid& grid = *shown.grid;
  EXPECT_TRUE(grid.Visible());
  // The grid keeps 70 rows however few the panel fills.
  EXPECT_EQ(70, grid.Rows());
  EXPECT_EQ(2, grid.Cols());
  EXPECT_EQ(1, grid.FixedCols());
  EXPECT_EQ(0, grid.FixedRows());
  // The two columns share 6000 as 40 and 60 per cent: 2400 and 3600.
  EXPECT_EQ(2400, grid.ColWidth(0));
  EXPECT_EQ(3600, grid.ColWidth(1));
  EXPECT_EQ("Definition", grid.TextMatrix(kDefinitionRow, 0));
  EXPECT_EQ("Path", grid.TextMatrix(kPathRow, 0));  // "Hidden" left out by the policy
  EXPECT_EQ("/data", grid.TextMatrix(kPathRow, 1));
  EXPECT_TRUE(BoldAt(grid, kDefinitionRow, 0));
  EXPECT_EQ(ui::flexAlignLeftCenter, AlignmentAt(grid, kDefinitionRow, 0));
  EXPECT_FALSE(BoldAt(grid, kNameRow, 0));
  EXPECT_EQ(ui::flexAlignRightCenter, AlignmentAt(grid, kNameRow, 0));
  EXPECT_EQ(ui::flexAlignLeftCenter, AlignmentAt(grid, kNameRow, 1));
  // Showing the panel once must lead to one display, not to one for the panel and another for the
  // tab selection.
  EXPECT_EQ(1, shown.panel->displays);
}

// Each pass first spoils the grid and then resets it, so that a property the reset forgot would
// keep its spoiled value. The passes share one grid, which also shows that the column count can
// grow from one reset to the next.
TEST_F(ControlManagerTest, reset_grid_formats_every_cell_and_shares_the_width) {
  struct Case {
    bool allTab;
    int32_t cols, fixedCols, fixedRows;
    std::vector<int32_t> widths;  // empty: left as they were (777 each)
    int16_t labelAlignment;
  };
  // The wider lists divide 6000 - 300 - 32 - 256 = 5412 into fifths. One fifth is 1082.4, taken as
  // 1082, and two fifths are 2164.8, taken as 2165. Three columns get 1, 2 and 2 fifths, four get
  // 1, 2, 1 and 1. With five columns the widths are not touched.
  const Case cases[] = {
      {false, 1, 0, 0, {6000}, ui::flexAlignRightCenter},
      {false, 2, 1, 0, {2400, 3600}, ui::flexAlignRightCenter},
      {true, 2, 1, 0, {2400, 3600}, ui::flexAlignLeftCenter},
      // A list of more columns shares what its row's right end leaves: 6000 less the button's
      // 300, 32 and a scroll bar's 256.
      {false, 3, 1, 1, {1082, 2165, 2165}, ui::flexAlignRightCenter},
      {false, 4, 0, 1, {1082, 2165, 1082, 1082}, ui::flexAlignRightCenter},
      {false, 5, 1, 0, {}, ui::flexAlignRightCenter},
  };
  Shown shown(*this);
  ui::HFlexGrid& grid = *shown.grid;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cols);
    grid.SetCols(c.cols);
    // Column -1 stands for all columns, so this has to follow SetCols to reach the new ones too.
    grid.SetColWidth(-1, 777);
    grid.SetTextMatrix(3, 0, "old");
    // Makes row 3 bold, which the reset has to undo along with the text.
    shown.cm->SetSectionRow(3);
    shown.cm->ResetGrid(c.allTab, c.cols, c.fixedCols, c.fixedRows);
    // The reset leaves the grid hidden; after a full display it is visible again, as the layout
    // test shows.
    EXPECT_FALSE(grid.Visible());
    EXPECT_EQ(70, grid.Rows());
    EXPECT_EQ(c.cols, grid.Cols());
    EXPECT_EQ(c.fixedCols, grid.FixedCols());
    EXPECT_EQ(c.fixedRows, grid.FixedRows());
    EXPECT_EQ("", grid.TextMatrix(3, 0));
    EXPECT_FALSE(BoldAt(grid, 3, 0));
    // Row 69 is the last of the 70, so the formatting must reach the end of the grid. Only allTab
    // turns the label column to the left.
    EXPECT_EQ(c.labelAlignment, AlignmentAt(grid, 69, 0));
    // A grid of one column has no value column to look at.
    if (c.cols > 1) {
      EXPECT_EQ(ui::flexAlignLeftCenter, AlignmentAt(grid, 69, 1));
    }
    for (int32_t col = 0; col < c.cols; ++col) {
      EXPECT_EQ(c.widths.empty() ? 777 : c.widths[static_cast<size_t>(col)], grid.ColWidth(col));
    }
  }
}

// Reads the grid directly and not through AlignmentAt or BoldAt, which would move the current cell
// and hide where the controller left it.
TEST_F(ControlManagerTest, section_and_normal_rows_leave_the_current_cell_on_their_label) {
  Shown shown(*this);
  ui::HFlexGrid& grid = *shown.grid;
  shown.cm->SetSectionRow(kSizeRow);
  EXPECT_EQ(kSizeRow, grid.Row());
  EXPECT_EQ(0, grid.Col());
  EXPECT_TRUE(grid.CellFontBold());
  EXPECT_EQ(ui::flexAlignLeftCenter, grid.CellAlignment());
  // The definition row was displayed as a section, so this call has to take the bold type and left
  // alignment away again, not just leave defaults alone.
  shown.cm->SetNormalRow(kDefinitionRow);
  EXPECT_EQ(kDefinitionRow, grid.Row());
  EXPECT_FALSE(grid.CellFontBold());
  EXPECT_EQ(ui::flexAlignRightCenter, grid.CellAlignment());
  // Formatting is no user entering a cell: the panel was asked for no editor.
  EXPECT_TRUE(shown.panel->editorRequests.empty());
}

TEST_F(ControlManagerTest, get_row_finds_the_first_row_with_exactly_that_label) {
  Shown shown(*this);
  // A second "Name" further down: the lookup must still answer with the upper row.
  shown.grid->SetTextMatrix(20, 0, "Name");
  struct Case {
    const char* label;
    int32_t row;
  };
  // Case and trailing blanks count, and a label that is not in the grid gives -1. "Hidden" is
  // missing because the policy kept its row out.
  const Case cases[] = {
      {"Name", kNameRow}, {"name", -1},   {"Name ", -1},
      {"Size", kSizeRow}, {"Hidden", -1}, {"", kSizeRow + 1},  // the first row the panel left empty
  };
  for (const Case& c : cases) EXPECT_EQ(c.row, shown.cm->GetRow(c.label)) << c.label;
}

TEST_F(ControlManagerTest, cell_colours_of_minus_one_take_the_grid_colours) {
  Shown shown(*this);
  ui::HFlexGrid& grid = *shown.grid;
  grid.SetForeColor(0x111111);
  grid.SetBackColor(0x222222);
  // The setter leaves the current cell on the cell it coloured, so the getter below reads that
  // cell without moving. -1 is replaced by the grid's own colour and not stored as it is.
  shown.cm->SetCellBackColor(kNameRow, 1, -1);
  EXPECT_EQ(0x222222, grid.CellBackColor());
  shown.cm->SetCellForeColor(kSizeRow, 1, -1);
  EXPECT_EQ(0x111111, grid.CellForeColor());
  shown.cm->SetCellForeColor(kSizeRow, 0, 255);
  EXPECT_EQ(kSizeRow, grid.Row());
  EXPECT_EQ(0, grid.Col());
  EXPECT_EQ(255, grid.CellForeColor());
}

// Water comes before Gas, so the combo keeps the order of creation and does not sort. The function
// fills whichever combo it is given, here the editable one. Two sources and the empty entry make
// three.
TEST_F(ControlManagerTest, data_source_combo_lists_the_project_order_then_an_empty_entry) {
  com::ComPtr<IVxProjectEdit> edit;
  ASSERT_EQ(S_OK, project.As(&edit));
  for (const char* name : {"Water", "Gas"}) {
    com::ComPtr<IVxDataSource> source;
    ASSERT_EQ(S_OK, edit->CreateDataSource(com::Bstr(name), source.ReleaseAndGetAddressOf()));
  }
  Shown shown(*this);
  shown.cm->InitCmbDataSource(shown.host.m_cmbEdit);
  ASSERT_EQ(3, shown.host.m_cmbEdit.ListCount());
  EXPECT_EQ("Water", shown.host.m_cmbEdit.List(0));
  EXPECT_EQ("Gas", shown.host.m_cmbEdit.List(1));
  EXPECT_EQ("", shown.host.m_cmbEdit.List(2));
}

TEST_F(ControlManagerTest, policy_questions_reach_the_application_object_unchanged) {
  Shown shown(*this);
  // Displaying the panel has already asked about its rows; without this the count of two below
  // would be off.
  vxo->visibilityQuestions.clear();
  EXPECT_FALSE(shown.cm->IsVisible("InfoPole", "Hidden"));
  // Only the spelling "Hidden" is refused, so this answer shows that the name is passed on without
  // a change of case.
  EXPECT_TRUE(shown.cm->IsVisible("InfoPole", "hidden"));
  ASSERT_EQ(2u, vxo->visibilityQuestions.size());
  EXPECT_EQ("InfoPole", vxo->visibilityQuestions[0].first);
  EXPECT_EQ("Hidden", vxo->visibilityQuestions[0].second);
  // The answer follows the application object's flag, with nothing remembered from the display.
  vxo->editable = false;
  EXPECT_FALSE(shown.cm->IsEditable("InfoPole", "Name"));
}

TEST_F(ControlManagerTest, a_tab_click_or_selection_calls_the_panels_display) {
  Shown shown(*this);
  ui::Tabs& tabs = shown.host.m_tabStrip.TabList();
  ASSERT_EQ(2, tabs.Count());
  EXPECT_EQ("General", shown.host.m_tabStrip.SelectedItem()->Key());
  // Later counts are taken relative to this one, as showing the panel has already displayed it.
  int before = shown.panel->displays;
  ASSERT_TRUE(shown.host.m_tabStrip.UserClickTab(tabs.Item(std::string_view("Other"))));
  EXPECT_EQ(before + 1, shown.panel->displays);
  EXPECT_EQ("Other", shown.grid->TextMatrix(0, 0));
  // Selecting a tab from code has to display the panel just as a user's click does, once for each
  // change.
  shown.host.m_tabStrip.SelectKey("General");
  EXPECT_EQ(before + 2, shown.panel->displays);
  EXPECT_EQ("Definition", shown.grid->TextMatrix(0, 0));
  // A key no tab has selects the first.
  shown.panel->InitTab("Missing");
  EXPECT_EQ("General", shown.host.m_tabStrip.SelectedItem()->Key());
}

// The two hosts set different sets of controls: the project editor has a list view, the pole host
// none. The same call must therefore hide all that was set and pass over what was not.
TEST_F(ControlManagerTest, hide_information_hides_what_each_host_set) {
  ProjectEditorHost editor(vxo, project);
  editor.Show();
  PoleHost pole(vxo, project);
  pole.Show();
  std::vector<ui::Control*> editorControls = {
      &editor.m_infColorBtn,   &editor.m_infExtensionBtn, &editor.m_infEditorBtn,
      &editor.m_infBrowserBtn, &editor.m_infCombo,        &editor.m_infEditableCombo,
      &editor.m_infTxtBox,     &editor.m_infTxtBoxU,      &editor.m_infListView};
  std::vector<ui::Control*> poleControls = {&pole.m_btnColor, &pole.m_btnExt,    &pole.m_btnEdt,
                                            &pole.m_btnBrw,   &pole.m_cmbList,   &pole.m_cmbEdit,
                                            &pole.m_txtAscii, &pole.m_txtUnicode};
  struct Case {
    ControlManager* cm;
    std::vector<ui::Control*>* controls;
    bool listView;
  };
  const Case cases[] = {{editor.CtrlManager().get(), &editorControls, true},
                        {pole.CtrlManager().get(), &poleControls, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.listView, c.cm->ListView() != nullptr);
    // All are made visible first, so a control found hidden afterwards was hidden by the call.
    for (ui::Control* control : *c.controls) control->SetVisible(true);
    c.cm->HideInformation();
    for (ui::Control* control : *c.controls) EXPECT_FALSE(control->Visible()) << control->Name();
  }
  // Grid and tab strip are not floating controls.
  EXPECT_TRUE(pole.m_grid.Visible());
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

// A controller puts its handlers on the controls it is given. It has to take them off when a
// control is replaced and when it is destroyed itself, or a later event would call into a
// controller that is gone.
TEST_F(ControlManagerTest, a_replaced_or_released_controller_leaves_the_controls_alone) {
  ui::Form form("frmBare");
  ui::HFlexGrid first(form, "first");
  ui::HFlexGrid second(form, "second");
  ui::TextBox text(form, "text");
  {
    // Lives in an inner scope so that it ends before the form and the controls, which are looked
    // at afterwards.
    ControlManager cm;
    cm.SetGrid(&first);
    cm.SetTxtAscii(&text);
    EXPECT_TRUE(first.OnEnterCell && text.OnValidate);
    // Setting another grid releases the first at once, while the controller is still alive.
    cm.SetGrid(&second);
    EXPECT_FALSE(first.OnEnterCell || first.OnScroll || first.OnKeyPress);
    EXPECT_TRUE(second.OnEnterCell);
  }
  EXPECT_FALSE(second.OnEnterCell || second.OnMouseUp || second.OnDblClick);
  EXPECT_FALSE(text.OnKeyDown || text.OnValidate);
}

TEST_F(ControlManagerTest, hide_information_tolerates_a_controller_with_nothing_set) {
  // Every control pointer is still unset here, so hiding has to check each before using it.
  ControlManager cm;
  EXPECT_NO_THROW(cm.HideInformation());
}

TEST_F(ControlManagerTest, the_hosts_set_what_their_windows_set) {
  ProjectEditorHost editor(vxo, project);
  editor.Show();
  PoleHost pole(vxo, project);
  pole.Show();
  ControlManager& e = *editor.CtrlManager();
  ControlManager& p = *pole.CtrlManager();
  EXPECT_EQ(&editor.m_infListView, e.ListView());
  EXPECT_EQ(&editor.m_infFramePreview, e.Frame());
  EXPECT_EQ(&editor.m_infPreview, e.PicturePreview());
  LONG hWnd = 0;
  ASSERT_TRUE(e.VxPreview());
  // The preview object has to be bound to the window of the host's own preview control, so the two
  // handles are compared.
  e.VxPreview()->BoundWindow(&hWnd);
  EXPECT_EQ(editor.m_infPreview.hWnd(), hWnd);
  EXPECT_EQ(nullptr, p.ListView());
  EXPECT_EQ(nullptr, p.Frame());
  EXPECT_EQ(nullptr, p.PicturePreview());
  EXPECT_FALSE(p.VxPreview());
  // The part that both hosts must set; the differences are covered above.
  for (ControlManager* cm : {&e, &p}) {
    EXPECT_TRUE(cm->Grid() && cm->TabStrip() && cm->cmbList() && cm->CmbEdit() && cm->TxtAscii() &&
                cm->TxtUnicode() && cm->BtnExt() && cm->BtnEdt() && cm->BtnBrw() &&
                cm->PicColor() && cm->VxProject() && cm->VxVxo());
  }
  EXPECT_EQ(&editor, e.CurrentForm());
  EXPECT_EQ(&pole, p.CurrentForm());
  EXPECT_EQ(nullptr, pole.BtnAdd());
  EXPECT_EQ(&editor.m_btnDown, editor.BtnDown());
  // Repeated calls give the same controller, which is why the tests may keep the raw pointer from
  // get() while the host lives.
  EXPECT_EQ(editor.CtrlManager(), editor.CtrlManager());
}

}  // namespace
}  // namespace designer::testing
