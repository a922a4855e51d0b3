#include "FormMirror.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>

#include "KeyInput.h"
#include "ui/Application.h"
#include "ui/Painting.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// The model's move of a form to a place on the screen, in pixels.
ui::WindowAction MovingFormTo(QPoint at) {
  return [at](ui::Control& form) {
    form.Move(at.x() * win::TwipsPerPixelX(), at.y() * win::TwipsPerPixelY());
  };
}

}  // namespace

void FormWidget::closeEvent(QCloseEvent* event) {
  if (context_.Syncing()) return event->accept();
  // The model decides: its QueryUnload may refuse, and the next sync hides the window.
  event->ignore();
  context_.Queue(handle_,
                 [](ui::Control& control) { static_cast<ui::Form&>(control).UserClose(); });
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (context_.Syncing()) return;
  const QSize size = event->size();
  context_.Queue(handle_, [size, menuHeight = menuHeight](ui::Control& control) {
    auto& form = static_cast<ui::Form&>(control);
    const win::RECT client = ui::GetClientRect(form.hWnd());
    // The frame and caption stay as the model has them.
    const int32_t frameWidth = form.Width() - client.right * win::TwipsPerPixelX();
    const int32_t frameHeight = form.Height() - client.bottom * win::TwipsPerPixelY();
    const int32_t width = size.width() * win::TwipsPerPixelX() + frameWidth;
    const int32_t height = (size.height() - menuHeight) * win::TwipsPerPixelY() + frameHeight;
    if (width != form.Width() || height != form.Height()) form.UserResize(width, height);
  });
}

void FormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (context_.Syncing() || !isWindow()) return;
  // The window's place, its frame's corner, as the model keeps it.
  const QPoint at = pos();
  const ui::Control* form = ui::ControlFromHandle(handle_);
  if (!form ||
      at == QPoint(form->Left() / win::TwipsPerPixelX(), form->Top() / win::TwipsPerPixelY()))
    return;
  context_.Queue(handle_, MovingFormTo(at));
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
  // Keys no control took: the focused control's, also when it is hidden (the form holds Qt's
  // focus for it), else the form's.
  const int16_t code = VirtualKeyOf(event->key());
  if (context_.Syncing() || code == 0) return QWidget::keyPressEvent(event);
  const int16_t shift = ShiftStateOf(event->modifiers());
  context_.Queue(handle_, [code, shift](ui::Control& control) {
    auto& form = static_cast<ui::Form&>(control);
    if (ui::Control* active = form.ActiveControl())
      active->UserPressFocusedKey(code, shift);
    else
      form.UserPressKey(code, shift);
  });
}

FormMirror::FormMirror(ui::Form& form, DisplayContext& context) : Mirror(form, context) {
  form_ = new FormWidget(context, form.hWnd());
  form_->setAttribute(Qt::WA_DeleteOnClose, false);
  form_->setFocusPolicy(Qt::StrongFocus);
  SetWidget(form_);
  if (form.ClassName() == "MDIForm") {
    workspace_ = new QMdiArea(form_);
    workspace_->setObjectName("workspace");
  }
}

QRect FormMirror::GeometryOf(const ui::Control& control) const {
  const win::RECT client = ui::GetClientRect(control.hWnd());
  const int x = win::TwipsPerPixelX();
  const int y = win::TwipsPerPixelY();
  return {control.Left() / x, control.Top() / y, client.right, client.bottom};
}

bool FormMirror::Showing() const {
  QWidget* window = frame_ ? static_cast<QWidget*>(frame_) : form_;
  return window && window->isVisible();
}

void FormMirror::Place(QMdiArea* workspace, QWidget* host) {
  if (workspace && !frame_) {
    frame_ = workspace->addSubWindow(form_);
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    ++context_.updated;
  }
  if (host != host_) {
    host_ = host;
    form_->setParent(host);
    shown_ = -1;
    ++context_.updated;
  }
}

void FormMirror::SetMenuBar(QWidget* bar) {
  if (bar == menuBar_) return;
  if (menuBar_) menuBar_->hide();
  menuBar_ = bar;
  if (bar && !client_) {
    client_ = new QWidget(form_);
    client_->show();
    if (workspace_) {
      workspace_->setParent(client_);
      workspace_->show();
    }
  }
  if (bar) {
    bar->setParent(form_);
    bar->show();
  }
  form_->menuHeight = bar ? bar->sizeHint().height() : 0;
  size_ = {};
  ++context_.updated;
}

