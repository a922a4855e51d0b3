// The project editor on the Qt display (offscreen), used with real Qt events: the project tree
// expanded and a node clicked, its panel shown, and a grid cell edited by real key presses and
// stored in the project. The window is grabbed to a PNG file under the build folder.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>
#include <vector>

#include "grid/ControlManager.h"
#include "mainwin/testing/EditorTest.h"
#include "ui/MessagePump.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/Screen.h"

namespace designer::testing {
namespace {

using uiqt::testing::OnQtDisplay;

class ProjectTreeDisplayTest : public OnQtDisplay<EditorTest> {
 protected:
  QTreeWidget* TreeWidget() { return qobject_cast<QTreeWidget*>(WidgetOf(Editor().vxTreeView)); }
  // The item showing the node (the mirror keeps the node's serial with it).
  QTreeWidgetItem* ItemOf(const ui::Node& node) {
    for (QTreeWidgetItemIterator it(TreeWidget()); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toULongLong() == node.Serial()) return *it;
    return nullptr;
  }
  void ClickNode(const ui::Node& node) {
    QTreeWidgetItem* item = ItemOf(node);
    ASSERT_NE(item, nullptr) << node.Text();
    QTest::mouseClick(TreeWidget()->viewport(), Qt::LeftButton, {},
                      TreeWidget()->visualItemRect(item).center());
    ui::DoEvents();
  }
  QAbstractScrollArea* GridView() {
    return qobject_cast<QAbstractScrollArea*>(WidgetOf(Editor().m_infHFGrid));
  }
  // A point inside the grid's cell in its view, at the place the model gives the cell.
  QPoint CellPoint(int32_t row, int32_t col) {
    const ui::HFlexGrid& grid = Editor().m_infHFGrid;
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t c = 0; c < col; ++c) x += grid.ColWidth(c);
    for (int32_t r = 0; r < grid.FixedRows(); ++r) y += grid.RowHeight(r);
    for (int32_t r = grid.TopRow(); r < row; ++r) y += grid.RowHeight(r);
    return {x / win::TwipsPerPixelX() + 6, y / win::TwipsPerPixelY() + 4};
  }
  void ClickCell(int32_t row, int32_t col) {
    ASSERT_NE(GridView(), nullptr);
    QTest::mouseClick(GridView()->viewport(), Qt::LeftButton, {}, CellPoint(row, col));
    ui::DoEvents();
  }
};

TEST_F(ProjectTreeDisplayTest, every_node_of_the_tree_shows_its_picture) {
  ElementType("Fittings", kVxNode, true);
  Editor().Show();
  ui::DoEvents();
  int shown = 0;
  for (QTreeWidgetItemIterator it(TreeWidget()); *it; ++it, ++shown) {
    const QPixmap picture = (*it)->icon(0).pixmap(16, 16);
    ASSERT_FALSE(picture.isNull()) << (*it)->text(0).toStdString();
    // Drawn, not a blank square.
    const QImage image = picture.toImage();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << (*it)->text(0).toStdString();
  }
  EXPECT_GT(shown, 3);
}

TEST_F(ProjectTreeDisplayTest,
       a_clicked_node_shows_its_panel_and_a_name_typed_in_its_grid_is_stored) {
  auto fittings = ElementType("Fittings", kVxNode, true);
  com::ComPtr<IVxProperty> property;
  ASSERT_EQ(fittings->CreateProperty("Label", 2063, 0, 0, property.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::DoEvents();
  ui::Node* target = Tree().GetPropertyNode(Tree().GetElementTypeNode("Fittings"), "Label");
  ASSERT_NE(target, nullptr);

  // Each ancestor clicked and expanded by the Right key, top down.
  std::vector<ui::Node*> path;
  for (ui::Node* up = target->Parent(); up; up = up->Parent()) path.insert(path.begin(), up);
  for (ui::Node* node : path) {
    ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
    QTest::keyClick(TreeWidget(), Qt::Key_Right);
    ui::DoEvents();
    EXPECT_TRUE(node->Expanded()) << node->Text();
    EXPECT_TRUE(ItemOf(*node)->isExpanded()) << node->Text();
  }
  ASSERT_NO_FATAL_FAILURE(ClickNode(*target));
  EXPECT_EQ(editor.CurrentNode(), target);
  EXPECT_EQ(TreeWidget()->currentItem(), ItemOf(*target));
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetOf(editor.m_infLabel))->text().toStdString(), "Label");
  EXPECT_TRUE(WidgetOf(editor.m_infHFGrid)->isVisible());

  // The name's value cell entered by a click: the panel floats its text box over the cell.
  const int32_t row = editor.CtrlManager()->GetRow("Name");
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(ClickCell(row, 1));
  ui::TextBox& box = editor.m_infTxtBoxU.Visible() ? static_cast<ui::TextBox&>(editor.m_infTxtBoxU)
                                                   : editor.m_infTxtBox;
  ASSERT_TRUE(box.Visible());
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(box));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  const QPoint cell = GridView()->viewport()->mapTo(WidgetOf(editor), CellPoint(row, 1));
  EXPECT_EQ(WidgetOf(editor)->childAt(cell), edit);
  Grab(editor, "designer-project-tree-editing");

  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "Caption");
  QTest::keyClick(edit, Qt::Key_Return);
  ui::DoEvents();
  // Leaving the editor for another cell commits it.
  ASSERT_NO_FATAL_FAILURE(ClickCell(row == 1 ? 2 : 1, 1));
  com::Bstr name;
  ASSERT_EQ(property->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Caption");
  EXPECT_EQ(editor.m_infHFGrid.TextMatrix(row, 1), "Caption");
  EXPECT_EQ(ItemOf(*Tree().GetPropertyNode(Tree().GetElementTypeNode("Fittings"), "Caption"))
                ->text(0)
                .toStdString(),
            "Caption");
  Grab(editor, "designer-project-tree");
}

