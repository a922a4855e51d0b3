/*
 * Turns a widget's press, move and release into calls on the model's control, and lets Qt's mouse
 * grab follow the model's capture. The filter copies what it needs out of the event at once,
 * because the queued call runs later, when the event is gone. While a sync runs it queues nothing.
 */
#include "MouseInput.h"

#include <QMouseEvent>

#include "KeyInput.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

int16_t MouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

bool MouseForwarder::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (context_.Syncing() || (type != QEvent::MouseButtonPress &&
                             type != QEvent::MouseButtonRelease && type != QEvent::MouseMove))
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const int32_t x = mouse->position().toPoint().x() * win::TwipsPerPixelX();
  const int32_t y = mouse->position().toPoint().y() * win::TwipsPerPixelY();
  const int16_t shift = ShiftStateOf(mouse->modifiers());
  // Qt's button() is empty on a move, so the held buttons are read instead: a drag with the left
  // one down gives 1.
  const int16_t button = MouseButtonOf(
      type == QEvent::MouseMove ? Qt::MouseButton(mouse->buttons().toInt() & 7) : mouse->button());
  const bool click = clickOnRelease_ &&
                     static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
  context_.Queue(handle_, [=](ui::Control& control) {
    if (type == QEvent::MouseButtonPress) {
      control.UserMouseDown(button, shift, x, y);
    } else if (type == QEvent::MouseMove) {
      control.UserMouseMove(button, shift, x, y);
    } else {
      control.UserMouseUp(button, shift, x, y);
      if (click && button == 1) control.UserClick();
    }
  });
  // The event stops here, so the widget's own mouse handling does not run as well.
  return true;
}

void SyncMouseGrab(QPointer<QWidget>& grabbed, QWidget* holder) {
  if (grabbed == holder) return;
  if (grabbed) grabbed->releaseMouse();
  // A hidden holder leaves `grabbed` null, so a later call tries again once it shows.
  grabbed = holder && holder->isVisible() ? holder : nullptr;
  if (grabbed) grabbed->grabMouse();
}

}  // namespace uiqt
