/*
 * Checks how the controller opens, places, commits and hides the editors that float over the
 * grid's value column. Each test drives the grid and the editors as a user would, then compares
 * three records: the saves noted by the panel, the modified flag of vxo and the host's count of
 * Changed. Since saves and flags accumulate, tests that loop over cases either reset them or show
 * a new panel. Many steps click another row first, because an editor opens when its row is
 * entered.
 */
#include <gtest/gtest.h>

#include "grid/ControlManager.h"
#include "grid/testing/GridTest.h"
#include "grid/testing/TestHosts.h"
#include "ui/Constants.h"
#include "ui/Recorder.h"

namespace designer::testing {
namespace {

using Saves = std::vector<std::pair<int32_t, std::string>>;

// Members are public because some tests reach them through a pointer to this class; from the
// derived class that TEST_F makes, protected members could not be reached that way.
class ControlManagerEditingTest : public GridTest {
 public:
  void SetUp() override {
    GridTest::SetUp();
    host = std::make_unique<ProjectEditorHost>(vxo, project);
    // The controller is made when the form loads, so this comes before ShowPanel and CtrlManager.
    host->Show();
    panel = std::make_shared<TestPanel>(SampleTabs());
    host->ShowPanel(panel);
    cm = host->CtrlManager().get();
  }
  void TearDown() override {
    // No failure escaped a handler into a warning box.
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
    // The host goes before the base class tears down what it was built on. From here cm dangles,
    // since it points into the host's controller.
    host.reset();
    GridTest::TearDown();
  }

  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  ui::TextBox& Ascii() { return host->m_infTxtBox; }
  ui::UnicodeTextBox& Unicode() { return host->m_infTxtBoxU; }
  ui::ComboBox& List() { return host->m_infCombo; }
  ui::ComboBox& Edit() { return host->m_infEditableCombo; }
  // Column 1 holds the values; column 0 holds the labels.
  bool Click(int32_t row) { return Grid().UserClickCell(row, 1); }
  // Where a row's cells begin in the host window, as the grid scrolls them.
  int32_t RowTop(int32_t row) {
    // Unscrolled, row 3 begins at 480 + 3 * 240 = 1200. With row 2 at the top it begins at 480 +
    // 240 = 720.
    return kGridTop + (row - Grid().TopRow()) * ui::HFlexGrid::kDefaultRowHeight;
  }