// Records the rows of the next popup menu and dismisses it.
class PopupRows {
 public:
  PopupRows() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll_.stop();
      for (QAction* action : menu->actions()) rows_ << action->text();
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll_.start(1);
  }
  const QStringList& Rows() const { return rows_; }

 private:
  QTimer poll_;
  QStringList rows_;
};

TEST_F(ProjectTreeDisplayTest, a_right_click_on_a_node_selected_by_code_in_a_closed_folder_is_its) {
  ElementType("Fittings", kVxNode, true);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::DoEvents();
  // The project selects a new node in a folder the model keeps closed, as after a creation:
  // the screen opens the folder to show the selection.
  ui::Node* fittings = Tree().GetElementTypeNode("Fittings");
  ASSERT_NE(fittings, nullptr);
  fittings->Parent()->SetExpanded(false);
  editor.vxTreeView.SetSelectedItem(fittings);
  ui::DoEvents();
  QTreeWidgetItem* item = ItemOf(*fittings);
  ASSERT_NE(item, nullptr);
  TreeWidget()->scrollToItem(item);
  ui::DoEvents();
  PopupRows popup;
  QTest::mouseClick(TreeWidget()->viewport(), Qt::RightButton, {},
                    TreeWidget()->visualItemRect(ItemOf(*fittings)).center());
  ui::DoEvents();
  ASSERT_NE(editor.CurrentNode(), nullptr);
  EXPECT_EQ(editor.CurrentNode()->Text(), "Fittings");
  EXPECT_TRUE(popup.Rows().contains("Create Attribute..."))
      << popup.Rows().join(" | ").toStdString();
}

TEST_F(ProjectTreeDisplayTest, the_menu_key_and_shift_f10_open_the_selected_nodes_menu) {
  ElementType("Fittings", kVxNode, true);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::DoEvents();
  ui::Node* fittings = Tree().GetElementTypeNode("Fittings");
  ASSERT_NE(fittings, nullptr);
  for (ui::Node* up = fittings->Parent(); up; up = up->Parent()) up->SetExpanded(true);
  ui::DoEvents();
  ASSERT_NO_FATAL_FAILURE(ClickNode(*fittings));
  ASSERT_EQ(editor.CurrentNode(), fittings);
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
              {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    PopupRows popup;
    TreeWidget()->setFocus();
    QTest::keyClick(TreeWidget(), k.key, k.modifiers);
    ui::DoEvents();
    EXPECT_TRUE(popup.Rows().contains("Create Attribute..."))
        << popup.Rows().join(" | ").toStdString();
    EXPECT_EQ(editor.CurrentNode(), fittings);
  }
}

