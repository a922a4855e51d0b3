// KeyInput: a widget's keys and focus as the person's input to its window. Keys go to the model
// (KeyDown, KeyPress and the control's own handling run there, and the next sync shows the
// outcome); Tab stays with Qt, whose focus move the model then hears as the person's.
#pragma once

#include <QLineEdit>
#include <QObject>

#include "Mirror.h"

namespace uiqt {

class KeyForwarder : public QObject {
 public:
  // With `allKeys` every key goes to the model; else only Enter, Escape and F1 (a button's
  // Space stays with Qt, whose click the model then hears).
  KeyForwarder(QObject* parent, DisplayContext& context, ui::WindowHandle handle, bool allKeys)
      : QObject(parent), context_(context), handle_(handle), allKeys_(allKeys) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
  bool allKeys_;
};

// Text the line edit took by another road than the keys sent to the model (an input method's
// commit, a drop, its own menu's paste or undo) goes to the model at once, as `setText` does
// on it, so that it is there before the person's next act (OK) is handled.
template <class SetText>
void TakeEditedText(QLineEdit* edit, DisplayContext& context, ui::WindowHandle handle,
                    SetText setText) {
  QObject::connect(edit, &QLineEdit::textEdited, [&context, handle, setText](const QString& text) {
    if (context.Syncing()) return;
    context.Queue(handle, [setText, typed = FromQt(text)](ui::Control& control) {
      if (control.UserFocus()) setText(control, typed);
    });
  });
}

// The virtual-key code of a Qt key, 0 for a key the model does not know.
int16_t VirtualKeyOf(int qtKey);
// The model's shift state (1 Shift, 2 Ctrl, 4 Alt) of Qt's modifiers.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace uiqt
