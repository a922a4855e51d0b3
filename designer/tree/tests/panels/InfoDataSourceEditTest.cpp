// The data source panel opening the data source dialog, in the project editor over a project
// with the Access data sources "Roads" and "Rivers".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "editors/frmVXDataSource.h"
#include "gdb/Database.h"
#include "grid/ControlManager.h"
#include "panels/InfoDataSource.h"
#include "schematic/Classes.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/TreeView.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace {

// Each test queues its answer first and then triggers the dialog, because the dialog is modal and
// the call that opens it returns after it has closed. An empty script afterwards proves that the
// dialog did open and used up the answer. Both data sources point at the same database file, so
// name and object identity are what distinguish them.
class InfoDataSourceEditTest : public ProjectEditorTest {
 protected:
  // The order matters: the base fixture comes first because AccessSource works through its edit_,
  // the database file is created before the sources that name it, and both sources are in the
  // project before the editor is shown.
  void SetUp() override {
    ProjectEditorTest::SetUp();
    mdb_ = dir_.File("network.mdb");
    gdb::Database::Open(mdb_, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY);");
    roads_ = AccessSource("Roads");
    rivers_ = AccessSource("Rivers");
    Editor().Show();
  }

  // The checks are EXPECT rather than ASSERT because a fatal assertion needs a function returning
  // void. A failed step is therefore reported and the source is still returned.
  com::ComPtr<IVxDataSource> AccessSource(const char* name) {
    com::ComPtr<IVxDataSource> made;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDataSourceKind1, &made));
    EXPECT_EQ(S_OK, made->SetName(name));
    EXPECT_EQ(S_OK, made->SetConnectionString(mdb_));
    EXPECT_EQ(S_OK, edit_->AddDataSource(made.Get()));
    return made;
  }
  InfoDataSource& Panel() { return *Editor().PanelObjects().dataSource; }
  // A failed ASSERT here leaves this helper alone, not the test, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop there as well.
  void ClickSource(const char* name) {
    ui::Node* node = Tree().GetDataSourceNode(name);
    ASSERT_NE(node, nullptr) << name;
    ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*node));
    ASSERT_EQ(Editor().CurrentInfo(), Editor().PanelObjects().dataSource);
  }
  // Column 1 of the pane's row labelled `label`.
  std::string Shown(const std::string& label) {
    // A negative row means the label is missing; the placeholder text keeps that case apart from a
    // row whose cell is blank.
    const int32_t row = Editor().CtrlManager()->GetRow(label);
    return row < 0 ? std::string("(no row)") : Editor().m_infHFGrid.TextMatrix(row, 1);
  }
  // Answers the next data source dialog with `action`.
  void Answer(std::function<void(frmVXDataSource&)> action) {
    // The action is copied into the queued lambda because it runs later, when the dialog opens.
    // Callers capture locals by reference, so the dialog must open before their test ends. The
    // reference cast throws if the form is of another class.
    ui::Script().QueueAction("frmVXDataSource", [action](ui::Form& form) {
      action(dynamic_cast<frmVXDataSource&>(form));
    });
  }
  void CreateAccessSource(frmVXDataSource& dialog, const char* name) {
    ui::act::Type("m_textName", name)(dialog);
    const auto kinds = frmVXDataSource::kListKinds;
    // The list index is the position of kind 1 in kListKinds, so the choice follows a reordered
    // list: if kind 1 stood third, index 2 would be selected.
    ui::act::Select("m_cmbType",
                    int32_t(std::find(kinds.begin(), kinds.end(), 1) - kinds.begin()))(dialog);
    ui::act::Type("m_textFile", mdb_)(dialog);
    ui::act::Click("m_btnOK")(dialog);
  }

  // Members are destroyed in reverse order, so the directory declared first outlives both data
  // sources that refer to a file in it.
  win::testing::ScopedTempDir dir_;
  std::string mdb_;
  com::ComPtr<IVxDataSource> roads_;
  com::ComPtr<IVxDataSource> rivers_;
};

// The panel is initialised with a null data source, so the dialog must start without one. After OK
// the new source has to appear in both places: in the pane's rows and as the tree's current node.
TEST_F(InfoDataSourceEditTest, a_new_data_source_made_in_the_dialog_is_shown) {
  frmVXTree& editor = Editor();
  Panel().Init(editor, nullptr);
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_FALSE(dialog.DataSource());
    EXPECT_TRUE(dialog.SelectInTree());
    EXPECT_EQ(dialog.Controller(), editor.CtrlManager());
    EXPECT_EQ(dialog.Owner(), &editor);
    EXPECT_TRUE(dialog.IsModal());
    CreateAccessSource(dialog, "DS3");
  });
  // The second argument reaches the dialog as SelectInTree: true here, false in the rename test.
  Panel().Edit("", true);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(Shown("Name"), "DS3");
  EXPECT_EQ(Shown("Type"), "Access Database");
  ASSERT_NE(editor.CurrentNode(), nullptr);
  EXPECT_EQ(editor.CurrentNode()->Text(), "DS3");
  EXPECT_FALSE(ui::App().FindForm("frmVXDataSource"));
}