// A name typed in the grid and Enter pressed, then the person goes on to the tree: the name is
// stored, and the grid, the pane's caption and the tree show it at once.
TEST_F(ProjectTreeDisplayTest, a_renamed_object_shows_its_new_name_in_the_grid_and_the_tree) {
  auto fittings = ElementType("Fittings", kVxNode, true);
  Attribute(fittings.As<IVxObjectType>().Get(), "Label", 0);
  com::ComPtr<IVxProperty> property;
  ASSERT_EQ(fittings->CreateProperty("Label", 2063, 0, 0, property.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IVxFlagModel> flagModel;
  ASSERT_EQ(edit_->CreateFlagModel(com::Bstr("Label"), flagModel.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::DoEvents();
  const struct {
    const char* kind;
    std::function<ui::Node*(const std::string&)> node;
  } kinds[] = {
      {"attribute",
       [&](const std::string& name) {
         return Tree().GetAttributeNode(Tree().GetElementTypeNode("Fittings"), name);
       }},
      {"property",
       [&](const std::string& name) {
         return Tree().GetPropertyNode(Tree().GetElementTypeNode("Fittings"), name);
       }},
      {"flag model", [&](const std::string& name) { return Tree().GetFlagModelNode(name); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    ui::Node* target = kind.node("Label");
    ASSERT_NE(target, nullptr);
    for (ui::Node* up = target->Parent(); up; up = up->Parent()) up->SetExpanded(true);
    ui::DoEvents();
    ASSERT_NO_FATAL_FAILURE(ClickNode(*target));
    const int32_t row = editor.CtrlManager()->GetRow("Name");
    ASSERT_GE(row, 0);
    ASSERT_NO_FATAL_FAILURE(ClickCell(row, 1));
    ASSERT_TRUE(editor.m_infTxtBox.Visible());
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(editor.m_infTxtBox));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "Caption");
    QTest::keyClick(edit, Qt::Key_Return);
    ui::DoEvents();
    ASSERT_NO_FATAL_FAILURE(ClickNode(*target));

    ui::Node* renamed = kind.node("Caption");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(kind.node("Label"), nullptr);
    ASSERT_NE(ItemOf(*renamed), nullptr);
    EXPECT_EQ(ItemOf(*renamed)->text(0).toStdString(), "Caption");
    EXPECT_EQ(TreeWidget()->currentItem(), ItemOf(*renamed));
    EXPECT_EQ(editor.m_infHFGrid.TextMatrix(row, 1), "Caption");
    EXPECT_EQ(qobject_cast<QLabel*>(WidgetOf(editor.m_infLabel))->text().toStdString(), "Caption");
  }
}

// Enter hides the name's text box, which keeps the focus: the person's next keys go to it, not to
// a button that Enter would press, and Down stores the name and moves to the next row.
TEST_F(ProjectTreeDisplayTest, after_enter_the_hidden_text_box_keeps_the_keys) {
  auto fittings = ElementType("Fittings", kVxNode, true);
  com::ComPtr<IVxFlagModel> flagModel;
  ASSERT_EQ(edit_->CreateFlagModel(com::Bstr("Label"), flagModel.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::DoEvents();
  ui::Node* target = Tree().GetFlagModelNode("Label");
  ASSERT_NE(target, nullptr);
  for (ui::Node* up = target->Parent(); up; up = up->Parent()) up->SetExpanded(true);
  ui::DoEvents();
  ASSERT_NO_FATAL_FAILURE(ClickNode(*target));
  const int32_t row = editor.CtrlManager()->GetRow("Name");
  ASSERT_NO_FATAL_FAILURE(ClickCell(row, 1));
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(editor.m_infTxtBox));
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "Caption");
  QTest::keyClick(edit, Qt::Key_Return);
  ui::DoEvents();
  ASSERT_FALSE(editor.m_infTxtBox.Visible());
  ASSERT_TRUE(editor.m_infTxtBox.HasFocus());
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(qobject_cast<QPushButton*>(focused), nullptr) << focused->metaObject()->className();

  QTest::keyClick(focused, Qt::Key_Down);
  ui::DoEvents();
  com::Bstr name;
  ASSERT_EQ(flagModel->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Caption");
  EXPECT_EQ(editor.m_infHFGrid.TextMatrix(row, 1), "Caption");
  EXPECT_EQ(editor.m_infHFGrid.Row(), row + 1);
  ASSERT_NE(Tree().GetFlagModelNode("Caption"), nullptr);
  EXPECT_EQ(ItemOf(*Tree().GetFlagModelNode("Caption"))->text(0).toStdString(), "Caption");
}

}  // namespace
}  // namespace designer::testing
