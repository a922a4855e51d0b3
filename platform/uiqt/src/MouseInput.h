// MouseInput: the person's mouse on a widget as the model's mouse events, and the model's mouse
// capture as Qt's mouse grab. A press, the moves of a drag and the release go to the window the
// press was on (Qt's grab while a button is down); the model sends them on to the window that
// holds its capture.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "Mirror.h"

namespace uiqt {

// Press, move and release at the point in twips; a left release inside the widget is also a
// click, unless the window clicks itself (a list selects on the press).
class MouseForwarder : public QObject {
 public:
  MouseForwarder(QObject* parent, DisplayContext& context, ui::WindowHandle handle,
                 bool clickOnRelease = true)
      : QObject(parent), context_(context), handle_(handle), clickOnRelease_(clickOnRelease) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
  bool clickOnRelease_;
};

// The widget of the window holding the model's capture takes the mouse grab, so the moves of a
// drag that leaves it still reach it; `grabbed` is the widget that has it.
void SyncMouseGrab(QPointer<QWidget>& grabbed, QWidget* holder);

}  // namespace uiqt