void FormMirror::SyncForm(ui::Form& form, bool shown) {
  QWidget* window = frame_ ? static_cast<QWidget*>(frame_) : form_;
  const QRect geometry = GeometryOf(form);
  if (Changed(caption_, form.Caption())) window->setWindowTitle(ToQt(caption_));
  if (Changed(size_, geometry.size())) {
    const QSize outer = geometry.size() + QSize(0, form_->menuHeight);
    if (client_) client_->setGeometry(QRect(QPoint(0, form_->menuHeight), geometry.size()));
    if (menuBar_) menuBar_->setGeometry(0, 0, outer.width(), form_->menuHeight);
    if (frame_)
      frame_->resize(outer + (frame_->size() - form_->size()));
    else
      form_->resize(outer);
  }
  if (Changed(position_, geometry.topLeft())) window->move(position_);
  if (Changed(modal_, form.IsModal() ? 1 : 0)) {
    const bool visible = window->isVisible();
    if (visible) window->hide();
    window->setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
    if (visible) shown_ = -1;
  }
  if (Changed(enabled_, form.Enabled() ? 1 : 0)) form_->setEnabled(enabled_ == 1);
  if (workspace_) {
    // The workspace fills the client area less the controls docked at its edges.
    QRect area(QPoint(0, 0), geometry.size());
    for (ui::Control* child : form.Children()) {
      if (!child->Visible() || child->Align() == 0) continue;
      const int height = child->Height() / win::TwipsPerPixelY();
      const int width = child->Width() / win::TwipsPerPixelX();
      if (child->Align() == 1)
        area.setTop(std::max(area.top(), child->Top() / win::TwipsPerPixelY() + height));
      if (child->Align() == 2)
        area.setBottom(std::min(area.bottom(), child->Top() / win::TwipsPerPixelY() - 1));
      if (child->Align() == 3)
        area.setLeft(std::max(area.left(), child->Left() / win::TwipsPerPixelX() + width));
      if (child->Align() == 4)
        area.setRight(std::min(area.right(), child->Left() / win::TwipsPerPixelX() - 1));
    }
    if (Changed(workspaceRect_, area)) workspace_->setGeometry(area);
  }
  if (Changed(shown_, shown ? 1 : 0)) {
    if (shown && !frame_ && !host_) PlaceOverDisplaysDialog(form);
    form_->setVisible(shown);
    if (frame_) frame_->setVisible(shown);
    if (shown && !frame_ && !host_ && QGuiApplication::platformName() != "offscreen") {
      form_->raise();
      form_->activateWindow();
    }
  }
}

void FormMirror::PlaceOverDisplaysDialog(ui::Form& form) {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!form.IsModal() || form.StartUpPosition() != 1 || !dialog || dialog == form_ ||
      dynamic_cast<FormWidget*>(dialog))
    return;
  position_ = PlacedOver(dialog, form_->size());
  form_->move(position_);
  // The model takes the place, as when the person moves the window.
  context_.Queue(form.hWnd(), MovingFormTo(position_));
}

namespace {

// The form whose window holds the widget (the nearest form up from it), else null.
const FormWidget* OwningForm(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (const auto* form = dynamic_cast<const FormWidget*>(widget)) return form;
  return nullptr;
}

}  // namespace

void FormMirror::FocusActive(QWidget* active) {
  const bool moved = active != lastActive_;
  lastActive_ = active;
  if (!active) return;
  // A control hidden with the focus keeps it: Qt would pass it to the next widget (a button
  // that Enter would press), so the form holds it and hands the keys on.
  QWidget* target = active->isVisible() ? active : form_;
  QWidget* focused = QApplication::focusWidget();
  // Focus inside the control's widget (a tree's label editor) is the control's too.
  if (target->hasFocus() || (target == active && active->isAncestorOf(focused))) return;
  // Each form of a window keeps an active control of its own (a page and the frame around it):
  // the one the person last went to holds the focus until the program moves it.
  const FormWidget* holder = OwningForm(focused);
  if (!moved && holder && holder != form_ && holder->window() == form_->window()) return;
  if (!form_->isActiveWindow() && !host_ && !frame_) return;
  target->setFocus(Qt::OtherFocusReason);
}

}  // namespace uiqt
