/*
 * Drives a form's toolbar, menu bar, popup menus and tooltips on the Qt display with real mouse
 * and key events, and checks both the Qt widgets and the handlers that ran. One form carries the
 * controls under test, and its handlers append a word to a shared log, so a test compares the log
 * to learn what ran and in which order. Changes to the model and clicks are followed by a run of
 * the message pump before a test looks at the result. A popup menu blocks its caller while open,
 * so what the person does with it is set up beforehand.
 */
#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/Menu.h"
#include "ui/MessagePump.h"
#include "ui/Pictures.h"
#include "ui/PopupMenu.h"
#include "ui/Rebar.h"
#include "ui/ToolTip.h"
#include "ui/Toolbar.h"
#include "ui/UserScript.h"
#include "win/ImageFiles.h"
#include "win/Resources.h"

namespace bars {

// A form with a menu bar, a toolbar in a rebar band and a button that opens a popup menu.
struct BarsForm : ui::Form {
  // The members below are built before this body runs, so the body can wire controls and menus to
  // one another. "GreenPicture" is named here but registered in the fixture's SetUp, after the
  // form is built and before it is shown.
  BarsForm() : ui::Form("frmBars") {
    Move(0, 0, 9000, 6000);
    images.Add(0, "open", "GreenPicture");
    toolbar.SetImageList(&images);
    // Open and the separator have no check style. Grid is a check button that toggles by itself,
    // and Pan is a check button in a group that starts pressed. The last argument is the text by
    // which ButtonWithTip finds the Qt button, the first the key the click handler logs.
    toolbar.AddButton("Open a file", "open", "", 0, com::Variant::Missing(), "", "Open");
    toolbar.AddButton("", "", "", ui::tbrSeparator);
    toolbar.AddButton("Grid", "", "&Grid", ui::tbrCheck, com::Variant::Missing(), "", "Grid");
    toolbar
        .AddButton("Pan", "", "", ui::tbrCheck | ui::tbrGroup, com::Variant::Missing(), "", "Pan")
        .SetChecked(true);
    toolbar.OnButtonClick = [this](ui::ToolbarButton& button) {
      heard.push_back("button " + button.Key());
    };
    rebar.CreateRebar(hWnd());
    rebar.AddBand(&toolbar, "", true, false, "Main");
    rebar.Relayout();
    popupButton.Move(120, 1200, 1500, 400);
    popup.AddItem("&Cut");
    popup.AddItem("-");
    // The two trailing false arguments make this row come out greyed, which the clicked case below
    // reads back as "&Paste (greyed)".
    popup.AddItem("&Paste", "", 0, 0, -1, false, false);
    popup.AddItem("&Delete");
    // Rows count from 1 and a separator takes a number too: Cut is 1, the rule 2, Paste 3 and
    // Delete 4.
    popup.OnItemClick = [this](int32_t row) { heard.push_back("popup " + std::to_string(row)); };
    popupButton.OnClick = [this] {
      // ShowPopupMenu returns the chosen row, or 0 when dismissed, after OnItemClick has run.
      // Choosing Delete therefore logs "popup 4" and then "shown 4".
      heard.push_back("shown " + std::to_string(popup.ShowPopupMenu(0, 0)));
    };
    fileMenu.OnClick = [this] { heard.push_back("file"); };
    openItem.OnClick = [this] { heard.push_back("open"); };
    recentItem.OnClick = [this] { heard.push_back("recent one"); };
    gridItem.SetChecked(true);
  }
  ui::ImageList images{*this, "ils"};
  ui::Rebar rebar{*this, "rbr"};
  ui::Toolbar toolbar{*this, "tbr"};
  ui::CommandButton popupButton{*this, "cmdPopup"};
  ui::PopupMenu popup{*this, "mnuPopup"};
  ui::PopupMenu headedPopup{*this, "mnuHeaded"};
  // Each submenu names its parent in its initializer, so a parent must be declared above its
  // items; C++ builds members in the order of declaration.
  ui::Menu fileMenu{*this, "mnuFile", "&File"};
  ui::Menu openItem{fileMenu, "mnuFileOpen", "&Open\tCtrl+O"};
  ui::Menu rule{fileMenu, "mnuFileRule", "-"};
  ui::Menu recent{fileMenu, "mnuFileRecent", "&Recent"};
  ui::Menu recentItem{recent, "mnuFileRecent1", "one"};
  ui::Menu viewMenu{*this, "mnuView", "&View"};
  ui::Menu gridItem{viewMenu, "mnuViewGrid", "&Grid"};
  ui::Menu hiddenMenu{*this, "mnuContext", "Context"};
  ui::Menu hiddenItem{hiddenMenu, "mnuContextItem", "Item"};
  ui::ToolTip tips{*this, "tipBars"};
  std::vector<std::string> heard;
};

// Acts on the popup menu once it is open (it opens when the pump runs the click).
void WhenMenuOpens(std::function<void(QMenu*)> act) {
  // The menu runs its own event loop inside the call that opens it, so the test's next line is not
  // reached while it is up. A timer still fires in that loop and looks every millisecond until a
  // popup is active. Call this before the click that opens the menu.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Stopped before acting, since the action sends events to the menu and a further tick must not
    // act a second time. The timer has no parent, so it deletes itself, later because it is still
    // emitting its signal.
    poll->stop();
    poll->deleteLater();
    act(menu);
  });
  poll->start(1);
}

