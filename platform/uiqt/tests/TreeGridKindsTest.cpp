// The tree view and the flex grid on the Qt display: shown, changed in the model and seen in
// the widget, changed by real Qt input and seen in the model with the form's handler run; an
// editor floated over a grid cell; syncs by difference.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/ImageList.h"
#include "ui/MessagePump.h"
#include "ui/Pictures.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "win/ImageFiles.h"
#include "win/Resources.h"
#include "win/Screen.h"

namespace tree_grid_kinds {

// The form the tests share. Its handlers append to `heard` in the order they run, so a test can
// compare the exact sequence of events. They capture `this`, so the form has to stay where it was
// built.
struct TreeGridForm : ui::Form {
  TreeGridForm() : ui::Form("frmTreeGrid") {
    Move(0, 0, 9000, 6000);
    tree.Move(120, 120, 3000, 3000);
    grid.Move(3300, 120, 5000, 3000);
    editor.Move(0, 0, 900, 240);
    editor.SetVisible(false);
    // The fixture holds the form as a member, so this runs before SetUp registers "TreeGridBlue".
    // The name is given first and has its picture by the time the form is shown.
    images.Add(0, "blue", "TreeGridBlue");
    tree.SetImageList(&images);
    // The root comes first because the next two nodes name its key as their parent.
    tree.Nodes().Add(nullptr, ui::tvwLast, "root", "Root", "blue");
    tree.Nodes().Add("root", ui::tvwChild, "a", "Alpha");
    tree.Nodes().Add("root", ui::tvwChild, "b", "Beta");
    grid.SetRows(20);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 1, "Name");
    grid.SetTextMatrix(1, 0, "1");
    tree.OnNodeClick = [this](ui::Node& node) { heard.push_back("node click " + node.Text()); };
    tree.OnExpand = [this](ui::Node& node) { heard.push_back("expand " + node.Text()); };
    tree.OnCollapse = [this](ui::Node& node) { heard.push_back("collapse " + node.Text()); };
    tree.OnAfterLabelEdit = [this](int16_t&, std::string& text) {
      heard.push_back("label " + text);
    };
    grid.OnEnterCell = [this] {
      heard.push_back("enter " + std::to_string(grid.Row()) + "," + std::to_string(grid.Col()));
    };
    // A program's in-place editor: a key typed on the grid floats the text box over the
    // current cell; Enter stores its text in the cell.
    grid.OnKeyPress = [this](int32_t& keyAscii) {
      // CellLeft and CellTop count from the grid's corner, while the editor is placed on the form,
      // so the grid's own position is added.
      editor.Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop(), grid.CellWidth(),
                  grid.CellHeight());
      editor.SetText(std::string(1, static_cast<char>(keyAscii)));
      // The caret goes behind the key that opened the editor; otherwise "p" followed by "ipe"
      // would not read "pipe".
      editor.SetSelStart(1);
      editor.SetVisible(true);
      // Focus comes after showing, since a hidden control cannot take it.
      editor.SetFocus();
    };
    editor.OnKeyDown = [this](int16_t& keyCode, int16_t) {
      if (keyCode != ui::vbKeyReturn) return;
      // Stores into the grid's current cell, which is still the one the editor was floated over.
      grid.SetText(editor.Text());
      editor.SetVisible(false);
      grid.SetFocus();
      heard.push_back("stored " + editor.Text());
    };
  }
  // Declared before the tree, which is given its address, so that it is destroyed after the tree.
  ui::ImageList images{*this, "ilsTree"};
  ui::TreeView tree{*this, "tvwTree"};
  ui::HFlexGrid grid{*this, "grdCells"};
  ui::TextBox editor{*this, "txtCell"};
  std::vector<std::string> heard;
};

