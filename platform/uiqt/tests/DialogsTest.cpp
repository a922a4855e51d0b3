#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Dialog.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "win/Resources.h"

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
    dialog.Hide();
  };
  bool modalWhileWaiting = false;
  QTimer::singleShot(0, [&] {
    modalWhileWaiting = WidgetOf(dialog)->isModal();
    QTest::mouseClick(WidgetOf(ok), Qt::LeftButton);
  });
  dialog.Show(ui::vbModal);
  EXPECT_TRUE(modalWhileWaiting);
  EXPECT_EQ(heard, std::vector<std::string>{"ok"});
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(DialogsTest, a_dialog_from_a_template_answers_its_real_button) {
  using namespace win;
  ModuleResources resources;
  DialogTemplate dialogTemplate{200, "Rename", 180, 60, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg",
                                8,   {}};
  dialogTemplate.items = {
      {101, kEditClass, "", 7, 7, 166, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
      {IDOK, kButtonClass, "OK", 70, 40, 50, 14,
       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
      {IDCANCEL, kButtonClass, "Cancel", 123, 40, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
  };
  resources.dialogs.push_back(dialogTemplate);
  RegisterResources("UiQtTestDialogs", 0, resources);
  ui::Dialog dialog(GetModuleHandle("UiQtTestDialogs"), 200);
  QTimer::singleShot(0, [&] {
    QWidget* window = WidgetOf(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Rename");
    auto* okButton =
        qobject_cast<QPushButton*>(WidgetOf(*dialog.FindControl(std::to_string(IDOK))));
    ASSERT_NE(okButton, nullptr);
    EXPECT_EQ(okButton->text(), "OK");
    QTest::mouseClick(okButton, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogsTest, a_message_box_no_script_answers_takes_a_real_click) {
  QString shownText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "&No") QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(ui::MsgBox("Save the changes?", ui::vbYesNoCancel | ui::vbQuestion, "Designer"),
            ui::vbNo);
  EXPECT_EQ(shownText, "Save the changes?");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_TRUE(ui::Records().messageBoxes[0].byPerson);

  // A scripted answer comes first: no box is shown.
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  EXPECT_EQ(ui::MsgBox("Again?", ui::vbYesNo), ui::vbYes);
  EXPECT_FALSE(ui::Records().messageBoxes[1].byPerson);
}

}  // namespace qt_dialogs