TEST_F(InfoDataSourceEditTest, a_data_source_renamed_in_the_dialog_is_shown_under_its_new_name) {
  ASSERT_NO_FATAL_FAILURE(ClickSource("Roads"));
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), roads_.Get()));
    EXPECT_FALSE(dialog.SelectInTree());
    ui::act::Type("m_textName", "Streets")(dialog);
    // The file typed again lets OK save.
    ui::act::Type("m_textFile", mdb_)(dialog);
    ui::act::Click("m_btnOK")(dialog);
  });
  Panel().Edit("Roads", false);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(Shown("Name"), "Streets");
}

TEST_F(InfoDataSourceEditTest, cancel_keeps_the_data_source_looked_up_and_shows_nothing_new) {
  ASSERT_NO_FATAL_FAILURE(ClickSource("Roads"));
  const int32_t nameRow = Editor().CtrlManager()->GetRow("Name");
  // The marker text stands in the cell so that a redraw would be noticed. If cancel refreshed the
  // pane, the marker would be overwritten.
  Editor().m_infHFGrid.SetTextMatrix(nameRow, 1, "as it was");
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), rivers_.Get()));
    ui::act::Click("m_btnCancel")(dialog);
  });
  Panel().Edit("Rivers", true);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(Shown("Name"), "as it was");
  // Displaying the panel now shows Rivers, although Roads was the node clicked: Edit switched the
  // panel to the source it looked up, and cancelling did not switch it back.
  Panel().Display();
  EXPECT_EQ(Shown("Name"), "Rivers");

  // The next edit gets a fresh dialog, loaded for its own data source.
  EXPECT_FALSE(ui::App().FindForm("frmVXDataSource"));
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_EQ(dialog.m_textName.Text(), "Roads");
    ui::act::Click("m_btnCancel")(dialog);
  });
  Panel().Edit("Roads", true);
  EXPECT_TRUE(ui::Script().Empty());
}

// The whole path is driven from a right click on the node. Unlike the edit button, the menu item
// opens the dialog with SelectInTree off, yet the tree must still end up with the new name and
// without the old one.
TEST_F(InfoDataSourceEditTest, the_nodes_edit_menu_item_edits_its_data_source_and_renews_the_tree) {
  ui::Node* roads = Tree().GetDataSourceNode("Roads");
  ASSERT_NE(roads, nullptr);
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), roads_.Get()));
    EXPECT_FALSE(dialog.SelectInTree());
    ui::act::Type("m_textName", "Streets")(dialog);
    ui::act::Type("m_textFile", mdb_)(dialog);
    ui::act::Click("m_btnOK")(dialog);
  });
  // The choice is queued before the mouse event, since the popup menu asks for it while
  // UserMouseUp is still running.
  ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("mnuDataSourceEdit")));
  roads->EnsureVisible();
  ui::TreeView& tree = Editor().vxTreeView;
  const std::vector<ui::Node*> shown = tree.DisplayedNodes();
  // The row is counted from the first visible one, so EnsureVisible has to scroll before TopIndex
  // is read. A node at displayed position 5 with TopIndex 2 gives row 3, and the click lands at 3
  // * kRowHeight + 130, the 130 being an offset from that row's top edge.
  const auto row = std::find(shown.begin(), shown.end(), roads) - shown.begin() - tree.TopIndex();
  ASSERT_TRUE(tree.UserMouseUp(ui::vbRightButton, 0, 100,
                               static_cast<int32_t>(row) * ui::TreeView::kRowHeight + 130));
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(Shown("Name"), "Streets");
  EXPECT_NE(Tree().GetDataSourceNode("Streets"), nullptr);
  EXPECT_EQ(Tree().GetDataSourceNode("Roads"), nullptr);
}

// The button takes its data source from the clicked node, with no name passed by the test, and
// opens the dialog with SelectInTree on.
TEST_F(InfoDataSourceEditTest, the_edit_button_edits_the_current_nodes_data_source) {
  ASSERT_NO_FATAL_FAILURE(ClickSource("Roads"));
  EXPECT_TRUE(Editor().m_infEditAttribute.Visible());
  EXPECT_EQ(Editor().m_infEditAttribute.Caption(), "Edit");
  Answer([&](frmVXDataSource& dialog) {
    EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(), roads_.Get()));
    EXPECT_TRUE(dialog.SelectInTree());
    ui::act::Click("m_btnCancel")(dialog);
  });
  ASSERT_TRUE(Editor().m_infEditAttribute.UserClick());
  EXPECT_TRUE(ui::Script().Empty());
}

}  // namespace
}  // namespace designer::testing
