// The designer driven on the Qt display (offscreen) as a person drives it, with real Qt mouse and
// key events only: a dataset made in a new geodatabase file, an element type with an attribute
// and a property, a diagram type through the wizard, a second element type right-clicked as
// soon as it shows and given an attribute whose name comes from an input method, a behaviour,
// the property renamed in its panel, the checklist, the save, and the dataset closed and opened
// again. Each window passed through is checked by the layout check and grabbed to a PNG file
// under the build folder.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXCreateBehavior.h"
#include "dialogs/frmVXCreateElementType.h"
#include "dialogs/frmVXCreateObjectTypeAttribute.h"
#include "dialogs/frmVXCreateProperty.h"
#include "editors/frmVXIDEditor.h"
#include "foundation/Start.h"
#include "gdb/Catalog.h"
#include "grid/ControlManager.h"
#include "grid/ModelTree.h"
#include "mainwin/StartUp.h"
#include "mainwin/frmMain.h"
#include "schematic/Components.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/frmVXTree.h"
#include "tree/frmVerify.h"
#include "ui/Application.h"
#include "ui/MessagePump.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/testing/LayoutCheck.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/Screen.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace {

using uiqt::testing::OnQtDisplay;

// The program's own start, on a registry and toolkit of the test's own.
class DesignerProgramTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Start::TerminateApplication();
    Start::Reset();
  }

  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
};

// The person's steps, each run once what it waits for is on screen. A step runs from a Qt timer,
// so it runs inside whichever event loop is waiting then (the pump's, a modal form's, a Qt
// dialog's); a step whose click opens a Qt dialog returns only once that dialog closed, and the
// steps after it run inside the dialog's loop meanwhile.
class PersonSteps {
 public:
  void Then(std::string name, std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(name), std::move(ready), std::move(act)});
  }
  void Start() { PollLater(); }
  bool Done() const { return steps_.empty(); }
  // The step being taken found the screen changed under its clicks: it runs again once ready.
  void Again() { again_ = true; }
  // The screen catches up with the model, as a person waits for it. No later step runs inside:
  // it would change the screen under the step's next click.
  static void CatchUp() {
    ++held_;
    ui::DoEvents();
    --held_;
  }

 private:
  struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // Polls a hundred times a second; the limits stop a run that waits for what never comes.
  static constexpr int kPatience = 3000;
  static constexpr int kRetries = 100;

  void PollLater() {
    // The context ends the timer with the steps, so none fires into a later test.
    QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
  void Poll() {
    if (steps_.empty()) return;
    if (held_) {
      PollLater();
      return;
    }
    Step& step = steps_.front();
    if (!step.ready()) {
      if (++waited_ > kPatience) GiveUp(step.name);
      PollLater();
      return;
    }
    waited_ = 0;
    Step taken = std::move(step);
    steps_.pop_front();
    PollLater();
    {
      SCOPED_TRACE(taken.name);
      taken.act();
    }
    if (!again_) {
      retried_ = 0;
      return;
    }
    again_ = false;
    if (++retried_ > kRetries) GiveUp(taken.name);
    steps_.push_front(std::move(taken));
  }
  [[noreturn]] void GiveUp(const std::string& name) {
    std::cerr << "The person's step '" << name << "' never became possible; modal form "
              << (ui::App().ModalForm() ? ui::App().ModalForm()->Name() : "none");
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      std::cerr << ", message box: " << box->text().toStdString();
    std::cerr << "\n";
    if (QWidget* window = QApplication::activeWindow()) {
      const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
      window->grab().save(QString::fromUtf8(root ? root : ".") + "/screenshots/road-stuck.png");
    }
    ADD_FAILURE() << "stuck before: " << name;
    std::cerr.flush();
    std::_Exit(1);
  }

  std::deque<Step> steps_;
  int waited_ = 0;
  int retried_ = 0;
  bool again_ = false;
  inline static int held_ = 0;
  QObject context_;
};