class BarsTest : public QtDisplayTest {
 protected:
  void SetUp() override {
    QtDisplayTest::SetUp();
    win::ModuleResources resources;
    // A 2x2 picture of one colour under id 8, the id RegisterPicture is given below. Pure green
    // reads the same with red or blue first, so the check of the icon's pixel does not depend on
    // the byte order.
    resources.bitmaps.push_back({8, 2, 2, 24, {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}});
    win::RegisterResources("UiQtBarsPictures", 0, resources);
    ui::RegisterPicture("GreenPicture", "UiQtBarsPictures", 8, win::IMAGE_BITMAP);
    // Hidden before the form is shown; the menu bar test then expects File and View alone among
    // the top menus.
    form.hiddenMenu.SetVisible(false);
    form.Show();
    ui::DoEvents();
  }
  QToolButton* ButtonWithTip(const QString& tip) {
    // Matches the whole tip and returns null when no button has it, so a caller that goes on to
    // use the button should assert on it first.
    for (auto* button : WidgetOf(form.toolbar)->findChildren<QToolButton*>())
      if (button->toolTip() == tip) return button;
    return nullptr;
  }
  QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions)
      if (action->text() == text) return action;
    return nullptr;
  }
  QMenuBar* Bar() { return WidgetOf(form)->findChild<QMenuBar*>(); }
  // Clicks the menu bar's menu, then the item of it, as a person does.
  void ClickMenuItem(const QString& menu, const QString& item) {
    // Both texts are compared as the QAction holds them, with the ampersand and the tabbed
    // shortcut, such as "&Open\tCtrl+O". The top menu and the item must exist, and the first click
    // must have opened the menu before the second is aimed by its geometry.
    QAction* top = ActionNamed(Bar()->actions(), menu);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(top).center());
    QMenu* opened = top->menu();
    QTest::mouseClick(opened, Qt::LeftButton, {},
                      opened->actionGeometry(ActionNamed(opened->actions(), item)).center());
  }
  BarsForm form;
};

TEST_F(BarsTest, the_toolbar_shows_its_buttons_and_a_click_runs_the_handler) {
  QToolButton* open = ButtonWithTip("Open a file");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0, 255, 0));
  // The band's control sits after the rebar's gripper.
  EXPECT_EQ(WidgetOf(form.toolbar)->geometry().left(), 10);
  QToolButton* grid = ButtonWithTip("Grid");
  // Setting Checked from code shows on the widget but logs nothing. The click at the end of this
  // round then toggles Grid from true back to false, in the model and in the widget alike.
  form.toolbar.Buttons().Item("Grid").SetChecked(true);
  form.toolbar.Buttons().Item("Open").SetEnabled(false);
  ui::DoEvents();
  EXPECT_TRUE(grid->isChecked());
  EXPECT_EQ(grid->text(), "&Grid");
  EXPECT_FALSE(open->isEnabled());
  QTest::mouseClick(grid, Qt::LeftButton);
  ui::DoEvents();
  EXPECT_FALSE(form.toolbar.Buttons().Item("Grid").Checked());
  EXPECT_FALSE(grid->isChecked());
  // The pressed button of a group stays pressed, whatever Qt's toggle did.
  QToolButton* pan = ButtonWithTip("Pan");
  QTest::mouseClick(pan, Qt::LeftButton);
  ui::DoEvents();
  EXPECT_TRUE(pan->isChecked());
  // Open was disabled above, so this click must leave no entry: the log holds Grid and Pan only.
  // Pan is logged although the click did not change its state.
  QTest::mouseClick(open, Qt::LeftButton);
  ui::DoEvents();
  EXPECT_EQ(form.heard, (std::vector<std::string>{"button Grid", "button Pan"}));
}