class TreeGridKindsTest : public QtDisplayTest {
 protected:
  void SetUp() override {
    QtDisplayTest::SetUp();
    win::ModuleResources resources;
    // The 9 is the number by which RegisterPicture below finds this bitmap in the module.
    resources.bitmaps.push_back({9, 2, 2, 24, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}});
    win::RegisterResources("UiQtTreeGridPictures", 0, resources);
    ui::RegisterPicture("TreeGridBlue", "UiQtTreeGridPictures", 9, win::IMAGE_BITMAP);
    form.Show();
    ui::DoEvents();
  }

 public:
  // These helpers are public because the case table's functions call them through a
  // TreeGridKindsTest reference, which a derived test class may not do with protected members.
  QTreeWidget* Tree() { return WidgetOf<QTreeWidget>(form.tree); }
  // Goes from the key to the model's text and looks for that text in the widget. Model and widget
  // must therefore be in step, and the text unique, as the first match wins; null when the widget
  // does not show the text.
  QTreeWidgetItem* ItemOf(const char* key) {
    const std::string text = form.tree.Nodes().Item(key).Text();
    const auto found = Tree()->findItems(QString::fromStdString(text), Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  // A point inside a cell of the grid's widget, from the model's twips.
  QPoint CellPoint(int32_t row, int32_t col) {
    // Adds up the columns and rows before the cell from the grid's first one, so it holds only
    // while the grid is not scrolled. The 5 pixels step off the cell's border: cell 0,0 gives (5,
    // 5).
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t c = 0; c < col; ++c) x += form.grid.ColWidth(c);
    for (int32_t r = 0; r < row; ++r) y += form.grid.RowHeight(r);
    return {x / win::TwipsPerPixelX() + 5, y / win::TwipsPerPixelY() + 5};
  }
  // Qt delivers mouse events of a scroll area to its viewport; keys go to the widget itself.
  QWidget* ViewportOf(const ui::Control& control) {
    return WidgetOf<QAbstractScrollArea>(control)->viewport();
  }
  QColor PixelAt(const ui::Control& control, QPoint point) {
    return WidgetOf(control)->grab().toImage().pixelColor(point);
  }
  TreeGridForm form;
};

// One row of the table, its steps run in the order of the fields. `heard` lists the events of the
// whole case, those set off by changeModel included.
struct TreeGridCase {
  const char* kind;
  std::function<void(TreeGridForm&)> changeModel;
  std::function<void(TreeGridKindsTest&, TreeGridForm&)> expectWidget;
  std::function<void(TreeGridKindsTest&, TreeGridForm&)> actInQt;
  std::function<void(TreeGridForm&)> expectModel;
  std::vector<std::string> heard;
};

