// The diagram type wizard on the Qt display (offscreen), its tabs chosen by real clicks: the
// Element Type Associations tab shows the buttons its text points at and each name whole, each
// tab its light, and where OK is disabled a text beside it says why. Grabbed to PNG files under the
// build folder.
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <string>

#include "dialogs/frmDiagramTypeWizard.h"
#include "mainwin/testing/EditorTest.h"
#include "schematic/Components.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "uiqt/testing/OnQtDisplay.h"

namespace designer::testing {
namespace {

using uiqt::testing::OnQtDisplay;

class DiagramTypeWizardDisplayTest : public OnQtDisplay<EditorTest> {
 protected:
  void SetUp() override {
    OnQtDisplay::SetUp();
    schematic::RegisterComponents();
    Loaded();
  }
  // A new diagram type's wizard, shown over the editor.
  frmDiagramTypeWizard& Open() {
    frmDiagramTypeWizard& wizard = ui::App().DefaultInstance<frmDiagramTypeWizard>();
    wizard.Load();
    wizard.SetContainer(&Editor());
    wizard.SetDiagramType(nullptr);
    wizard.Show(ui::vbModeless, &Editor());
    ui::DoEvents();
    return wizard;
  }
  // The builder chosen as a person does, with the keyboard on the opened combo. A new diagram
  // type's builder creates its element types, which keeps the associations tab disabled.
  void ChooseBuilder(frmDiagramTypeWizard& wizard, const QString& builder) {
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(wizard.cboSchematicBuilder));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(builder);
    ASSERT_GE(index, 0) << builder.toStdString();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ui::DoEvents();
    ASSERT_EQ(wizard.cboSchematicBuilder.Text(), builder.toStdString());
  }
  QTabBar* TabBar(frmDiagramTypeWizard& wizard) {
    return WidgetOf(wizard.Tabs)->findChild<QTabBar*>();
  }
  void ClickTab(frmDiagramTypeWizard& wizard, int tab) {
    QTabBar* bar = TabBar(wizard);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    ui::DoEvents();
    ASSERT_EQ(wizard.Tabs.Tab(), tab);
  }
  // Whether the icon draws something, not a blank square.
  static bool Drawn(const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
  }
};

TEST_F(DiagramTypeWizardDisplayTest,
       the_associations_tab_shows_its_buttons_and_every_tab_its_light) {
  ElementType("Valves", kVxNode);
  frmDiagramTypeWizard& wizard = Open();
  ASSERT_NO_FATAL_FAILURE(ChooseBuilder(wizard, "Network Dataset Builder"));
  ASSERT_NO_FATAL_FAILURE(ClickTab(wizard, frmDiagramTypeWizard::kAssociationsTab));
  Grab(wizard, "designer-diagram-type-wizard-associations");

  QWidget* window = WidgetOf(wizard);
  QStringList shown;
  for (auto* button : WidgetOf(wizard.tbrAssociate)->findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(window)) continue;
    shown << button->toolTip();
    EXPECT_TRUE(Drawn(button->icon())) << button->toolTip().toStdString();
    EXPECT_GT(button->width(), 0);
  }
  EXPECT_EQ(shown.size(), wizard.tbrAssociate.Buttons().Count()) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("Import From Feature Layers")) << shown.join(" | ").toStdString();

  // The name tab is valid and the associations tab lacks a link: every enabled tab shows a light.
  QTabBar* bar = TabBar(wizard);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(Drawn(bar->tabIcon(frmDiagramTypeWizard::kNameTab)));
  EXPECT_TRUE(Drawn(bar->tabIcon(frmDiagramTypeWizard::kAssociationsTab)));
}

// The list sizes its columns to their texts: each element type's name shows whole beside its
// check box and picture, and the last column reaches the list's right edge.
TEST_F(DiagramTypeWizardDisplayTest, the_associations_list_shows_every_name_whole) {
  for (const char* name : {"Valve", "Valves", "Pressure Regulating Station"})
    ElementType(name, kVxNode);
  frmDiagramTypeWizard& wizard = Open();
  ASSERT_NO_FATAL_FAILURE(ChooseBuilder(wizard, "Network Dataset Builder"));
  ASSERT_NO_FATAL_FAILURE(ClickTab(wizard, frmDiagramTypeWizard::kAssociationsTab));
  display_->Sync();
  Grab(wizard, "designer-diagram-type-wizard-association-names");
  auto* list = WidgetOf(wizard.lvwElementTypes)->findChild<QTreeView*>("report");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  // The width each column needs, as the view sizes it to its contents.
  for (int column = 0; column < list->model()->columnCount(); ++column) {
    const int shown = list->columnWidth(column);
    list->resizeColumnToContents(column);
    EXPECT_GE(shown, list->columnWidth(column)) << "column " << column;
    list->setColumnWidth(column, shown);
  }
  QHeaderView* header = list->header();
  const int last = header->logicalIndex(header->count() - 1);
  EXPECT_GE(header->sectionViewportPosition(last) + header->sectionSize(last),
            list->viewport()->width() - 2);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(DiagramTypeWizardDisplayTest, a_disabled_ok_says_why_and_the_reason_goes_when_it_is_met) {
  frmDiagramTypeWizard& wizard = Open();
  auto* ok = qobject_cast<QPushButton*>(WidgetOf(wizard.btnOK));
  auto* reason = qobject_cast<QLabel*>(WidgetOf(wizard.lblOKBlocked));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(reason, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseBuilder(wizard, "Network Dataset Builder"));
  ASSERT_NO_FATAL_FAILURE(ClickTab(wizard, frmDiagramTypeWizard::kAssociationsTab));
  // With Verify ticked and no element type at all, OK stays disabled and the text names the check
  // box.
  EXPECT_EQ(wizard.chkEnforceBothAssociations.Value(), 1);
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_TRUE(reason->isVisible());
  EXPECT_TRUE(reason->text().contains("Verify element type associations"))
      << reason->text().toStdString();
  Grab(wizard, "designer-diagram-type-wizard-ok-disabled");

  // Unticked by a click, OK is enabled and nothing is said.
  auto* verify = WidgetOf(wizard.chkEnforceBothAssociations);
  QTest::mouseClick(verify, Qt::LeftButton, {}, QPoint(8, verify->height() / 2));
  ui::DoEvents();
  EXPECT_EQ(wizard.chkEnforceBothAssociations.Value(), 0);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(reason->text().isEmpty()) << reason->text().toStdString();
}

}  // namespace
}  // namespace designer::testing