TEST_F(BarsTest, the_menu_bar_follows_the_menus_and_a_clicked_item_runs_the_handler) {
  ASSERT_NE(Bar(), nullptr);
  QStringList tops;
  for (QAction* action : Bar()->actions()) tops << action->text();
  EXPECT_EQ(tops, (QStringList{"&File", "&View"}));
  QMenu* file = ActionNamed(Bar()->actions(), "&File")->menu();
  QAction* open = ActionNamed(file->actions(), "&Open\tCtrl+O");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_TRUE(file->actions().at(1)->isSeparator());
  QAction* grid = ActionNamed(ActionNamed(Bar()->actions(), "&View")->menu()->actions(), "&Grid");
  EXPECT_TRUE(grid->isChecked());
  form.gridItem.SetChecked(false);
  form.openItem.SetEnabled(false);
  ui::DoEvents();
  EXPECT_FALSE(grid->isChecked());
  EXPECT_FALSE(open->isEnabled());
  // Enabled again because the click below has to reach the handler. Opening the File menu runs its
  // own OnClick first, hence "file" before "open".
  form.openItem.SetEnabled(true);
  ui::DoEvents();
  ClickMenuItem("&File", "&Open\tCtrl+O");
  ui::DoEvents();
  EXPECT_EQ(form.heard, (std::vector<std::string>{"file", "open"}));
  // The controls sit below the bar, the client area keeping the model's size.
  EXPECT_EQ(WidgetOf(form.popupButton)->mapTo(WidgetOf(form), QPoint(0, 0)).y(),
            80 + Bar()->height());
}

// Each case prepares its answer, clicks the button and pumps; the click's handler opens the menu
// and logs the result. A scripted choice matches "Delete" without the ampersand of "&Delete" and
// still runs OnItemClick, while Escape runs no item handler and leaves only "shown 0".
TEST_F(BarsTest, a_popup_menu_takes_the_scripts_answer_first_then_the_persons_click) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"scripted",
       [] { ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("Delete"))); },
       {"popup 4", "shown 4"}},
      {"clicked",
       [] {
         WhenMenuOpens([](QMenu* menu) {
           QStringList rows;
           for (QAction* action : menu->actions())
             rows << (action->isSeparator() ? "-" : action->text()) +
                         (action->isEnabled() ? "" : " (greyed)");
           EXPECT_EQ(rows, (QStringList{"&Cut", "-", "&Paste (greyed)", "&Delete"}));
           QTest::mouseClick(menu, Qt::LeftButton, {},
                             menu->actionGeometry(menu->actions().at(0)).center());
         });
       },
       {"popup 1", "shown 1"}},
      {"dismissed",
       [] { WhenMenuOpens([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }); },
       {"shown 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.heard.clear();
    c.answer();
    QTest::mouseClick(WidgetOf(form.popupButton), Qt::LeftButton);
    ui::DoEvents();
    EXPECT_EQ(form.heard, c.heard);
  }
}

// A lone "-" gives a plain rule, while text after the dash becomes the separator's title:
// "-Clipboard" shows as a divider reading "Clipboard". ShowPopupMenu is called directly here and
// returns 0, as Escape closes the menu; by then the callback has filled the rows.
TEST_F(BarsTest, a_popup_rows_group_heading_shows_as_a_titled_divider_not_as_an_item) {
  form.headedPopup.AddItem("&Cut");
  form.headedPopup.AddItem("-Clipboard");
  form.headedPopup.AddItem("&Paste");
  QStringList rows;
  WhenMenuOpens([&rows](QMenu* menu) {
    for (QAction* action : menu->actions())
      rows << (action->isSeparator() ? "divider " : "item ") + action->text();
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  EXPECT_EQ(form.headedPopup.ShowPopupMenu(0, 0), 0);
  EXPECT_EQ(rows, (QStringList{"item &Cut", "divider Clipboard", "item &Paste"}));
}

TEST_F(BarsTest, a_tooltip_controls_tool_shows_its_text_over_the_tool_window) {
  form.tips.AddTool(form.popupButton.hWnd(), "Opens the menu");
  ui::DoEvents();
  QWidget* button = WidgetOf(form.popupButton);
  // Qt asks for a tip with this event once the pointer has rested; sending it directly spares the
  // test the wait. It carries the position both in the button and on the screen.
  QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &ask);
  EXPECT_EQ(QToolTip::text(), "Opens the menu");
  // The tip is global to the application, so it is taken down here and does not stay up into the
  // next test.
  QToolTip::hideText();
}

}  // namespace bars