// The cases share one form and build on each other, so their order matters: the node "c" added in
// the first is renamed in the third, and the second starts from the selection the first left.
TEST_F(TreeGridKindsTest, each_kind_follows_the_model_and_takes_real_input) {
  const std::vector<TreeGridCase> cases = {
      {"TreeView click",
       [](TreeGridForm& f) {
         // Expanding from code runs no handler, which is why no "expand Root" is expected below.
         f.tree.Nodes().Item("root").SetExpanded(true);
         f.tree.Nodes().Add("root", ui::tvwChild, "c", "Gamma");
       },
       [](TreeGridKindsTest& t, TreeGridForm&) {
         QTreeWidgetItem* root = t.Tree()->topLevelItem(0);
         ASSERT_NE(root, nullptr);
         EXPECT_TRUE(root->isExpanded());
         ASSERT_EQ(root->childCount(), 3);
         EXPECT_EQ(root->child(2)->text(0), "Gamma");
         EXPECT_FALSE(root->icon(0).isNull());
         EXPECT_EQ(t.Tree()->currentItem(), root);
       },
       [](TreeGridKindsTest& t, TreeGridForm&) {
         QTest::mouseClick(t.Tree()->viewport(), Qt::LeftButton, {},
                           t.Tree()->visualItemRect(t.ItemOf("b")).center());
       },
       [](TreeGridForm& f) { EXPECT_EQ(f.tree.SelectedItem(), &f.tree.Nodes().Item("b")); },
       {"node click Beta"}},
      {"TreeView keys",
       [](TreeGridForm& f) { f.tree.Nodes().Item("b").SetText("Bravo"); },
       [](TreeGridKindsTest& t, TreeGridForm&) { EXPECT_EQ(t.ItemOf("b")->text(0), "Bravo"); },
       [](TreeGridKindsTest& t, TreeGridForm&) {
         t.Tree()->setFocus();
         // From Beta, Up goes to Alpha; the first Left goes from that leaf to its parent Root, and
         // the second collapses Root. Moves by key are heard as node clicks too.
         QTest::keyClick(t.Tree(), Qt::Key_Up);
         QTest::keyClick(t.Tree(), Qt::Key_Left);
         QTest::keyClick(t.Tree(), Qt::Key_Left);
       },
       [](TreeGridForm& f) {
         EXPECT_EQ(f.tree.SelectedItem(), &f.tree.Nodes().Item("root"));
         EXPECT_FALSE(f.tree.Nodes().Item("root").Expanded());
       },
       {"node click Alpha", "node click Root", "collapse Root"}},
      {"TreeView label",
       [](TreeGridForm& f) {
         f.tree.Nodes().Item("root").SetExpanded(true);
         f.tree.Nodes().Item("c").SetSelected(true);
       },
       [](TreeGridKindsTest& t, TreeGridForm&) {
         EXPECT_TRUE(t.Tree()->topLevelItem(0)->isExpanded());
         EXPECT_EQ(t.Tree()->currentItem(), t.ItemOf("c"));
       },
       [](TreeGridKindsTest& t, TreeGridForm&) {
         t.Tree()->setFocus();
         QTest::keyClick(t.Tree(), Qt::Key_F2);
         auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_NE(edit, nullptr);
         // Selecting all makes the typed text replace "Gamma" instead of adding to it.
         edit->selectAll();
         QTest::keyClicks(edit, "Delta");
         QTest::keyClick(edit, Qt::Key_Return);
         // The view takes the edit at its next turn of events.
         QApplication::processEvents();
       },
       [](TreeGridForm& f) { EXPECT_EQ(f.tree.Nodes().Item("c").Text(), "Delta"); },
       {"label Delta"}},
      {"MSHFlexGrid",
       [](TreeGridForm& f) {
         f.grid.SetTextMatrix(2, 1, "Pipe");
         // The colour below goes to the current cell, so the row is set first. Unlike the tree's
         // changes from code, this one is heard, as "enter 3,1".
         f.grid.SetRow(3);
         f.grid.SetCellBackColor(0x0000FF);
       },
       [](TreeGridKindsTest& t, TreeGridForm& f) {
         // The model's colour is 0x00BBGGRR, so 0x0000FF is red.
         EXPECT_EQ(t.PixelAt(f.grid, t.CellPoint(3, 1)), QColor(255, 0, 0));
         // Compares the cell holding "Pipe" with an empty one in the same column, which shows that
         // text is drawn without depending on a font's exact pixels.
         EXPECT_NE(t.WidgetOf(f.grid)->grab(QRect(t.CellPoint(2, 1), QSize(40, 8))).toImage(),
                   t.WidgetOf(f.grid)->grab(QRect(t.CellPoint(4, 1), QSize(40, 8))).toImage());
       },
       [](TreeGridKindsTest& t, TreeGridForm& f) {
         QWidget* grid = t.WidgetOf(f.grid);
         QTest::mouseClick(t.ViewportOf(f.grid), Qt::LeftButton, {}, t.CellPoint(5, 2));
         ui::DoEvents();
         QTest::keyClick(grid, Qt::Key_Down);
       },
       [](TreeGridForm& f) {
         EXPECT_EQ(f.grid.Row(), 6);
         EXPECT_EQ(f.grid.Col(), 2);
       },
       {"enter 3,1", "enter 5,2", "enter 6,2"}},
  };
  for (const TreeGridCase& c : cases) {
    SCOPED_TRACE(c.kind);
    form.heard.clear();
    c.changeModel(form);
    ui::DoEvents();
    // A failed ASSERT in a case's function leaves only that function; the loop still goes on to
    // the input.
    c.expectWidget(*this, form);
    c.actInQt(*this, form);
    ui::DoEvents();
    c.expectModel(form);
    EXPECT_EQ(form.heard, c.heard);
  }
  SaveGrab(*WidgetOf(form), "uiqt-tree-and-grid");
}