class DesignerRoadDisplayTest : public OnQtDisplay<DesignerProgramTest> {
 protected:
  frmMain& Main() { return ui::App().DefaultInstance<frmMain>(); }
  // The tree's vocabulary (its tags).
  const ModelTree& Tags() {
    if (!tags_) tags_.emplace(nullptr);
    return *tags_;
  }
  template <class T>
  T* Modal() {
    return dynamic_cast<T*>(ui::App().ModalForm());
  }
  // The model's modal form of type T, shown on screen.
  template <class T>
  bool ModalShown() {
    T* form = Modal<T>();
    QWidget* widget = form ? WidgetOf(*form) : nullptr;
    return widget && widget->isVisible();
  }
  template <class T>
  static T* QtModal() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
  }
  static QString Plain(QString text) {
    text.remove('&');
    return text.section('\t', 0, 0);
  }

  // A toolbar button clicked where it shows, found by the model's tooltip of the key.
  void ClickToolbarButton(ui::Toolbar& bar, const char* key) {
    const QString tip = QString::fromStdString(bar.Buttons().Item(key).ToolTipText());
    for (auto* button : WidgetOf(bar)->findChildren<QToolButton*>()) {
      if (button->toolTip() != tip || !button->isVisible()) continue;
      ASSERT_TRUE(button->isEnabled()) << key;
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    FAIL() << "no button " << key;
  }
  void Click(const ui::Control& control) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << control.Name();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  void Type(const ui::Control& control, const QString& text) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit) edit = widget->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << control.Name();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    PersonSteps::CatchUp();
  }
  // Typed on a keyboard with an input method, whose commits put the text in, then on at once:
  // nothing waits for the model to take it.
  void TypeAndGoOn(const ui::Control& control, const QString& text) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit) edit = widget->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << control.Name();
    QTest::mouseClick(edit, Qt::LeftButton);
    for (const QChar typed : text) {
      QInputMethodEvent commit;
      commit.setCommitString(typed);
      QApplication::sendEvent(edit, &commit);
    }
  }
  // A list's row chosen with the keyboard: the combo opened by a click, the row by its text.
  void Choose(const ui::Control& control, const QString& row) {
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(control));
    ASSERT_NE(combo, nullptr) << control.Name();
    const int index = combo->findText(row);
    ASSERT_GE(index, 0) << row.toStdString();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), row);
  }

  QTreeWidget* TreeWidget() {
    return qobject_cast<QTreeWidget*>(WidgetOf(ui::App().DefaultInstance<frmVXTree>().vxTreeView));
  }
  // The editor's node of that tag and text (any text for ""), anywhere in the tree.
  ui::Node* NodeOf(const std::string& tag, const std::string& text = "",
                   ui::Node* under = nullptr) {
    const ui::TreeView& tree = ui::App().DefaultInstance<frmVXTree>().vxTreeView;
    std::vector<ui::Node*> pending = under ? under->ChildNodes() : tree.Roots();
    while (!pending.empty()) {
      ui::Node* node = pending.back();
      pending.pop_back();
      if (node->Tag() == tag && (text.empty() || node->Text() == text)) return node;
      pending.insert(pending.end(), node->ChildNodes().begin(), node->ChildNodes().end());
    }
    return nullptr;
  }
  QTreeWidgetItem* ItemOf(const ui::Node& node) {
    for (QTreeWidgetItemIterator it(TreeWidget()); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toULongLong() == node.Serial()) return *it;
    return nullptr;
  }
  // A node's tags and texts from its root down. A click on an ancestor can make its children
  // anew, so the road finds each node again by this path instead of holding the old one.
  using NodePath = std::vector<std::pair<std::string, std::string>>;
  static NodePath PathOf(const ui::Node& node) {
    NodePath path;
    for (const ui::Node* up = &node; up; up = up->Parent())
      path.insert(path.begin(), {up->Tag(), up->Text()});
    return path;
  }
  // The node of the path's first `depth` steps, or null.
  ui::Node* NodeAt(const NodePath& path, size_t depth) {
    ui::Node* found = nullptr;
    for (size_t i = 0; i < depth; ++i) {
      const std::vector<ui::Node*>& row =
          found ? found->ChildNodes() : ui::App().DefaultInstance<frmVXTree>().vxTreeView.Roots();
      auto at = std::find_if(row.begin(), row.end(), [&](const ui::Node* n) {
        return n->Tag() == path[i].first && n->Text() == path[i].second;
      });
      if (at == row.end()) return nullptr;
      found = *at;
    }
    return found;
  }
  // Each ancestor expanded by a click and the Right key, then the node clicked with `button`.
  // False, before the node is clicked, when the tree was remade under the clicks and a node of
  // the path is gone or not yet shown.
  [[nodiscard]] bool ClickNode(const ui::Node* node, Qt::MouseButton button = Qt::LeftButton) {
    if (!node) return false;
    const NodePath path = PathOf(*node);
    for (size_t depth = 1; depth < path.size(); ++depth) {
      ui::Node* up = NodeAt(path, depth);
      if (!up || !ItemOf(*up)) return false;
      if (up->Expanded() && ItemOf(*up)->isExpanded()) continue;
      TreeWidget()->scrollToItem(ItemOf(*up));
      QTest::mouseClick(TreeWidget()->viewport(), Qt::LeftButton, {},
                        TreeWidget()->visualItemRect(ItemOf(*up)).center());
      QTest::keyClick(TreeWidget(), Qt::Key_Right);
      PersonSteps::CatchUp();
    }
    const ui::Node* target = NodeAt(path, path.size());
    QTreeWidgetItem* item = target ? ItemOf(*target) : nullptr;
    if (!item) return false;
    TreeWidget()->scrollToItem(item);
    const QPoint at = TreeWidget()->visualItemRect(item).center();
    QTest::mouseClick(TreeWidget()->viewport(), button, {}, at);
    return true;
  }
  // The popup menu's row of the model's menu item, clicked.
  void ClickMenuItem(const ui::Menu& item) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QString caption = Plain(QString::fromStdString(item.Caption()));
    for (QAction* action : menu->actions()) {
      if (Plain(action->text()) != caption) continue;
      ASSERT_TRUE(action->isEnabled()) << item.Caption();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return;
    }
    QStringList rows;
    for (QAction* action : menu->actions()) rows << action->text();
    FAIL() << "no menu row " << item.Caption() << " in " << rows.join(" | ").toStdString();
  }
  // The panel's "Name" value cell entered by a click, the text typed and committed by Return
  // and a click on another cell, as the grid's own editing goes.
  void EditNameCell(frmVXTree& editor, const QString& text) {
    auto* view = qobject_cast<QAbstractScrollArea*>(WidgetOf(editor.m_infHFGrid));
    ASSERT_NE(view, nullptr);
    const int32_t row = editor.CtrlManager()->GetRow("Name");
    ASSERT_GE(row, 0);
    auto cellPoint = [&](int32_t r, int32_t c) {
      const ui::HFlexGrid& grid = editor.m_infHFGrid;
      int32_t x = 0;
      int32_t y = 0;
      for (int32_t i = 0; i < c; ++i) x += grid.ColWidth(i);
      for (int32_t i = 0; i < grid.FixedRows(); ++i) y += grid.RowHeight(i);
      for (int32_t i = grid.TopRow(); i < r; ++i) y += grid.RowHeight(i);
      return QPoint(x / win::TwipsPerPixelX() + 6, y / win::TwipsPerPixelY() + 4);
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(row, 1));
    PersonSteps::CatchUp();
    ui::TextBox& box = editor.m_infTxtBoxU.Visible()
                           ? static_cast<ui::TextBox&>(editor.m_infTxtBoxU)
                           : editor.m_infTxtBox;
    ASSERT_TRUE(box.Visible());
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(box));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    PersonSteps::CatchUp();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(row == 1 ? 2 : 1, 1));
  }
  // The model's node of that tag and text, shown in the tree widget too.
  bool NodeShown(const std::string& tag, const std::string& text = "") {
    ui::Node* node = NodeOf(tag, text);
    return node && ItemOf(*node);
  }
  static bool PopupShown() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  // The catalog browser: a geodatabase picked in the file dialog behind "...", a dataset name
  // typed, new or not, and the Open button clicked.
  void BrowseCatalog(PersonSteps& steps, const std::string& file, const std::string& name,
                     bool fresh) {
    steps.Then(
        "catalog browser",
        [] {
          return QtModal<QDialog>() && QtModal<QDialog>()->findChild<QLineEdit*>("catalogName");
        },
        [fresh] {
          QDialog* dialog = QtModal<QDialog>();
          auto* create = dialog->findChild<QCheckBox*>("catalogNew");
          ASSERT_NE(create, nullptr);
          if (fresh) QTest::mouseClick(create, Qt::LeftButton, {}, QPoint(8, create->height() / 2));
          EXPECT_EQ(create->isChecked(), fresh);
          for (auto* button : dialog->findChildren<QToolButton*>())
            if (button->text() == "...") QTest::mouseClick(button, Qt::LeftButton);
        });
    steps.Then(
        "file dialog", [] { return QtModal<QFileDialog>() != nullptr; },
        [file, fresh] {
          QFileDialog* files = QtModal<QFileDialog>();
          EXPECT_EQ(files->acceptMode(), fresh ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
          auto* edit = files->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          // Put in whole, as pasted: typed, the dialog's completer takes the keys.
          edit->setText(QString::fromStdString(file));
          QTest::keyClick(edit, Qt::Key_Return);
        });
    steps.Then(
        "dataset name",
        [] {
          QDialog* dialog = QtModal<QDialog>();
          return dialog && !qobject_cast<QFileDialog*>(dialog) &&
                 !dialog->findChild<QLineEdit*>("catalogLocation")->text().isEmpty();
        },
        [name, file] {
          QDialog* dialog = QtModal<QDialog>();
          EXPECT_EQ(dialog->findChild<QLineEdit*>("catalogLocation")->text().toStdString(), file);
          auto* edit = dialog->findChild<QLineEdit*>("catalogName");
          QTest::mouseClick(edit, Qt::LeftButton);
          QTest::keyClicks(edit, QString::fromStdString(name));
          SaveGrab(*dialog, "road-catalog-browser");
          auto* buttons = dialog->findChild<QDialogButtonBox*>();
          ASSERT_NE(buttons, nullptr);
          QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
  }
  std::optional<ModelTree> tags_;

  // A window of the road as a person first sees it: every text whole, no control over another,
  // nothing blank (the layout check), grabbed to a PNG file.
  void Look(const ui::Form& window, const char* name, const char* readmeImage = nullptr) {
    EXPECT_EQ(uiqt::testing::LayoutFindings(window, *display_), std::vector<std::string>{}) << name;
    Grab(window, name, readmeImage);
  }

  static void SaveGrab(QWidget& widget, const char* name) {
    const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
    const QString folder = QString::fromUtf8(root ? root : ".") + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
  }
};

TEST_F(DesignerRoadDisplayTest, a_person_makes_a_dataset_saves_it_and_sees_it_again) {
  schematic::RegisterComponents();
  win::testing::ScopedTempDir data;
  const std::string file = data.File("road.gdb");
  ASSERT_EQ(Start::Main(""), Start::StartUp::Running) << Start::StartUpFailure();
  frmMain& main = Main();
  frmVXTree* editor = nullptr;
  PersonSteps steps;

  // A new dataset in a new geodatabase file, through the file toolbar's Open button.
  steps.Then(
      "open button", [&] { return WidgetOf(main) && WidgetOf(main)->isVisible(); },
      [&] {
        Look(main, "road-main-window-empty");
        ClickToolbarButton(main.tbrFile, "ProjectOpen");
      });
  BrowseCatalog(steps, file, "Network", true);
  steps.Then(
      "dataset open", [&] { return main.tbrFile.Buttons().Item("ProjectEdit").Enabled(); },
      [&] {
        Look(main, "road-main-window-dataset");
        ClickToolbarButton(main.tbrFile, "ProjectEdit");
      });

  // An element type made from the folder's context menu.
  steps.Then(
      "project editor", [&] { return ModalShown<frmVXTree>(); },
      [&] {
        editor = Modal<frmVXTree>();
        Look(*editor, "road-project-editor");
        if (!ClickNode(NodeOf(Tags().tagElementTypes), Qt::RightButton)) steps.Again();
      });
  steps.Then("element types menu", PopupShown,
             [&] { ClickMenuItem(editor->mnuElementTypesCreate); });
  steps.Then(
      "new element type", [&] { return ModalShown<frmVXCreateElementType>(); },
      [&] {
        frmVXCreateElementType& dialog = *Modal<frmVXCreateElementType>();
        Type(dialog.m_textName, "Feeder");
        Look(dialog, "road-create-element-type");
        Click(dialog.m_btnOK);
      });
  steps.Then(
      "element type made",
      [&] {
        return NodeShown(Tags().tagElementType, "Feeder") && !Modal<frmVXCreateElementType>();
      },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagElementType, "Feeder"), Qt::RightButton)) steps.Again();
      });
  steps.Then("element type menu", PopupShown,
             [&] { ClickMenuItem(editor->mnuElementTypeCreateAttribute); });
  steps.Then(
      "new attribute", [&] { return ModalShown<frmVXCreateObjectTypeAttribute>(); },
      [&] {
        frmVXCreateObjectTypeAttribute& dialog = *Modal<frmVXCreateObjectTypeAttribute>();
        Type(dialog.m_comboName, "Voltage");
        Look(dialog, "road-create-attribute");
        Click(dialog.m_btnOK);
      });

  steps.Then(
      "attribute's fields", [&] { return ModalShown<frmVXIDEditor>(); },
      [&] {
        frmVXIDEditor& fields = *Modal<frmVXIDEditor>();
        Type(fields.m_textField, "VOLTAGE");
        Click(fields.m_btnAdd);
        PersonSteps::CatchUp();
        Look(fields, "road-attribute-fields");
        Click(fields.m_btnOK);
      });

  // A diagram type through the wizard of the folder's context menu, with a builder chosen.
  steps.Then(
      "attribute made",
      [&] {
        return !Modal<frmVXCreateObjectTypeAttribute>() &&
               NodeShown(Tags().tagElementTypeAttribute, "Voltage");
      },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagDiagramTypes), Qt::RightButton)) steps.Again();
      });
  steps.Then("diagram types menu", PopupShown,
             [&] { ClickMenuItem(editor->mnuDiagramTypesDiagramTypeWizard); });
  steps.Then(
      "diagram type wizard", [&] { return ModalShown<frmDiagramTypeWizard>(); },
      [&] {
        frmDiagramTypeWizard& wizard = *Modal<frmDiagramTypeWizard>();
        Type(wizard.txtDiagramTypeName, "Circuits");
        auto* builders = qobject_cast<QComboBox*>(WidgetOf(wizard.cboSchematicBuilder));
        ASSERT_NE(builders, nullptr);
        ASSERT_GT(builders->count(), 0);
        Choose(wizard.cboSchematicBuilder, "Geometric Network Builder");
        Look(wizard, "road-diagram-type-wizard");
        Click(wizard.btnOK);
      });

  // A second element type made after the wizard, right-clicked at once, and an attribute
  // named by typing: the menu is the new node's and the typed name reaches the dialog.
  steps.Then(
      "diagram type made",
      [&] {
        return !Modal<frmDiagramTypeWizard>() && NodeShown(Tags().tagDiagramType, "Circuits");
      },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagElementTypes), Qt::RightButton)) steps.Again();
      });
  steps.Then("element types menu again", PopupShown,
             [&] { ClickMenuItem(editor->mnuElementTypesCreate); });
  steps.Then(
      "second element type", [&] { return ModalShown<frmVXCreateElementType>(); },
      [&] {
        frmVXCreateElementType& dialog = *Modal<frmVXCreateElementType>();
        TypeAndGoOn(dialog.m_textName, "Valve");
        Click(dialog.m_btnOK);
      });
  steps.Then(
      "second element type made",
      [&] { return !Modal<frmVXCreateElementType>() && NodeShown(Tags().tagElementType, "Valve"); },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagElementType, "Valve"), Qt::RightButton)) steps.Again();
      });
  steps.Then(
      "new node's menu", [&] { return PopupShown() || ui::App().ModalForm() != editor; },
      [&] {
        ASSERT_NE(editor->CurrentNode(), nullptr);
        EXPECT_EQ(editor->CurrentNode()->Text(), "Valve");
        ASSERT_TRUE(PopupShown());
        ClickMenuItem(editor->mnuNotGroupElementTypeCreateAttribute);
      });
  steps.Then(
      "typed attribute", [&] { return ModalShown<frmVXCreateObjectTypeAttribute>(); },
      [&] {
        frmVXCreateObjectTypeAttribute& dialog = *Modal<frmVXCreateObjectTypeAttribute>();
        TypeAndGoOn(dialog.m_comboName, "Pressure");
        Click(dialog.m_btnOK);
      });
  steps.Then(
      "typed attribute's fields",
      [&] { return ModalShown<frmVXIDEditor>() || QtModal<QMessageBox>(); },
      [&] {
        if (auto* box = QtModal<QMessageBox>()) {
          ADD_FAILURE() << "refused: " << box->text().toStdString();
          box->close();
          return;
        }
        frmVXIDEditor& fields = *Modal<frmVXIDEditor>();
        Type(fields.m_textField, "PRESSURE");
        Click(fields.m_btnAdd);
        PersonSteps::CatchUp();
        Click(fields.m_btnOK);
      });

  // A property of the element type, renamed in its panel's grid.
  steps.Then(
      "typed attribute made",
      [&] {
        return ModalShown<frmVXTree>() && NodeShown(Tags().tagElementTypeAttribute, "Pressure");
      },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagElementType, "Feeder"), Qt::RightButton)) steps.Again();
      });
  steps.Then("element type menu again", PopupShown,
             [&] { ClickMenuItem(editor->mnuElementTypeCreateProperty); });
  steps.Then(
      "new property", [&] { return ModalShown<frmVXCreateProperty>(); },
      [&] {
        frmVXCreateProperty& dialog = *Modal<frmVXCreateProperty>();
        Type(dialog.m_textName, "Label");
        Look(dialog, "road-create-property");
        Click(dialog.m_btnOK);
      });
  steps.Then(
      "property made",
      [&] { return !Modal<frmVXCreateProperty>() && NodeShown(Tags().tagProperty, "Label"); },
      [&] {
        if (!ClickNode(NodeOf(Tags().tagProperty, "Label"))) steps.Again();
      });
  steps.Then(
      "property panel",
      [&] { return editor->CurrentNode() && editor->CurrentNode()->Text() == "Label"; },
      [&] { ASSERT_NO_FATAL_FAILURE(EditNameCell(*editor, "Caption")); });

  // A behaviour of the element type.
  steps.Then(
      "property renamed", [&] { return NodeShown(Tags().tagProperty, "Caption"); },
      [&] {
        Look(*editor, "road-property-panel");
        if (!ClickNode(NodeOf(Tags().tagBehaviors), Qt::RightButton)) steps.Again();
      });
  steps.Then("behaviours menu", PopupShown, [&] { ClickMenuItem(editor->mnuBehaviorsCreate); });
  steps.Then(
      "new behaviour", [&] { return ModalShown<frmVXCreateBehavior>(); },
      [&] {
        frmVXCreateBehavior& dialog = *Modal<frmVXCreateBehavior>();
        auto* metaTypes = qobject_cast<QComboBox*>(WidgetOf(dialog.m_combo));
        ASSERT_NE(metaTypes, nullptr);
        Choose(dialog.m_combo, metaTypes->itemText(metaTypes->findText("Element") >= 0
                                                       ? metaTypes->findText("Element")
                                                       : 0));
        PersonSteps::CatchUp();
        auto* events = qobject_cast<QComboBox*>(WidgetOf(dialog.m_comboEventName));
        ASSERT_NE(events, nullptr);
        ASSERT_GT(events->count(), 1);
        Type(dialog.m_comboEventName, events->itemText(1));
        Choose(dialog.m_comboObjectType, "Feeder");
        Look(dialog, "road-create-behaviour");
        Click(dialog.m_btnOK);
      });

  // Verified, saved and closed.
  steps.Then(
      "behaviour made",
      [&] { return !Modal<frmVXCreateBehavior>() && NodeShown(Tags().tagElementTypeBehavior); },
      [&] {
        Look(*editor, "road-behaviour-panel");
        if (!ClickNode(NodeOf(Tags().tagProject), Qt::RightButton)) steps.Again();
      });
  steps.Then("project menu", PopupShown, [&] { ClickMenuItem(editor->mnuProjectVerifyNow); });
  steps.Then(
      "checklist", [&] { return ModalShown<frmVerify>(); },
      [&] {
        frmVerify& checklist = *Modal<frmVerify>();
        Look(checklist, "road-verify-checklist");
        // Each check's tab shows its traffic light.
        auto* bar = WidgetOf(checklist.Tabs)->findChild<QTabBar*>();
        for (int tab = 0; bar && tab < bar->count(); ++tab)
          EXPECT_FALSE(bar->tabIcon(tab).isNull()) << bar->tabText(tab).toStdString();
        Click(checklist.btnOK);
      });
  steps.Then(
      "checked", [&] { return ModalShown<frmVXTree>(); },
      [&] {
        Look(*editor, "road-project-editor-filled", "plexdesk");
        Click(editor->m_infSave);
      });
  steps.Then(
      "checklist on saving", [&] { return ModalShown<frmVerify>(); },
      [&] {
        frmVerify& checklist = *Modal<frmVerify>();
        Look(checklist, "road-verify-on-save");
        Click(checklist.btnYes);
      });
  steps.Then(
      "saved", [&] { return !editor->m_infSave.Enabled() && ModalShown<frmVXTree>(); },
      [&] { Click(editor->m_infClose); });
  steps.Then(
      "editor closed", [&] { return !ui::App().ModalForm(); },
      [&] { ClickToolbarButton(main.tbrFile, "ProjectClose"); });

  // Opened again from the same file, and what was saved is there.
  steps.Then(
      "dataset closed", [&] { return !main.tbrFile.Buttons().Item("ProjectEdit").Enabled(); },
      [&] { ClickToolbarButton(main.tbrFile, "ProjectOpen"); });
  BrowseCatalog(steps, file, "Network", false);
  steps.Then(
      "dataset open again", [&] { return main.tbrFile.Buttons().Item("ProjectEdit").Enabled(); },
      [&] { ClickToolbarButton(main.tbrFile, "ProjectEdit"); });
  steps.Then(
      "project editor again", [&] { return ModalShown<frmVXTree>(); },
      [&] {
        editor = Modal<frmVXTree>();
        // What was made is there: the tree is read from the dataset opened again.
        ui::Node* feeder = NodeOf(Tags().tagElementType, "Feeder");
        ASSERT_NE(feeder, nullptr);
        ui::Node* attribute = NodeOf(Tags().tagElementTypeAttribute, "Voltage", feeder);
        ASSERT_NE(attribute, nullptr);
        EXPECT_NE(NodeOf(Tags().tagProperty, "Caption", feeder), nullptr);
        EXPECT_NE(NodeOf(Tags().tagDiagramType, "Circuits"), nullptr);
        EXPECT_NE(NodeOf(Tags().tagElementTypeBehavior), nullptr);
        ui::Node* valve = NodeOf(Tags().tagElementType, "Valve");
        ASSERT_NE(valve, nullptr);
        EXPECT_NE(NodeOf(Tags().tagElementTypeAttribute, "Pressure", valve), nullptr);
        const NodePath attributePath = PathOf(*attribute);
        ASSERT_TRUE(ClickNode(attribute));
        PersonSteps::CatchUp();
        ASSERT_NE(editor->CurrentNode(), nullptr);
        EXPECT_EQ(PathOf(*editor->CurrentNode()), attributePath);
        Look(*editor, "road-project-editor-reopened");
        Click(editor->m_infClose);
      });
  steps.Then(
      "main window closed", [&] { return !ui::App().ModalForm(); },
      [&] {
        Look(main, "road-main-window-reopened");
        WidgetOf(main)->close();
      });

  steps.Start();
  ui::Pump().Run(main);
  EXPECT_TRUE(steps.Done());
}

}  // namespace
}  // namespace designer::testing
