// The three toolbars as the main window's Load builds them, and how their check buttons
// behave.
#include <gtest/gtest.h>

#include "MainWindowTest.h"
#include "com/Variant.h"

namespace designer::testing {
namespace {

// A button as the user sees it. Separators have no key; a menu button shows a caption
// instead of a tooltip.
struct Button {
  // Rows below fill these fields by position, so their order here is part of every table. A
  // separator gives only key and style; its remaining fields keep their defaults, and
  // ExpectButtons checks those as well.
  const char* key;
  int32_t style;
  const char* tooltip = "";
  const char* description = "";
  const char* image = nullptr;    // image key, null for no picture
  const char* command = nullptr;  // item data, null for none
  const char* caption = "";
};

// The editor toolbar has one further separator, written out there as {"", 7} because its style
// differs from this one.
constexpr Button kSeparatorButton{"", 1};

// Puts the caption in the last field and leaves the tooltip empty. The command stays null, so
// ExpectButtons demands that a menu button has missing item data.
Button MenuButton(const char* key, const char* caption, const char* description) {
  return {key, 16, "", description, "Down", nullptr, caption};
}

class ToolbarsTest : public MainWindowTest {
 protected:
  // Compares a toolbar with its expected rows in order, so an added, lost or swapped button fails.
  // The ASSERT on the count protects the loop from indexing past the end of `buttons`; it leaves
  // only this helper, and the calling test goes on with its next line.
  void ExpectButtons(const ui::Toolbar& toolbar, const std::vector<Button>& buttons) {
    EXPECT_EQ(toolbar.ImageListRef(), &main_->ils16);
    EXPECT_TRUE(toolbar.Created());
    ASSERT_EQ(toolbar.Buttons().Count(), static_cast<int32_t>(buttons.size())) << toolbar.Name();
    for (int32_t i = 1; i <= toolbar.Buttons().Count(); ++i) {
      // Toolbar items count from 1 and the vector from 0: item 3 of the file toolbar is compared
      // with buttons[2], the ProjectOpen row.
      const Button& expected = buttons[static_cast<size_t>(i - 1)];
      const ui::ToolbarButton& button = toolbar.Buttons().Item(i);
      // The position is part of the trace because separators have an empty key and could not be
      // told apart by it.
      SCOPED_TRACE(toolbar.Name() + " button " + std::to_string(i) + " " + expected.key);
      EXPECT_EQ(button.Key(), expected.key);
      EXPECT_EQ(button.ToolTipText(), expected.tooltip);
      EXPECT_EQ(button.Description(), expected.description);
      EXPECT_EQ(button.Caption(), expected.caption);
      // The button's image index is one less than the position in the image list: a picture at
      // position 1 is expected as 0. A button without a picture has -1.
      EXPECT_EQ(button.ImageIndex(),
                expected.image ? main_->ils16.IndexOfKey(expected.image) - 1 : -1);
      // A position of 0 would make the expected value above 0 - 1 = -1, the same as for no
      // picture, and a button that lost its image could pass. Demanding a position above 0 rules
      // that out.
      if (expected.image) {
        EXPECT_GT(main_->ils16.IndexOfKey(expected.image), 0);
      }
      if (expected.command) {
        EXPECT_EQ(button.ItemData(), com::Variant(expected.command));
      } else {
        // A button without a command must hold a missing value, which is not the same as an empty
        // command name. ProjectEdit and Undo are such rows.
        EXPECT_TRUE(button.ItemData().IsMissing());
      }
      // The enabled state is the state refresh's, which Load runs (RefreshMainButtonsTest).
      EXPECT_FALSE(button.Checked());
      EXPECT_TRUE(button.Visible());
      // This button is the place of the layout task box, so it must host that picture box. Its
      // style is not compared, which means the 0 in its row is never checked.
      if (std::string(expected.key) == "LayoutTask") {
        EXPECT_EQ(button.HostedControl(), &main_->picLayoutTask);
      } else {
        EXPECT_EQ(button.Style(), expected.style);
        EXPECT_FALSE(button.HostedControl());
      }
    }
  }

