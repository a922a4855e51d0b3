// The main window, the verify checklist and the about box shown on the Qt display (offscreen)
// and grabbed to PNG files under the build folder: what they show is checked by sizes, texts and
// enabled states.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <string>

#include "MainWindowTest.h"
#include "mainwin/frmAbout.h"
#include "tree/frmVerify.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Toolbar.h"
#include "uiqt/testing/OnQtDisplay.h"

namespace designer::testing {
namespace {

using uiqt::testing::OnQtDisplay;

using DisplayScreenshotTest = OnQtDisplay<MainWindowTest>;

// The Qt widgets are compared with the form's own model, so the test holds for whatever caption,
// size and enabled state the model has.
TEST_F(DisplayScreenshotTest, the_main_window_shows_its_title_size_and_layout_task_box) {
  RecordingMain& main = Show();
  // Pending messages are handled before the widgets are read, as sizes and visibility are checked
  // right after.
  ui::DoEvents();
  QWidget* window = WidgetOf(main);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), main.Caption());
  const win::RECT client = ui::GetClientRect(main.hWnd());
  // A client rectangle starts at 0,0, so its right and bottom are the width and height the grabbed
  // picture must have.
  EXPECT_EQ(Grab(main, "designer-main-window"), QSize(client.right, client.bottom));
  auto* layoutTask = qobject_cast<QComboBox*>(WidgetOf(main.cboLayoutTask));
  ASSERT_NE(layoutTask, nullptr);
  EXPECT_EQ(layoutTask->isEnabled(), main.cboLayoutTask.Enabled());
  // isVisibleTo leaves the window's own visibility out: it tells whether the combo would show once
  // the window does.
  EXPECT_EQ(layoutTask->isVisibleTo(window), main.cboLayoutTask.IsShown());
  // The rebar's band shows the file toolbar, its menu button with its caption.
  QStringList shownButtons;
  // Buttons with a picture only have no text and are passed over here. The list must then hold the
  // menu's caption alone, so a second captioned button fails the test as a missing one does.
  for (auto* button : WidgetOf(main.tbrFile)->findChildren<QToolButton*>())
    if (button->isVisibleTo(window) && !button->text().isEmpty()) shownButtons << button->text();
  EXPECT_EQ(shownButtons,
            QStringList{QString::fromStdString(main.tbrFile.Buttons().Item("FileMenu").Caption())});
}

// The counterpart of the caption check: here the captioned buttons are skipped and each remaining
// visible one must have an icon.
TEST_F(DisplayScreenshotTest, the_file_toolbars_buttons_show_the_themes_standard_actions) {
  RecordingMain& main = Show();
  ui::DoEvents();
  QWidget* window = WidgetOf(main);
  int pictured = 0;
  for (auto* button : WidgetOf(main.tbrFile)->findChildren<QToolButton*>()) {
    if (!button->isVisibleTo(window) || !button->text().isEmpty()) continue;
    EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
    ++pictured;
  }
  // Without this count the test would pass with no button looked at.
  EXPECT_GT(pictured, 0);
}

TEST_F(DisplayScreenshotTest, the_diagram_and_editor_bands_show_their_buttons_with_pictures) {
  RecordingMain& main = Show();
  // Both bands are shown before the messages are handled, as the grab and the visibility checks
  // below need them laid out.
  main.ShowToolbarBand(frmMain::kDiagramBand, true);
  main.ShowToolbarBand(frmMain::kEditorBand, true);
  ui::DoEvents();
  QWidget* window = WidgetOf(main);
  Grab(main, "designer-main-window-bands");
  for (ui::Toolbar* toolbar : {&main.tbrDiagram, &main.tbrEditor}) {
    QWidget* bar = WidgetOf(*toolbar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(window));
    EXPECT_GT(bar->width(), 0);
    int pictured = 0;
    for (auto* button : bar->findChildren<QToolButton*>()) {
      if (!button->isVisibleTo(window) || !button->text().isEmpty()) continue;
      EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
      // A button's geometry is in its parent's coordinates, the same as the rect of the bar that
      // holds it, so a button cut off at the bar's edge fails.
      EXPECT_TRUE(bar->rect().contains(button->geometry())) << button->toolTip().toStdString();
      ++pictured;
    }
    // At least six pictured buttons are needed on each of the two toolbars, so a bar that lost
    // most of its buttons is noticed.
    EXPECT_GT(pictured, 5);
  }
}

TEST_F(DisplayScreenshotTest, the_verify_checklist_shows_its_tabs_and_the_current_pages_list) {
  frmVerify checklist;
  checklist.SetStyle(frmVerify::kStyleReport);
  for (const char* name : {"Water Network", "Gas Network"})
    checklist.lvwAssociationsDiagramTypes.Items().Add(0, {}, name);
  checklist.Show();
  ui::DoEvents();
  Grab(checklist, "designer-verify-checklist");
  // Six tabs in two rows of three, as the dialog's tabs per row ask.
  const QList<QTabBar*> rows = WidgetOf(checklist.Tabs)->findChildren<QTabBar*>();
  // The count is asserted because both rows are indexed below.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->count() + rows[1]->count(), frmVerify::kChecks);
  const int tab = checklist.Tabs.Tab();
  // The current tab's number splits into its row and its place there: tab 4 is in row 4 / 3 = 1 at
  // place 4 % 3 = 1. This relies on the tab bars being found in the order of their rows.
  EXPECT_EQ(rows[tab / 3]->currentIndex(), tab % 3);
  // isVisible is true only when all of a widget's parents show too, so it tells the current page's
  // list from one on a page behind it.
  EXPECT_TRUE(WidgetOf(checklist.lvwAssociationsDiagramTypes)->isVisible());
  EXPECT_FALSE(WidgetOf(checklist.lvwAssociationsElementTypes)->isVisible());
}

TEST_F(DisplayScreenshotTest, the_about_box_shows_its_texts_and_an_enabled_ok_button) {
  // The version and the web links are set before the box is made, as its labels are checked for
  // both. The third number is shown last, after a 0: 2, 5, 17 reads 2.5.0.17.
  ui::App().SetVersion(2, 5, 17);
  Start::LoadWebLinks();
  frmAbout about;
  about.Show();
  ui::DoEvents();
  const win::RECT client = ui::GetClientRect(about.hWnd());
  EXPECT_EQ(Grab(about, "designer-about-box"), QSize(client.right, client.bottom));
  auto* title = qobject_cast<QLabel*>(WidgetOf(about.lblTitle));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text().toStdString(), "Corvane Plexis Designer");
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetOf(about.lblVersion))->text().toStdString(),
            "Version 2.5.0.17");
  auto* ok = qobject_cast<QPushButton*>(WidgetOf(about.cmdOK));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(ok->text().toStdString(), about.cmdOK.Caption());
  EXPECT_TRUE(ok->isVisibleTo(WidgetOf(about)));
  // The web link shows to its last letter, though the model sized it with its own metrics.
  auto* link = qobject_cast<QLabel*>(WidgetOf(about.lblURL));
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->text().isEmpty());
  // The size hint is the width Qt's own font needs for the text, so a narrower label would cut off
  // its end.
  EXPECT_GE(link->width(), link->sizeHint().width()) << link->text().toStdString();
}

}  // namespace
}  // namespace designer::testing