  std::unique_ptr<ProjectEditorHost> host;
  std::shared_ptr<TestPanel> panel;
  ControlManager* cm = nullptr;
};

struct Rect {
  int32_t left, top, width, height;
  bool operator==(const Rect&) const = default;
};
// GoogleTest finds this through the namespace of Rect and prints readable numbers when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
Rect RectOf(const ui::Control& c) {
  return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// Grid at (120, 480) and 6000 wide, columns 2400 and 3600 twips, rows 240; the buttons are 300
// wide and the combos 315 high. A scroll bar shows when the grid is lower than 70 x 289 twips.
// Tops are given from the top of the row's cell in the host window.
TEST_F(ControlManagerEditingTest, editors_float_over_the_value_cell) {
  struct Case {
    const char* what;
    int32_t row;
    int32_t gridHeight;
    Rect editor;
    Rect extButton;  // width 0: hidden
  };
  // The value cell begins at 120 + 2400 = 2520, where text boxes start; they are 3600 - 56 = 3544
  // wide. Combos start 22 further left and are 3578 wide. A scroll bar takes 256 from either, and
  // the extension button another 300: 3544 - 256 - 300 = 2988. The bar also shifts the button,
  // from 5788 to 5532. The limit is 70 * 289 = 20230, so a height of 21000 shows no bar and 3000
  // does.
  const Case cases[] = {
      {"text box", kNameRow, 21000, {2520, 0, 3544, 232}, {}},
      {"text box, scroll bar", kNameRow, 3000, {2520, 0, 3288, 232}, {}},
      {"unicode box: 10 lower", kCaptionRow, 21000, {2520, 0, 3544, 222}, {}},
      // Centred on the cell: 37.5 above it, the half rounded to the even number.
      {"list", kKindRow, 21000, {2498, -38, 3578, 315}, {}},
      {"list in the last column, scroll bar", kKindRow, 3000, {2498, -38, 3322, 315}, {}},
      {"editable combo", kLayerRow, 21000, {2498, -38, 3578, 315}, {}},
      {"text box after the button", kPathRow, 21000, {2520, 0, 3244, 232}, {5788, -16, 300, 240}},
      {"text box after the button, scroll bar",
       kPathRow,
       3000,
       {2520, 0, 2988, 232},
       {5532, -16, 300, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid().Move(kGridLeft, kGridTop, kGridWidth, c.gridHeight);
    // Leaving for another row makes the next click enter the row afresh, so that the editor is
    // placed for the new grid height even when two cases use the same row.
    ASSERT_TRUE(Click(kSizeRow));
    ASSERT_TRUE(Click(c.row));
    ui::Control* editor = panel->GetEdtControl(c.row);
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(editor->Visible());
    Rect expected = c.editor;
    // Added after the click, so that it uses the grid's top row as it stands with the editor open.
    expected.top += RowTop(c.row);
    EXPECT_EQ(expected, RectOf(*editor));
    EXPECT_EQ(c.extButton.width != 0, host->m_infExtensionBtn.Visible());
    if (c.extButton.width != 0) {
      Rect button = c.extButton;
      button.top += RowTop(c.row);
      EXPECT_EQ(button, RectOf(host->m_infExtensionBtn));
    }
  }
}

// The extension and symbol edit buttons share the outermost place, 5788. The browse button sits
// one width further left, 5788 - 300 = 5488. The extension button moves there too once the edit
// button is visible, so the order of the calls below decides the result.
TEST_F(ControlManagerEditingTest, buttons_sit_at_the_right_end_of_the_row) {
  ASSERT_TRUE(Click(kQueryRow));
  int32_t top = RowTop(kQueryRow) - 16;
  EXPECT_EQ((Rect{5788, top, 300, 240}), RectOf(host->m_infExtensionBtn));
  cm->MoveBtnEdt();
  EXPECT_EQ((Rect{5788, top, 300, 240}), RectOf(host->m_infEditorBtn));
  cm->MoveBtnBrw();
  EXPECT_EQ((Rect{5488, top, 300, 240}), RectOf(host->m_infBrowserBtn));
  // Left of the symbol edit button while that one shows.
  cm->MoveBtnExt();
  EXPECT_EQ((Rect{5488, top, 300, 240}), RectOf(host->m_infExtensionBtn));
}

// The width would be 40 - 56 = -16; it is held at 0, and the box still counts as visible.
TEST_F(ControlManagerEditingTest, a_cell_narrower_than_56_twips_gives_a_box_of_width_0) {
  Grid().SetColWidth(1, 40);
  ASSERT_TRUE(Click(kNameRow));
  EXPECT_EQ(0, Ascii().Width());
  EXPECT_TRUE(Ascii().Visible());
}

// Opening and leaving editors without a change must not mark the project as modified. List index 1
// is "Node", counted from 0 in Link, Node, Sub-link.
TEST_F(ControlManagerEditingTest, entering_a_row_shows_its_editor_with_the_cell_value) {
  ASSERT_TRUE(Click(kNameRow));
  EXPECT_TRUE(Ascii().HasFocus());
  EXPECT_EQ("Pump", Ascii().Text());
  ASSERT_TRUE(Click(kKindRow));
  EXPECT_FALSE(Ascii().Visible());
  EXPECT_TRUE(List().HasFocus());
  EXPECT_EQ(1, List().ListIndex());
  ASSERT_TRUE(Click(kDefinitionRow));  // a section row has no editor
  EXPECT_FALSE(List().Visible());
  EXPECT_TRUE(panel->saves.empty());
  EXPECT_FALSE(vxo->modified);
}

// The first three editors store on Enter even when the value is unchanged. The text box stores
// nothing then, so its case expects no save, no modified flag and no Changed.
TEST_F(ControlManagerEditingTest,
       enter_commits_the_list_combo_and_unicode_box_but_only_hides_the_text_box) {
  auto ascii = [](ControlManagerEditingTest* t) -> ui::Control* { return &t->Ascii(); };
  auto unicode = [](ControlManagerEditingTest* t) -> ui::Control* { return &t->Unicode(); };
  auto list = [](ControlManagerEditingTest* t) -> ui::Control* { return &t->List(); };
  auto edit = [](ControlManagerEditingTest* t) -> ui::Control* { return &t->Edit(); };
  const struct {
    int32_t row;
    ui::Control* (*editor)(ControlManagerEditingTest*);
    Saves saves;
  } cases[] = {
      {kKindRow, list, {{kKindRow, "Node"}}},
      {kLayerRow, edit, {{kLayerRow, "Roads"}}},
      {kCaptionRow, unicode, {{kCaptionRow, "Pump station"}}},
      {kNameRow, ascii, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    panel->saves.clear();
    // Cleared for each case because Changed is raised only when the flag turns from false to true;
    // left set, the second case would count 0.
    vxo->modified = false;
    host->changes = 0;
    ASSERT_TRUE(Click(kSizeRow));
    ASSERT_TRUE(Click(c.row));
    ui::Control* editor = c.editor(this);
    ASSERT_TRUE(editor->UserPressKey(ui::vbKeyReturn));
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(c.saves, panel->saves);
    EXPECT_EQ(!c.saves.empty(), vxo->modified);
    EXPECT_EQ(c.saves.empty() ? 0 : 1, host->changes);
  }
}

// Typing goes in at the start of the opened text, so "Big" before "Pump" gives "BigPump". Enter
// only hides the box; the text is stored when the next click takes the focus away.
TEST_F(ControlManagerEditingTest,
       a_text_box_hidden_by_enter_commits_a_changed_text_when_it_loses_the_focus) {
  ASSERT_TRUE(Click(kNameRow));
  ASSERT_TRUE(Ascii().UserType("Big"));
  ASSERT_TRUE(Ascii().UserPressKey(ui::vbKeyReturn));
  EXPECT_FALSE(Ascii().Visible());
  EXPECT_TRUE(panel->saves.empty());
  ASSERT_TRUE(Click(kSizeRow));
  EXPECT_EQ((Saves{{kNameRow, "BigPump"}}), panel->saves);
  EXPECT_EQ("BigPump", Grid().TextMatrix(kNameRow, 1));
}

// Down first commits the pending text, then enters the next row, whose own editor opens and takes
// the focus. The same key moves the row or not depending only on whether the editor is visible,
// which Enter switches here.
TEST_F(ControlManagerEditingTest, up_and_down_in_a_hidden_editor_move_the_row) {
  ASSERT_TRUE(Click(kNameRow));
  ASSERT_TRUE(Ascii().UserType("Z"));
  ASSERT_TRUE(Ascii().UserPressKey(ui::vbKeyReturn));
  ASSERT_TRUE(Ascii().HasFocus());  // hidden, it keeps the focus and gets the next key
  int16_t key = ui::vbKeyDown;
  Ascii().OnKeyDown(key, 0);
  EXPECT_EQ((Saves{{kNameRow, "ZPump"}}), panel->saves);
  EXPECT_EQ(kCaptionRow, Grid().Row());
  EXPECT_TRUE(Unicode().HasFocus());
  // Shown, the editor keeps the key for itself.
  key = ui::vbKeyUp;
  Unicode().OnKeyDown(key, 0);
  EXPECT_EQ(kCaptionRow, Grid().Row());
  ASSERT_TRUE(Unicode().UserPressKey(ui::vbKeyReturn));
  key = ui::vbKeyUp;
  Unicode().OnKeyDown(key, 0);
  EXPECT_EQ(kNameRow, Grid().Row());
}

// Putting the cell's text back matters beyond the display: a changed text is stored when the box
// loses the focus, so a leftover "xyz" would be saved by the later click on another row.
TEST_F(ControlManagerEditingTest, escape_restores_the_cell_and_stores_nothing) {
  ASSERT_TRUE(Click(kNameRow));
  ASSERT_TRUE(Ascii().UserType("xyz"));
  ASSERT_TRUE(Ascii().UserPressKey(ui::vbKeyEscape));
  EXPECT_EQ("Pump", Ascii().Text());
  EXPECT_FALSE(Ascii().Visible());
  EXPECT_TRUE(Grid().HasFocus());
  // A click on the same row does not open the editor again; a typed key does.
  ASSERT_TRUE(Click(kNameRow));
  EXPECT_FALSE(Ascii().Visible());
  ASSERT_TRUE(Click(kSizeRow));
  EXPECT_TRUE(panel->saves.empty());
  EXPECT_FALSE(vxo->modified);
}

// The key replaces the old value instead of joining it, and the caret is set behind it. That is
// why the following "5" gives "75"; with the caret at 0 it would give "57".
TEST_F(ControlManagerEditingTest, a_typed_key_opens_the_editor_holding_that_key) {
  ASSERT_TRUE(Click(kSizeRow));
  ASSERT_TRUE(Ascii().UserPressKey(ui::vbKeyEscape));
  ASSERT_TRUE(Grid().UserType("7"));
  EXPECT_TRUE(Ascii().Visible());
  EXPECT_TRUE(Ascii().HasFocus());
  EXPECT_EQ("7", Ascii().Text());
  EXPECT_EQ(1, Ascii().SelStart());
  ASSERT_TRUE(Ascii().UserType("5"));
  ASSERT_TRUE(Click(kNameRow));
  EXPECT_EQ((Saves{{kSizeRow, "75"}}), panel->saves);

  // The list takes no character: it opens on the row's value.
  ASSERT_TRUE(Click(kKindRow));
  ASSERT_TRUE(List().UserPressKey(ui::vbKeyEscape));
  ASSERT_TRUE(Grid().UserType("x"));
  EXPECT_TRUE(List().Visible());
  EXPECT_EQ("Node", List().Text());
}

// No text is changed here, so this covers untouched editors only. A changed text box is stored on
// leaving, as other tests show.
TEST_F(ControlManagerEditingTest, leaving_a_cell_hides_the_editor_without_storing) {
  ASSERT_TRUE(Click(kKindRow));
  ASSERT_TRUE(Click(kLayerRow));
  EXPECT_FALSE(List().Visible());
  ASSERT_TRUE(Click(kCaptionRow));
  EXPECT_FALSE(Edit().Visible());
  ASSERT_TRUE(Click(kNameRow));
  EXPECT_FALSE(Unicode().Visible());
  EXPECT_TRUE(panel->saves.empty());
}

// Only spaces are cut, and only at the ends. In the first text the tab stops the trimming on the
// right, so "Valve" keeps its tab. One value is committed by leaving the row, the other by Enter.
TEST_F(ControlManagerEditingTest, a_commit_trims_blanks_of_text_editors_only) {
  ASSERT_TRUE(Click(kNameRow));
  Ascii().SetText("  Valve\t  ");
  ASSERT_TRUE(Click(kCaptionRow));
  Unicode().SetText(" Station ");
  ASSERT_TRUE(Unicode().UserPressKey(ui::vbKeyReturn));
  EXPECT_EQ((Saves{{kNameRow, "Valve\t"}, {kCaptionRow, "Station"}}), panel->saves);
}

// Index 2 is the third entry. No Enter is needed: the choice itself stores the value, hides the
// list and, through Changed, enables the save button.
TEST_F(ControlManagerEditingTest, choosing_a_list_entry_commits_it) {
  ASSERT_TRUE(Click(kKindRow));
  ASSERT_TRUE(List().UserSelect(2));
  EXPECT_FALSE(List().Visible());
  EXPECT_EQ((Saves{{kKindRow, "Sub-link"}}), panel->saves);
  EXPECT_EQ(1, host->changes);
  EXPECT_TRUE(host->m_btnSave.Enabled());
}

// Both commits reach the panel, but the second finds the project already modified and neither
// writes the flag nor raises Changed again.
TEST_F(ControlManagerEditingTest, changed_is_raised_once_when_the_project_turns_modified) {
  ASSERT_TRUE(Click(kKindRow));
  ASSERT_TRUE(List().UserPressKey(ui::vbKeyReturn));
  ASSERT_TRUE(Click(kLayerRow));
  ASSERT_TRUE(Edit().UserPressKey(ui::vbKeyReturn));
  EXPECT_EQ(2u, panel->saves.size());
  EXPECT_EQ(1, host->changes);
  EXPECT_EQ(1, vxo->modifiedWrites);
}

// The step goes to the next entry and wraps at the end: index 1 goes to 2, and 2 goes to 0. A
// value not in the list starts at -1 and so lands on 0. An empty list has nothing to step to,
// stores nothing and stays at -1.
TEST_F(ControlManagerEditingTest, a_double_click_steps_the_list_round_and_stores_it) {
  struct Case {
    const char* value;
    std::vector<std::string> entries;
    Saves saves;
  };
  const Case cases[] = {
      {"Node", {"Link", "Node", "Sub-link"}, {{kKindRow, "Sub-link"}}},
      {"Sub-link", {"Link", "Node", "Sub-link"}, {{kKindRow, "Link"}}},
      {"Other", {"Link", "Node", "Sub-link"}, {{kKindRow, "Link"}}},
      {"Node", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto tabs = SampleTabs();
    // Index 3 in the first tab has to remain the row shown at kKindRow; inserting a sample row
    // before it would alter the wrong one.
    tabs[0].second[3].value = c.value;
    tabs[0].second[3].entries = c.entries;
    panel = std::make_shared<TestPanel>(tabs);
    host->ShowPanel(panel);
    ASSERT_TRUE(Grid().UserDblClickCell(kKindRow, 1));
    EXPECT_EQ(c.saves, panel->saves);
    if (c.entries.empty()) {
      EXPECT_EQ(-1, List().ListIndex());
    }
    // Leaves the row, so that the next case's double click enters it again.
    ASSERT_TRUE(Click(kSizeRow));
  }
}

// The editor floats at a fixed place in the window, so it cannot stay open while the cells move
// beneath it. Unlike Enter, scrolling stores the text box at once.
TEST_F(ControlManagerEditingTest, scrolling_stores_the_open_editor_into_the_cell) {
  ASSERT_TRUE(Click(kNameRow));
  ASSERT_TRUE(Ascii().UserType("Q"));
  ASSERT_TRUE(Grid().UserScroll(5));
  EXPECT_FALSE(Ascii().Visible());
  EXPECT_EQ((Saves{{kNameRow, "QPump"}}), panel->saves);
  EXPECT_TRUE(vxo->modified);
}

TEST_F(ControlManagerEditingTest, the_extension_button_reaches_the_panel_with_the_selected_row) {
  ASSERT_TRUE(Click(kQueryRow));
  ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
  EXPECT_EQ(std::vector<int32_t>{kQueryRow}, panel->extClicks);
}

}  // namespace
}  // namespace designer::testing
