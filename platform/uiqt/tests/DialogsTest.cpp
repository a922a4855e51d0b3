/*
 * Plays the person at the keyboard and mouse in front of modal windows, and checks that the
 * program side hears the right answer. A modal call does not return until it is answered, so each
 * test that makes one queues a zero timer first; the timer fires inside the window's own event
 * loop, finds the real Qt widgets and clicks or types. What the callback saw is carried out in
 * locals of the test and compared after the call returns. The last test opens its dialog without
 * waiting and compares sizes and hit tests between model and widgets.
 */
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Dialog.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/Painting.h"
#include "ui/PasswordPrompt.h"
#include "ui/Recorder.h"
#include "ui/WindowServices.h"
#include "uiqt/testing/LayoutCheck.h"
#include "win/Resources.h"
#include "win/ScreenFonts.h"

namespace qt_dialogs {

class DialogsTest : public QtDisplayTest {};

TEST_F(DialogsTest, a_modal_form_waits_for_a_real_click) {
  ui::Form dialog{"frmAsk"};
  ui::CommandButton ok{dialog, "cmdOK"};
  ui::CommandButton cancel{dialog, "cmdCancel"};
  dialog.Move(0, 0, 4000, 2000);
  ok.Move(300, 300, 1200, 360);
  ok.SetCaption("OK");
  cancel.Move(1800, 300, 1200, 360);
  cancel.SetCancel(true);
  std::vector<std::string> heard;
  ok.OnClick = [&] {
    heard.push_back("ok");
    // Hiding the form ends the modal wait; without it Show below would not return.
    dialog.Hide();
  };
  // Noted inside the callback, since the form is hidden by the time Show returns.
  bool modalWhileWaiting = false;
  // Queued before Show, which blocks: the callback runs once the modal loop handles events, with
  // the form already on display.
  QTimer::singleShot(0, [&] {
    modalWhileWaiting = WidgetOf(dialog)->isModal();
    QTest::mouseClick(WidgetOf(ok), Qt::LeftButton);
  });
  dialog.Show(ui::vbModal);
  EXPECT_TRUE(modalWhileWaiting);
  EXPECT_EQ(heard, std::vector<std::string>{"ok"});
  // The click ended the wait, so the recorder must not list the form as one left without an
  // answer.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(DialogsTest, the_password_prompt_masks_what_is_typed_and_fits_its_window) {
  const std::string asked =
      "The password to log in to the PostgreSQL server at db01:5432 (database 'gis') as user "
      "'ann':";
  // Asked again, the prompt says first that the server refused the last answer.
  for (const std::string& prompt :
       {asked, "Not logged in: the server refused the password for ann.\n" + asked}) {
    // Both passes share the same checks, so a failure has to say which prompt it belongs to.
    SCOPED_TRACE(prompt);
    std::vector<std::string> findings;
    bool masked = false;
    std::string shownText;
    QTimer::singleShot(0, [&] {
      // AskPassword makes its window itself and hands out no reference, so the callback finds it
      // as the active form. The cast gives null if another form is in front.
      auto* window = dynamic_cast<ui::PasswordPrompt*>(ui::App().ActiveForm());
      ASSERT_NE(window, nullptr);
      auto* box = qobject_cast<QLineEdit*>(WidgetOf(window->txtPassword));
      ASSERT_NE(box, nullptr);
      QTest::keyClicks(box, "s3cret");
      // Looked at once the toolkit took the typing.
      QTimer::singleShot(0, [&, window, box] {
        // This inner callback runs after the outer one has returned, so it holds copies of window
        // and box, whose variables are gone by then. The results are captured by reference, which
        // works because AskPassword still blocks and keeps the test's locals alive.
        masked = box->echoMode() == QLineEdit::Password;
        // displayText is what the line edit paints, with the mask characters in place of the
        // letters; text would give the password itself.
        shownText = box->displayText().toStdString();
        findings = uiqt::testing::LayoutFindings(*window, Display());
        SaveGrab(*WidgetOf(*window), prompt == asked ? "password-prompt" : "password-prompt-again");
        // Return comes last because it answers the prompt and ends the wait; the layout and the
        // picture have to be taken while the window is still up.
        QTest::keyClick(box, Qt::Key_Return);
      });
    });
    EXPECT_EQ(ui::AskPassword("Plexdesk", prompt), "s3cret");
    EXPECT_TRUE(masked);
    EXPECT_EQ(shownText.find("s3cret"), std::string::npos) << shownText;
    EXPECT_EQ(findings, std::vector<std::string>{});
  }
}

// Cancel answers none at once, whatever was typed.
TEST_F(DialogsTest, the_password_prompt_answers_none_on_cancel) {
  QTimer::singleShot(0, [&] {
    auto* window = dynamic_cast<ui::PasswordPrompt*>(ui::App().ActiveForm());
    ASSERT_NE(window, nullptr);
    // Something is typed first, so that the test shows Cancel dropping it and not just an empty
    // box giving no answer.
    QTest::keyClicks(WidgetOf(window->txtPassword), "typed");
    QTest::mouseClick(WidgetOf(window->cmdCancel), Qt::LeftButton);
  });
  // No answer is a nullopt and not an empty string, so a caller can tell Cancel from an empty
  // password.
  EXPECT_EQ(ui::AskPassword("Plexdesk", "Password:"), std::nullopt);
}

TEST_F(DialogsTest, a_dialog_from_a_template_answers_its_real_button) {
  using namespace win;
  ModuleResources resources;
  DialogTemplate dialogTemplate{200, "Rename", 180, 60, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg",
                                8,   {}};
  // The items are filled in before the template is pushed and registered, as the dialog is built
  // from what the module holds under that number.
  dialogTemplate.items = {
      {101, kEditClass, "", 7, 7, 166, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
      {IDOK, kButtonClass, "OK", 70, 40, 50, 14,
       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
      {IDCANCEL, kButtonClass, "Cancel", 123, 40, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
  };
  resources.dialogs.push_back(dialogTemplate);
  RegisterResources("UiQtTestDialogs", 0, resources);
  // The module name and the number 200 must match the registration above, or the dialog has no
  // template to build from.
  ui::Dialog dialog(GetModuleHandle("UiQtTestDialogs"), 200);
  QTimer::singleShot(0, [&] {
    QWidget* window = WidgetOf(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Rename");
    // A control made from a template is found by its id written as decimal text: IDOK is 1, so the
    // key is "1".
    auto* okButton =
        qobject_cast<QPushButton*>(WidgetOf(*dialog.FindControl(std::to_string(IDOK))));
    ASSERT_NE(okButton, nullptr);
    EXPECT_EQ(okButton->text(), "OK");
    QTest::mouseClick(okButton, Qt::LeftButton);
  });
  // DoModal gives back the id of the button that closed the dialog, so the click on the widget has
  // to travel through the model to arrive here as IDOK.
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogsTest, a_message_box_no_script_answers_takes_a_real_click) {
  QString shownText;
  QTimer::singleShot(0, [&] {
    // MsgBox returns nothing but the answer, so the box is picked up as the application's active
    // modal widget while it waits.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    // The button texts carry their mnemonic, hence "&No" and not "No". Of the three buttons the
    // middle one is clicked, so the answer can't pass by being the first or the last.
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "&No") QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(ui::MsgBox("Save the changes?", ui::vbYesNoCancel | ui::vbQuestion, "Designer"),
            ui::vbNo);
  EXPECT_EQ(shownText, "Save the changes?");
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_TRUE(ui::Records().messageBoxes[0].byPerson);

  // A scripted answer comes first: no box is shown.
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  // No timer is queued for this call: if a box did come up, nothing here would click it.
  EXPECT_EQ(ui::MsgBox("Again?", ui::vbYesNo), ui::vbYes);
  EXPECT_FALSE(ui::Records().messageBoxes[1].byPerson);
}

TEST_F(DialogsTest, a_template_is_laid_out_in_the_dialog_font_the_display_shows) {
  using namespace win;
  // Builds the font the dialog should be measured in: the application's font at 8 points, the size
  // the template asks for.
  QFont shown = QApplication::font();
  shown.setPointSizeF(8);
  const QFontMetrics metrics(shown);
  const int alphabet =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The horizontal unit is the average width of the 52 letters, rounded to the nearest pixel. An
  // alphabet 338 pixels wide gives 338 / 26 = 13, then (13 + 1) / 2 = 7, which is 6.5 rounded up.
  // The vertical unit is the font's height.
  const SIZE base = DialogBaseUnits("MS Shell Dlg", 8);
  EXPECT_EQ(base.cx, (alphabet / 26 + 1) / 2);
  EXPECT_EQ(base.cy, metrics.height());

  ModuleResources resources;
  DialogTemplate dialogTemplate{201, "Limits", 200, 40, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg",
                                8,   {}};
  dialogTemplate.items = {
      {102, kStaticClass, "Limit number of features returned to", 7, 9, 124, 8,
       WS_CHILD | WS_VISIBLE, 0},
      {103, kEditClass, "", 135, 7, 58, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
  };
  resources.dialogs.push_back(dialogTemplate);
  RegisterResources("UiQtTestDialogs", 0, resources);
  ui::Dialog dialog(GetModuleHandle("UiQtTestDialogs"), 201);
  dialog.Show();
  // Positions of widgets are read below, so the display must first catch up with the model.
  ui::SyncDisplay();
  // The model's placement, the widget's geometry and the model's hit test agree.
  ui::Control& label = *dialog.FindControl("102");
  ui::Control& edit = *dialog.FindControl("103");
  // The same four numbers as the label's item in the template. A quarter of the horizontal unit is
  // one dialog unit, rounded to nearest: with a unit of 6 pixels, 7 becomes (42 + 2) / 4 = 11.
  const RECT labelPixels = MapDialogRect(7, 9, 124, 8);
  EXPECT_EQ(labelPixels.left, (7 * base.cx + 2) / 4);
  // The model keeps twips while the mapping gives pixels, so one side has to be converted before
  // they compare.
  EXPECT_EQ(label.Left(), labelPixels.left * TwipsPerPixelX());
  EXPECT_EQ(label.Width(), (labelPixels.right - labelPixels.left) * TwipsPerPixelX());
  const QRect editShown = WidgetOf(edit)->geometry();
  EXPECT_EQ(editShown.left(), edit.Left() / TwipsPerPixelX());
  EXPECT_EQ(editShown.width(), edit.Width() / TwipsPerPixelX());
  // The middle of the edit as Qt placed it must hit the same control in the model, or clicks and
  // model lookups would disagree.
  EXPECT_EQ(
      ui::ChildWindowFromPoint(dialog.hWnd(), {editShown.center().x(), editShown.center().y()}),
      edit.hWnd());
  // The template's 200 units are the width of the client area, without the window's borders.
  const win::RECT client = ui::GetClientRect(dialog.hWnd());
  EXPECT_EQ(client.right, MapDialogRect(0, 0, 200, 40).right);
  // The label's text fits the box the template gives it in this font.
  EXPECT_LE(metrics.horizontalAdvance("Limit number of features returned to"),
            WidgetOf(label)->width());
}

}  // namespace qt_dialogs