  // Shows the Diagram and Editor bands so that the user reaches their buttons.
  void ShowAllBands() {
    main_->ShowToolbarBand(frmMain::kDiagramBand, true);
    main_->ShowToolbarBand(frmMain::kEditorBand, true);
  }
  bool Pressed(ui::Toolbar& toolbar, const char* key) {
    return toolbar.Buttons().Item(key).Checked();
  }
  // The ASSERT ends only this helper, so after a refused click the test continues and its own
  // expectations fail too; the key in the message shows which click it was.
  void Click(ui::Toolbar& toolbar, const char* key) {
    ASSERT_TRUE(toolbar.UserClickButton(toolbar.Buttons().Item(key))) << key;
  }
};

// Seven items in all. ProjectEdit is the one row with a picture but no command, so its item data
// must be missing while its neighbours name theirs.
TEST_F(ToolbarsTest, the_file_toolbar_repeats_the_project_rows_after_its_menu_button) {
  Show();
  ExpectButtons(main_->tbrFile,
                {
                    MenuButton("FileMenu", "&File", "Open the File menu (Alt+F)"),
                    kSeparatorButton,
                    {"ProjectOpen", 16, "&Open...", "Browse to open a schematic project",
                     "ProjectOpen", "CommandOpenProject"},
                    {"ProjectClose", 16, "&Close", "Close the schematic project", "ProjectClose",
                     "CommandCloseProject"},
                    kSeparatorButton,
                    {"ProjectEdit", 16, "&Edit...", "Edit the schematic project", "ProjectEdit"},
                    {"ProjectSave", 16, "Sa&ve", "Save the schematic project", "ProjectSave",
                     "CommandSaveProject"},
                });
}

// Styles differ by behaviour: the zoom and pan rows share 22 and Legend alone has 18, while the
// plain buttons have 16. The click tests further down show what follows from that. The three
// window buttons carry no command, so their item data must be missing.
TEST_F(ToolbarsTest, the_diagram_toolbar_holds_the_view_tools_legend_and_window_buttons) {
  Show();
  ExpectButtons(
      main_->tbrDiagram,
      {
          MenuButton("DiagramMenu", "&Diagram", "Open the Diagram menu (Alt+D)"),
          kSeparatorButton,
          {"DiagramOpen", 16, "&Open Schematic Diagrams...", "Open existing schematic diagrams",
           "DiagramOpen", "CommandOpenDiagramForm"},
          {"DiagramSave", 16, "&Save Diagram Layout",
           "Save the layout of the active schematic diagram", "DiagramSave", "CommandSaveDiagram"},
          kSeparatorButton,
          {"DiagramNewView", 16, "New &View", "Create a new view of the active diagram",
           "DiagramNewView", "CommandNewView"},
          {"DiagramRefresh", 16, "&Refresh Diagram", "Refresh the active diagram", "DiagramRefresh",
           "CommandRefreshDiagram"},
          kSeparatorButton,
          {"ZoomIn", 22, "&Zoom In", "Zoom in by clicking a point or dragging a box", "ZoomIn",
           "CommandSetZoomInMode"},
          {"ZoomOut", 22, "Zoom &Out", "Zoom out by clicking a point or dragging a box", "ZoomOut",
           "CommandSetZoomOutMode"},
          {"Pan", 22, "&Pan", "Pan the active diagram view", "Pan", "CommandSetPanMode"},
          kSeparatorButton,
          {"ZoomToFullExtent", 16, "&Full Extent",
           "Zoom to the full extent of the active diagram view", "ZoomToFullExtent",
           "CommandFitAll"},
          {"ZoomToSelection", 16, "&Zoom To Selection",
           "Zoom to the selected schematic elements in the active diagram view", "ZoomToSelection",
           "CommandFit"},
          kSeparatorButton,
          {"Legend", 18, "Show/Hide &Legend", "Show or hide the legend in the active diagram",
           "Legend", "CommandLegend"},
          kSeparatorButton,
          {"WindowsCascade", 16, "Cascade &Views",
           "Arrange diagram views as overlapping tiled windows", "WindowsCascade"},
          {"WindowsTileHorizontal", 16, "Tile Views &Horizontally",
           "Arrange diagram views as horizontal, non-overlapping tiled windows",
           "WindowsTileHorizontal"},
          {"WindowsTileVertical", 16, "Tile Views &Vertically",
           "Arrange diagram views as vertical, non-overlapping tiled windows",
           "WindowsTileVertical"},
      });
}

// Image keys need not match button keys here: VertexTool shows "VertexMove",
// RemoveSelectedElements "Delete", LayoutApply "Apply" and LayoutEditParams "EditProperties".
// Undo, Redo and the layout rows have no command. A row moved across a separator fails even if its
// own fields are right, because the comparison goes by position.
TEST_F(ToolbarsTest, the_editor_toolbar_holds_the_edit_tools_and_the_layout_task_box) {
  Show();
  ExpectButtons(main_->tbrEditor,
                {
                    MenuButton("EditorMenu", "&Editor", "Open the Editor menu (Alt+E)"),
                    kSeparatorButton,
                    {"SelectElements", 22, "&Select Schematic Elements",
                     "Select schematic elements by clicking or dragging a box", "SelectElements",
                     "CommandSetSelectMode"},
                    {"SelectEdit", 22, "&Edit/Move Schematic Elements",
                     "Select and move schematic elements by clicking or dragging a box",
                     "SelectEdit", "CommandSetMoveGraphicOrLabelMode"},
                    {"", 7},
                    {"VertexTool", 30, "Move &Vertex",
                     "Move a vertex on a link by clicking and dragging the vertex", "VertexMove",
                     "CommandSetMoveLinkPointMode"},
                    kSeparatorButton,
                    {"SymbolSizeDecrease", 16, "&Decrease Symbol Sizes",
                     "Decrease the size of all or a selected set of symbols", "SymbolSizeDecrease",
                     "CommandDecreaseSymbolSize"},
                    {"SymbolSizeIncrease", 16, "&Increase Symbol Sizes",
                     "Increase the size of all or a selected set of symbols", "SymbolSizeIncrease",
                     "CommandIncreaseSymbolSize"},
                    kSeparatorButton,
                    {"LabelSizeDecrease", 16, "D&ecrease Label Sizes",
                     "Decrease the size of all or a selected set of labels", "LabelSizeDecrease",
                     "CommandDecreaseTextSize"},
                    {"LabelSizeIncrease", 16, "I&ncrease Label Sizes",
                     "Increase the size of all or a selected set of labels", "LabelSizeIncrease",
                     "CommandIncreaseTextSize"},
                    kSeparatorButton,
                    {"RemoveSelectedElements", 16, "&Remove Selected Elements",
                     "Remove the selected elements", "Delete", "CommandRemoveElement"},
                    kSeparatorButton,
                    {"Undo", 16, "&Undo", "Undo the last schematic action", "Undo"},
                    {"Redo", 16, "&Redo", "Redo the previously undone schematic action", "Redo"},
                    kSeparatorButton,
                    {"LayoutTask", 0, "", "Select a layout task"},
                    {"LayoutApply", 16, "&Apply Layout Task",
                     "Perform selected schematic layout task", "Apply"},
                    {"LayoutEditParams", 16, "Layout &Properties",
                     "Show the selected schematic layout properties form", "EditProperties"},
                });
  EXPECT_EQ(main_->lblLayoutTask.Text(), "Layout Task:");
  EXPECT_EQ(main_->cboLayoutTask.ToolTipText(), "Layout Task Dropdown List");
  // ExpectButtons has checked that the button points to the box; this checks the other direction,
  // that the box lies in the toolbar.
  EXPECT_EQ(main_->picLayoutTask.Container(), &main_->tbrEditor);
}

TEST_F(ToolbarsTest, legend_is_pressed_and_released_in_turn) {
  Show();
  ShowAllBands();
  // The button's own toggling: the dispatch's refresh sets Legend from the active view.
  main_->tbrDiagram.OnButtonClick = nullptr;
  // Three clicks, because the last one shows that a released button can be pressed again. Load
  // leaves it released, so the first click must press it.
  for (bool pressed : {true, false, true}) {
    Click(main_->tbrDiagram, "Legend");
    EXPECT_EQ(Pressed(main_->tbrDiagram, "Legend"), pressed);
  }
}

// ZoomOut is clicked twice in a row: a tool that is already pressed stays pressed, where Legend
// would be released. ZoomIn comes first and last, so it is also pressed again after the others
// have released it.
TEST_F(ToolbarsTest, the_view_tools_release_each_other) {
  Show();
  ShowAllBands();
  ui::Toolbar& toolbar = main_->tbrDiagram;
  for (const char* key : {"ZoomIn", "Pan", "ZoomOut", "ZoomOut", "ZoomIn"}) {
    Click(toolbar, key);
    // Checks all three tools after each click, so exactly the clicked one may be pressed. The
    // conversion to std::string makes the comparison go by text and not by pointer.
    for (const char* other : {"ZoomIn", "ZoomOut", "Pan"})
      EXPECT_EQ(Pressed(toolbar, other), std::string(other) == key) << key << " " << other;
  }
}

// VertexTool stands behind the separator of style 7 and has style 30, where the two select tools
// have 22, yet all three must release each other. The order of clicks crosses that separator in
// both directions: SelectElements to VertexTool, back to SelectEdit, and over again.
TEST_F(ToolbarsTest, the_edit_tools_form_one_group_across_their_separator) {
  Show();
  ShowAllBands();
  ui::Toolbar& toolbar = main_->tbrEditor;
  for (const char* key : {"SelectElements", "VertexTool", "SelectEdit", "VertexTool"}) {
    Click(toolbar, key);
    for (const char* other : {"SelectElements", "SelectEdit", "VertexTool"})
      EXPECT_EQ(Pressed(toolbar, other), std::string(other) == key) << key << " " << other;
  }
  // A plain button between the groups presses nothing.
  Click(toolbar, "SymbolSizeDecrease");
  // The loop ended with VertexTool pressed, and the click on a plain button must leave it so. The
  // plain button itself does not stay down.
  EXPECT_TRUE(Pressed(toolbar, "VertexTool"));
  EXPECT_FALSE(Pressed(toolbar, "SymbolSizeDecrease"));
}

}  // namespace
}  // namespace designer::testing
