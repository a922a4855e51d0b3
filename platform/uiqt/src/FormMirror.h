// FormMirror: a form's window. A form of its own is a top-level widget (modal while the model
// shows it modally); an MDI child sits in its MDI form's workspace; a child dialog sits in its
// parent window's widget. Closing the window or resizing it by hand is the person's UserClose
// or UserResize: the model decides, and the next sync shows what it decided. A window the person
// moved is moved in the model too, so that what opens over it opens where it is.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "Mirror.h"
#include "ui/Form.h"

namespace uiqt {

class FormWidget : public QWidget {
 public:
  FormWidget(DisplayContext& context, ui::WindowHandle handle)
      : context_(context), handle_(handle) {}
  // The menu bar's height above the client area, in pixels.
  int menuHeight = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DisplayContext& context_;
  ui::WindowHandle handle_;
};

class FormMirror : public Mirror {
 public:
  FormMirror(ui::Form& form, DisplayContext& context);
  // An MDI child's frame goes with it.
  ~FormMirror() override { delete frame_.data(); }
  // The workspace of an MDI form, where its children's windows go.
  QMdiArea* Workspace() const { return workspace_; }
  // Whether the window is up on the screen (a form whose widget the person closed is not).
  bool Showing() const;
  // Brings an MDI child's frame into the workspace, or a child dialog into its parent's widget.
  void Place(QMdiArea* workspace, QWidget* host);
  QWidget* ChildParent() const override { return client_ ? client_ : Widget(); }
  // Puts the form's menu bar above its client area (null: none).
  void SetMenuBar(QWidget* bar);
  // The form's state on its window: title, client size, modality, focus.
  void SyncForm(ui::Form& form, bool shown);
  // The widget the person's focus is on, after a sync (the model's active control's).
  void FocusActive(QWidget* active);

 protected:
  QRect GeometryOf(const ui::Control& control) const override;
  void SyncKind(ui::Control&) override {}

 private:
  // A modal form opening over its owner while a dialog of the display's own is on top (the
  // catalog browser asking for a password as it lists) opens over that dialog instead.
  void PlaceOverDisplaysDialog(ui::Form& form);

  FormWidget* form_;
  QMdiArea* workspace_ = nullptr;
  QPointer<QMdiSubWindow> frame_;
  QWidget* host_ = nullptr;
  // The active control's widget the last sync focused, to tell the program's moves of the
  // focus from the person's.
  QPointer<QWidget> lastActive_;
  // Under a menu bar, the controls sit in a client widget below it.
  QWidget* client_ = nullptr;
  QPointer<QWidget> menuBar_;
  std::string caption_ = "\x01";
  int modal_ = -1;
  int shown_ = -1;
  int enabled_ = -1;
  QPoint position_{-1, -1};
  QSize size_;
  QRect workspaceRect_;
};

}  // namespace uiqt
