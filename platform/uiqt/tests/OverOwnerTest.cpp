// Message boxes and the password prompt open on the screen over their owner, the active window
// when none is given: the program's form where the person moved it, or the display's own
// dialog on top.
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CommandButton.h"
#include "ui/CommonDialog.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/PasswordPrompt.h"

namespace qt_over_owner {

class OverOwnerTest : public QtDisplayTest {
 protected:
  // Where the window that opens modally over the others next stands on the screen, once up;
  // then it is closed as by Escape.
  static void WhenUp(QRect& where) {
    QTimer::singleShot(0, [&where] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      where = window->frameGeometry();
      QTest::keyClick(window, Qt::Key_Escape);
    });
  }
  static void ExpectCentredOver(const QRect& window, const QRect& owner) {
    EXPECT_NEAR(window.center().x(), owner.center().x(), 1) << "window at " << window.x();
    EXPECT_NEAR(window.center().y(), owner.center().y(), 1) << "window at " << window.y();
  }
};

// The designer moved away from the screen's middle, by the program or by the person.
TEST_F(OverOwnerTest, a_box_and_the_prompt_open_over_the_active_form_where_it_was_moved) {
  ui::Form main{"frmMain"};
  main.Move(40 * 15, 30 * 15, 360 * 15, 260 * 15);
  main.Show();
  Display().Sync();
  QApplication::processEvents();
  ASSERT_NE(WidgetOf(main), nullptr);
  QWidget& shown = *WidgetOf(main);
  const struct {
    const char* what;
    QPoint movedTo;
    bool byPerson;
  } moves[] = {{"by the program", {400, 300}, false}, {"by the person", {380, 280}, true}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    if (move.byPerson) {
      shown.move(move.movedTo);
      // The program's loop takes what the person did.
      ui::Pump().DoEvents();
      EXPECT_EQ(QPoint(main.Left() / 15, main.Top() / 15), move.movedTo);
    } else {
      main.Move(move.movedTo.x() * 15, move.movedTo.y() * 15);
    }
    QRect box;
    WhenUp(box);
    ui::MsgBox("Unable to open the dataset.", ui::vbExclamation, "Plexdesk");
    ASSERT_EQ(shown.pos(), move.movedTo);
    ExpectCentredOver(box, shown.frameGeometry());
    QRect prompt;
    WhenUp(prompt);
    ui::AskPassword("Plexdesk", "The password to log in:");
    ExpectCentredOver(prompt, shown.frameGeometry());
  }
}

// The catalog browser asks for a login's password as it lists a server's Location.
TEST_F(OverOwnerTest, the_prompt_asked_while_the_catalog_browser_lists_opens_over_it) {
  const ui::ItemLister lister = [](const std::string&) {
    ui::AskPassword("Plexdesk", "The password to log in:");
    return std::vector<ui::ListedItem>{};
  };
  QRect browser;
  QRect prompt;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->move(300, 150);
    auto* location = dialog->findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    ASSERT_NE(location, nullptr);
    QTimer::singleShot(0, [&, dialog] { browser = dialog->frameGeometry(); });
    WhenUp(prompt);
    location->setText(QStringLiteral("HOST=127.0.0.1;DATABASE=gis;USER=ann"));
    QTest::keyClick(location, Qt::Key_Return);
    dialog->reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
  ASSERT_FALSE(prompt.isNull());
  ExpectCentredOver(prompt, browser);
}

// The model placed modal forms inside a 1024 by 768 screen of its own: on a screen of another
// size they opened away from their owner, or partly off the screen.
TEST_F(OverOwnerTest, a_modal_form_opens_over_its_owner_whole_on_the_screen_shown) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ui::Form main{"frmMain"};
  main.Move(40 * 15, 30 * 15, 360 * 15, 260 * 15);
  main.Show();
  ui::Form wizard{"frmWizard"};
  ui::CommandButton cancel{wizard, "cmdCancel"};
  wizard.Move(0, 0, 300 * 15, 200 * 15);
  cancel.Move(150, 150, 1200, 360);
  cancel.OnClick = [&wizard] { wizard.Hide(); };
  wizard.SetStartUpPosition(1);
  const struct {
    const char* what;
    QPoint ownerAt;
  } owners[] = {{"near the top left", {60, 40}},
                {"at the screen's bottom right", {screen.right() - 200, screen.bottom() - 120}}};
  for (const auto& owner : owners) {
    SCOPED_TRACE(owner.what);
    main.Move(owner.ownerAt.x() * 15, owner.ownerAt.y() * 15);
    Display().Sync();
    QApplication::processEvents();
    ASSERT_NE(WidgetOf(main), nullptr);
    const QRect ownerShown = WidgetOf(main)->frameGeometry();
    QRect form;
    QTimer::singleShot(0, [&] {
      ASSERT_NE(WidgetOf(wizard), nullptr);
      form = WidgetOf(wizard)->frameGeometry();
      QTest::mouseClick(WidgetOf(cancel), Qt::LeftButton);
    });
    wizard.Show(ui::vbModal, &main);
    EXPECT_TRUE(screen.contains(form))
        << "form at " << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
    const QRect centred(ownerShown.center() - QPoint(form.width() / 2, form.height() / 2),
                        form.size());
    if (screen.contains(centred)) ExpectCentredOver(form, ownerShown);
    EXPECT_TRUE(form.intersects(ownerShown));
  }
}

}  // namespace qt_over_owner
