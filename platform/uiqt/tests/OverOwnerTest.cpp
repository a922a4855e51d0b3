// Message boxes and the password prompt open on the screen over their owner, the active window
// when none is given: the program's form where the person moved it, or the display's own
// dialog on top.
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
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

}  // namespace qt_over_owner
