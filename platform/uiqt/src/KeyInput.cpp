/*
 * Turns key and focus events of a watched widget into calls queued for the control behind a window
 * handle. Tests run in a fixed order: syncing, focus, event kind, Tab, the allKeys_ limit,
 * clipboard keys, printable text, then virtual-key codes. A result of true keeps the event from
 * the widget, so the typing happens in the model alone; the base class's result leaves it to Qt.
 */
#include "KeyInput.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/Constants.h"
#include "ui/TextBox.h"
#include "win/Text.h"

namespace uiqt {

int16_t VirtualKeyOf(int qtKey) {
  // Qt numbers these keys by their upper-case ASCII codes, as virtual keys do: Key_A is 65 in
  // both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<int16_t>(qtKey);
  // Relies on consecutive codes: F5 gives vbKeyF1 + 4, while F13 falls through to 0.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return static_cast<int16_t>(ui::vbKeyF1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::vbKeyReturn;
    case Qt::Key_Escape:
      return ui::vbKeyEscape;
    case Qt::Key_Backspace:
      return ui::vbKeyBack;
    case Qt::Key_Delete:
      return ui::vbKeyDelete;
    case Qt::Key_Space:
      return ui::vbKeySpace;
    case Qt::Key_Left:
      return ui::vbKeyLeft;
    case Qt::Key_Right:
      return ui::vbKeyRight;
    case Qt::Key_Up:
      return ui::vbKeyUp;
    case Qt::Key_Down:
      return ui::vbKeyDown;
    case Qt::Key_Home:
      return ui::vbKeyHome;
    case Qt::Key_End:
      return ui::vbKeyEnd;
    case Qt::Key_PageUp:
      return ui::vbKeyPageUp;
    case Qt::Key_PageDown:
      return ui::vbKeyPageDown;
    default:
      return 0;
  }
}

int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  // The bits add up, so Ctrl+Shift gives 3.
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  return shift;
}

namespace {

// The clipboard keys of a text box: both ways between the model's selection and Qt's clipboard.
bool QueueClipboardKey(DisplayContext& context, ui::WindowHandle handle, const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut)) {
    const bool cut = key.matches(QKeySequence::Cut);
    context.Queue(handle, [cut](ui::Control& control) {
      auto* box = dynamic_cast<ui::TextBox*>(&control);
      // Without a selection, a cut would replace the clipboard with empty text and its Delete
      // would still run.
      if (!box || box->SelLength() == 0) return;
      QApplication::clipboard()->setText(ToQt(box->SelText()));
      if (cut) box->UserPressKey(ui::vbKeyDelete);
    });
    return true;
  }
  if (key.matches(QKeySequence::Paste)) {
    // Read at the key press and captured by value, so a later clipboard change cannot alter this
    // paste.
    const std::string text = FromQt(QApplication::clipboard()->text());
    context.Queue(handle, [text](ui::Control& control) { control.UserType(text); });
    return true;
  }
  if (key.matches(QKeySequence::SelectAll)) {
    context.Queue(handle, [](ui::Control& control) {
      auto* box = dynamic_cast<ui::TextBox*>(&control);
      if (!box) return;
      box->SetSelStart(0);
      // Counts code points, not bytes, so an accented letter stored as two bytes adds one.
      box->SetSelLength(static_cast<int32_t>(win::CodePointCount(box->Text())));
    });
    return true;
  }
  return false;
}

}  // namespace

bool KeyForwarder::eventFilter(QObject* watched, QEvent* event) {
  if (context_.Syncing()) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus gained for another reason, such as window activation, still reaches Qt but is not
    // reported as the person's act.
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
      context_.Queue(handle_, [](ui::Control& control) { control.UserFocus(); });
    return QObject::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
      event->type() != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
    return QObject::eventFilter(watched, event);
  if (!allKeys_ && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
      key->key() != Qt::Key_Escape && key->key() != Qt::Key_F1)
    return QObject::eventFilter(watched, event);
  // Qt follows an accepted override with a normal KeyPress, which does the queueing; queueing here
  // too would enter the key twice.
  if (event->type() == QEvent::ShortcutOverride) {
    // The widget's own shortcuts (its clipboard and undo keys) stand aside for the model.
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyRelease) return true;
  // Must precede the code lookup, where Ctrl+C would become the code of C with shift 2.
  if (QueueClipboardKey(context_, handle_, *key)) return true;
  const int16_t shift = ShiftStateOf(key->modifiers());
  const QString text = key->text();
  // Mask 6 covers Ctrl and Alt: Shift+A (1 & 6 = 0) is typed, Ctrl+A (2) is not. Enter's text is a
  // control character, so it goes on as a code.
  const bool printable = !text.isEmpty() && text.at(0).isPrint() && (shift & 6) == 0;
  if (printable) {
    const std::string typed = FromQt(text);
    context_.Queue(handle_, [typed](ui::Control& control) { control.UserType(typed); });
    return true;
  }
  if (const int16_t code = VirtualKeyOf(key->key())) {
    context_.Queue(handle_,
                   [code, shift](ui::Control& control) { control.UserPressKey(code, shift); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace uiqt
