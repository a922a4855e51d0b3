// The four popup menus as the main window's Load builds them.
#include <gtest/gtest.h>

#include "MainWindowTest.h"
#include "com/Variant.h"

namespace designer::testing {
namespace {

// A row as the user sees it; `parent` is the row index of its submenu parent (0: top level).
struct Row {
  // Separators and headings mostly have an empty key, so rows are matched by position and not by
  // key. DiagramToolbarDivider is a separator with a key, because a command-line start hides it
  // through IndexForKey.
  const char* key;
  // Compared exactly as spelt, including the "&" before the access key and a tab with the shortcut
  // text, as in "E&xit\tAlt+F4".
  const char* caption;
  // The defaults let a row stop after the last field it needs. Fields are filled in order, so a
  // row that sets only the parent must spell out the ones before it, as the separator under
  // CollapseExpandTop does.
  const char* status = "";
  const char* image = nullptr;    // image key, null for no picture
  // Null stands for a missing Variant, which is not the same as a Variant holding an empty string.
  const char* command = nullptr;  // item data, null for none
  // Counted from 1 over the whole menu, separators and submenu rows included. A row inserted above
  // a submenu therefore shifts this number for all its children: WebTraining has 12 because
  // WebTrainingTop is the twelfth row.
  int32_t parent = 0;
};

// A caption of "-" alone is a plain separator, while text after the dash, as in "-Edit Vertices",
// makes a heading.
constexpr const char* kSeparatorCaption = "-";

// Holds the comparison that the four tests share. Each test calls Show, which runs Load, before it
// touches a menu, since the menu pointers are empty until then.
class MenusTest : public MainWindowTest {
 protected:
  // Walks the menu and the table side by side and checks each property of a row. Only the first
  // check is fatal; the others go on, so one run lists the differences of all rows.
  void ExpectRows(const ui::PopupMenu& menu, const std::vector<Row>& rows) {
    // This must stop the helper, because the loop runs to menu.Count() and would read past the end
    // of rows if the menu were longer. It leaves only the helper, not the calling test.
    ASSERT_EQ(menu.Count(), static_cast<int32_t>(rows.size())) << menu.Name();
    for (int32_t i = 1; i <= menu.Count(); ++i) {
      // Menu rows count from 1 and the vector from 0, so menu row 12 is rows[11].
      const Row& row = rows[static_cast<size_t>(i - 1)];
      SCOPED_TRACE(menu.Name() + " row " + std::to_string(i) + " " + row.key);
      EXPECT_EQ(menu.ItemKey(i), row.key);
      EXPECT_EQ(menu.ItemCaption(i), row.caption);
      EXPECT_EQ(menu.ItemStatusText(i), row.status);
      // No menu row carries help text; the descriptions are all in the status text.
      EXPECT_EQ(menu.ItemHelpText(i), "");
      // ils16 counts its pictures from 1 and the menu its icons from 0, hence the subtraction: the
      // first picture is icon 0, and -1 means no icon.
      EXPECT_EQ(menu.ItemIcon(i), row.image ? main_->ils16.IndexOfKey(row.image) - 1 : -1);
      if (row.image) {
        // An image index of 0 would turn the expected icon into -1, the same as no picture, and
        // the check above could pass. This one makes sure that the list really holds the key.
        EXPECT_GT(main_->ils16.IndexOfKey(row.image), 0);
      }
      if (row.command) {
        EXPECT_EQ(menu.ItemData(i), com::Variant(row.command));
      } else {
        // A row without a command must carry no data at all; ProjectEdit, for instance, is
        // recognised by its key when clicked.
        EXPECT_TRUE(menu.ItemData(i).IsMissing());
      }
      EXPECT_EQ(menu.ItemParent(i), row.parent);
      // The enabled state is the state refresh's, which Load runs (RefreshMainButtonsTest).
      EXPECT_FALSE(menu.Checked(i));
      // Holds for an ordinary start only. A command-line start hides DiagramToolbarDivider,
      // ProjectOpen and ProjectClose.
      EXPECT_TRUE(menu.ItemVisible(i));
    }
  }
};

// Twenty rows in a fixed order. The web rows carry their address as item data and repeat it at the
// end of the status text, so a changed address has to be changed in both places.
TEST_F(MenusTest, the_file_menu_holds_the_project_rows_the_help_section_and_exit_last) {
  Show();
  // Fatal, because the next line dereferences the pointer, which stays empty when Load fails
  // before it builds the menus.
  ASSERT_TRUE(main_->m_mnuFile);
  const ui::PopupMenu& menu = *main_->m_mnuFile;
  EXPECT_EQ(menu.Name(), "FileMenu");
  EXPECT_EQ(menu.Owner(), main_->hWnd());
  // The address is compared: the menu must use the window's own image list, on which ExpectRows
  // bases its icon numbers.
  EXPECT_EQ(menu.ImageListRef(), &main_->ils16);
  EXPECT_FALSE(menu.AlternateDrawStyle());
  ExpectRows(
      menu,
      {
          {"DiagramToolbar", "&Diagram Toolbar", "Show or hide the Diagram toolbar", "Toolbar"},
          {"DiagramToolbarDivider", kSeparatorCaption},
          {"ProjectOpen", "&Open...", "Browse to open a schematic project", "ProjectOpen",
           "CommandOpenProject"},
          {"ProjectClose", "&Close", "Close the schematic project", "ProjectClose",
           "CommandCloseProject"},
          {"", kSeparatorCaption},
          {"ProjectEdit", "&Edit...", "Edit the schematic project", "ProjectEdit"},
          {"ProjectSave", "Sa&ve", "Save the schematic project", "ProjectSave",
           "CommandSaveProject"},
          // The help section: its heading's title is cleaned of "&" and the trailing "...".
          {"", "-Plexis on the Web"},
          {"WebOnlineHelp", "Online &Help", "Go to the Online Help web page: https://help.example/",
           "HelpWebPage", "https://help.example/"},
          {"WebDictionary", "Online &Dictionary",
           "Go to the Online Dictionary web page: https://dictionary.example/", "HelpWebPage",
           "https://dictionary.example/"},
          {"WebSupport", "&Support Center",
           "Go to the Support Center web page: https://support.example/", "HelpWebPage",
           "https://support.example/"},
          {"WebTrainingTop", "&Training"},
          {"WebTraining", "Instructor-Led &Training",
           "Go to the Instructor-Led Training web page: https://training.example/", "HelpWebPage",
           "https://training.example/", 12},
          {"WebELearning", "&E-Learning",
           "Go to the E-Learning web page: https://elearning.example/", "HelpWebPage",
           "https://elearning.example/", 12},
          {"WebDeveloper", "De&veloper Network",
           "Go to the Developer Network web page: https://developer.example/", "HelpWebPage",
           "https://developer.example/"},
          {"Help", "Plexis Designer &Help\tF1",
           "Display the help topics for Corvane Plexis Designer", "Help"},
          {"", kSeparatorCaption},
          {"About", "&About...", "Display information about this application", "Designer"},
          {"", kSeparatorCaption},
          {"ExitApp", "E&xit\tAlt+F4", "Exit Plexis designer"},
      });
}

// Ten rows, all at the top level. EditorToolbar is a toggle without a command; ShowToolbarBand
// ticks it when the editor band is shown.
TEST_F(MenusTest, the_diagram_menu_holds_the_editor_toggle_and_the_diagram_commands) {
  Show();
  ASSERT_TRUE(main_->m_mnuDiagram);
  EXPECT_EQ(main_->m_mnuDiagram->Name(), "DiagramMenu");
  ExpectRows(
      *main_->m_mnuDiagram,
      {
          {"EditorToolbar", "&Editor Toolbar", "Show or hide the Editor Toolbar", "Toolbar"},
          {"", kSeparatorCaption},
          {"DiagramOpen", "&Open Schematic Diagrams...", "Open existing schematic diagrams",
           "DiagramOpen", "CommandOpenDiagramForm"},
          {"DiagramSave", "&Save Diagram Layout", "Save the layout of the active schematic diagram",
           "DiagramSave", "CommandSaveDiagram"},
          {"", kSeparatorCaption},
          {"DiagramNewView", "New &View", "Create a new view of the active diagram",
           "DiagramNewView", "CommandNewView"},
          {"DiagramRefresh", "&Refresh Diagram", "Refresh the active diagram", "DiagramRefresh",
           "CommandRefreshDiagram"},
          {"", kSeparatorCaption},
          {"Copy", "Cop&y", "Copy the active diagram view to the Windows clipboard", "Copy",
           "CommandCopy"},
          {"Print", "&Print", "Print the active diagram view", "Print", "CommandPrint"},
      });
}

// The parents are NodeAlignTop at row 4, CollapseExpandTop at row 7 and MirroringTop at row 13.
// "Colllapse" is the caption the menu really has, so correcting it only here breaks the test. The
// mirroring rows share one command and differ in the part after "#".
TEST_F(MenusTest, the_editor_menu_has_three_submenus_and_keeps_the_captions_as_spelt) {
  Show();
  ASSERT_TRUE(main_->m_mnuEditor);
  EXPECT_EQ(main_->m_mnuEditor->Name(), "EditorMenu");
  ExpectRows(
      *main_->m_mnuEditor,
      {
          {"Undo", "&Undo", "Undo the last schematic action", "Undo"},
          {"Redo", "&Redo", "Redo the previously undone schematic action", "Redo"},
          {"", kSeparatorCaption},
          {"NodeAlignTop", "&Align Nodes"},
          {"NodeAlignHorizontal", "Align &Horizontally", "Align the selected nodes horizontally",
           "NodeAlignHorizontal", "CommandHorizontalAlignment", 4},
          {"NodeAlignVertical", "Align &Vertically", "Align the selected nodes vertically",
           "NodeAlignVertical", "CommandVerticalAlignment", 4},
          {"CollapseExpandTop", "Collapse/E&xpand"},
          {"CollapseHierarchy", "Colllapse &Hierarchy", "Collapse a branch from selected nodes",
           "CollapseHierarchy", "CommandCollapseTree", 7},
          {"CollapseSelectedSet", "Colllapse &Selected Set", "Collapse selected elements",
           "CollapseSelectedSet", "CommandCollapse", 7},
          {"", kSeparatorCaption, "", nullptr, nullptr, 7},
          {"ExpandByLevel", "Expand By &Level", "Expand by level the selected collapsed nodes",
           "ExpandByLevel", "CommandExpand", 7},
          {"ExpandAll", "Expand &All", "Fully expand the selected collapsed nodes", "ExpandAll",
           "CommandExpandAll", 7},
          {"MirroringTop", "&Mirroring Symbol Labels"},
          {"Mirroring_None", "&No Mirroring", "Reset symmetry attributes on selected objects",
           "Mirroring_None", "CommandSymmetry#ovraVxNoSymmetry", 13},
          {"Mirroring_XAxis", "&X-Axis Mirroring", "Set horizontal symmetry on selected objects",
           "Mirroring_XAxis", "CommandSymmetry#ovraVxSymmetryHorizontal", 13},
          {"Mirroring_YAxis", "&Y-Axis Mirroring", "Set vertical symmetry on selected objects",
           "Mirroring_YAxis", "CommandSymmetry#ovraVxSymmetryVertical", 13},
          {"Mirroring_XYAxis", "XY-&Axis Mirroring", "Set centered symmetry on selected objects",
           "Mirroring_XYAxis", "CommandSymmetry#ovraVxSymmetryCentered", 13},
          {"", kSeparatorCaption},
          {"BypassSelectedNodes", "&Bypass Selected Nodes",
           "Redraw all or a selected set of links to avoid node crossings", "BypassSelectedNodes",
           "CommandByPassNode"},
          {"RemoveAllVertices", "Remove All &Vertices",
           "Remove all vertices on all or a selected set of links", "RemoveAllVertices",
           "CommandRemoveLinkPoints"},
      });
}

// The heading is row 1 and has neither key nor picture, so the tools start at row 2. They are
// top-level rows, as a heading is not a submenu parent.
TEST_F(MenusTest, the_vertex_tool_menu_has_a_heading_and_the_three_vertex_tools) {
  Show();
  ASSERT_TRUE(main_->m_mnuEditorVertexTool);
  EXPECT_EQ(main_->m_mnuEditorVertexTool->Name(), "EditorVertexToolMenu");
  ExpectRows(*main_->m_mnuEditorVertexTool,
             {
                 {"", "-Edit Vertices"},
                 {"VertexAdd", "&Add Vertex", "Add a vertex on a link by clicking along the link",
                  "VertexAdd", "CommandSetAddLinkPointMode"},
                 {"VertexMove", "Move &Vertex",
                  "Move a vertex on a link by clicking and dragging the vertex", "VertexMove",
                  "CommandSetMoveLinkPointMode"},
                 {"VertexRemove", "&Remove Vertex", "Remove a vertex by clicking the vertex",
                  "VertexRemove", "CommandSetRemoveLinkPointMode"},
             });
}

}  // namespace
}  // namespace designer::testing