TEST_F(TreeGridKindsTest, an_editor_floated_over_a_cell_sits_on_it_and_takes_the_keys) {
  form.grid.SetRow(2);
  form.grid.SetCol(1);
  ui::DoEvents();
  QWidget* grid = WidgetOf(form.grid);
  grid->setFocus();
  // Drops the "enter" events that moving to the cell set off.
  form.heard.clear();
  QTest::keyClick(grid, Qt::Key_P);
  ui::DoEvents();
  auto* edit = WidgetOf<QLineEdit>(form.editor);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_TRUE(edit->hasFocus());
  const QPoint cell = ViewportOf(form.grid)->mapTo(WidgetOf(form), CellPoint(2, 1));
  // childAt gives the topmost child at the point, so this proves the editor lies above the grid
  // there.
  EXPECT_EQ(WidgetOf(form)->childAt(cell), edit);
  SaveGrab(*WidgetOf(form), "uiqt-grid-editor");
  QTest::keyClicks(edit, "ipe");
  QTest::keyClick(edit, Qt::Key_Return);
  ui::DoEvents();
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "pipe");
  EXPECT_EQ(form.heard, (std::vector<std::string>{"stored pipe"}));
  EXPECT_FALSE(edit->isVisible());
  EXPECT_TRUE(grid->hasFocus());
}

TEST_F(TreeGridKindsTest,
       one_change_in_a_large_tree_or_grid_updates_one_item_and_keeps_the_scroll) {
  ui::Node& root = form.tree.Nodes().Item("root");
  root.SetExpanded(true);
  for (int i = 0; i < 2000; ++i)
    form.tree.Nodes().Add("root", ui::tvwChild, "n" + std::to_string(i),
                          "Node " + std::to_string(i));
  form.grid.SetRows(1000);
  ui::DoEvents();
  Tree()->verticalScrollBar()->setValue(500);
  ui::DoEvents();
  EXPECT_EQ(form.tree.TopIndex(), 500);
  form.tree.Nodes().Item("n700").SetText("Changed");
  // Syncs directly, so that LastSync counts just the one change made above.
  Display().Sync();
  EXPECT_EQ(Display().LastSync().created, 0);
  EXPECT_EQ(Display().LastSync().updated, 1);
  EXPECT_EQ(ItemOf("n700")->text(0), "Changed");
  EXPECT_EQ(Tree()->verticalScrollBar()->value(), 500);
  form.tree.Nodes().Remove("n3");
  form.tree.Nodes().Add("n5", ui::tvwNext, "new", "Inserted");
  form.grid.SetTextMatrix(900, 1, "far");
  Display().Sync();
  // Matches the three changes above: a node removed, a node inserted and a grid cell set.
  EXPECT_EQ(Display().LastSync().updated, 3);
  // Alpha, Beta and 2000 nodes, less one removed and plus one inserted.
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 2002);
  // Without n3 the children run Alpha, Beta, n0, n1, n2, n4, n5, which puts n5 at 6 and the new
  // node at 7.
  EXPECT_EQ(Tree()->topLevelItem(0)->child(7)->text(0), "Inserted");
}

}  // namespace tree_grid_kinds
