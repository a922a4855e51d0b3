// Form: a top-level window. The designer's forms derive from it and hold their controls as
// members; a form object outlives its unloads (as form objects do on Windows), so code can
// read its members after a modal show returns. Controls keep their state across an unload; a
// form that fills lists on Load clears them first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class CommandButton;
class Menu;

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;

  std::string_view ClassName() const override { return "Form"; }
  // The form a child dialog lives in (the form of its parent window), which takes the user's
  // input for it while shown modally; null for a form of its own.
  virtual Form* HostForm() const { return nullptr; }

  // Life cycle.
  bool IsLoaded() const { return loaded_; }
  // Raises Load when the form is not loaded yet (Load may unload it again).
  void Load();
  // Unloads as code does (QueryUnload with vbFormCode, then Unload); false when refused.
  bool Unload();
  // Shows modeless or modal (vbModal) with an optional owner. A modal show returns when the
  // form hides or unloads; scripted actions and the pump run meanwhile.
  void Show(int16_t modal = 0, Form* owner = nullptr);
  void Hide();
  void SetVisible(bool visible) override;
  Form* Owner() const { return owner_; }
  bool IsModal() const { return modal_; }

  // User actions on the window itself.
  // Closes by the close box (QueryUnload with vbFormControlMenu); false when refused.
  bool UserClose();
  bool UserResize(int32_t width, int32_t height);

  // Window properties.
  int16_t WindowState() const { return windowState_; }
  void SetWindowState(int16_t state);
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t style) { borderStyle_ = style; }
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool value) { controlBox_ = value; }
  bool MinButton() const { return minButton_; }
  void SetMinButton(bool value) { minButton_ = value; }
  bool MaxButton() const { return maxButton_; }
  void SetMaxButton(bool value) { maxButton_ = value; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool value) { showInTaskbar_ = value; }
  // 0 manual, 1 centred on the owner (the screen without one), 2 centred on the screen: where
  // the form is placed when it is shown, kept on the screen where it fits.
  int16_t StartUpPosition() const { return startUpPosition_; }
  void SetStartUpPosition(int16_t value) { startUpPosition_ = value; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // 1 twips, 3 pixels: the unit of ScaleWidth and ScaleHeight.
  int16_t ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int16_t mode) { scaleMode_ = mode; }
  // The client area (inside borders and caption) in the scale mode's unit.
  int32_t ScaleWidth() const;
  int32_t ScaleHeight() const;
  int32_t ScaleLeft() const { return 0; }
  int32_t ScaleTop() const { return 0; }
  // Text extent in the form's font, in the scale mode's unit.
  int32_t TextWidth(std::string_view text) const;
  int32_t TextHeight(std::string_view text) const;
  // A child window of the program's MDI form.
  bool MDIChild() const { return mdiChild_; }
  void SetMDIChild(bool value) { mdiChild_ = value; }
  // Kept above other windows (the splash); recorded only.
  bool TopMost() const { return topMost_; }
  void SetTopMost(bool value) { topMost_ = value; }

  // Every control on the form, inside frames, picture boxes, tabs and toolbars too: each
  // container's controls in its order, right after the container.
  std::vector<Control*> Controls() const;
  // The control of that name (ignoring case) and control-array index, or null.
  Control* FindControl(std::string_view name, int32_t index = -1) const;
  Control* ActiveControl() const { return activeControl_; }
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;

  // Shows a menu of the form as a context menu; the chosen item (scripted) raises its Click
  // before this returns.
  void PopupMenu(Menu& menu, int32_t flags = 0, std::optional<int32_t> x = {},
                 std::optional<int32_t> y = {}, Menu* defaultItem = nullptr);

  // Events.
  std::function<void()> OnLoad;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  std::function<void(int16_t& cancel, int16_t unloadMode)> OnQueryUnload;
  std::function<void(int16_t& cancel)> OnUnload;
  std::function<void()> OnResize;

  void Render(WindowTextWriter& out) const override;

 protected:
  void GeometryChanged(bool sized) override;
  // After the form was shown or hidden (dialogs hear WM_SHOWWINDOW).
  virtual void VisibilityChanged(bool /*visible*/) {}

 private:
  friend class Control;
  friend class MessagePump;
  bool UnloadFor(int16_t unloadMode);
  // An unload destroys the windows: each hears WM_DESTROY, then its hooks go.
  void DestroyWindows();
  void PlaceAtStartUp();
  bool MoveFocus(Control* target);
  void ControlGone(Control& control);

  bool loaded_ = false;
  bool modal_ = false;
  Form* owner_ = nullptr;
  Control* activeControl_ = nullptr;
  // The control whose Validate runs: a focus move its handler makes does not validate it again.
  Control* validating_ = nullptr;
  int16_t windowState_ = 0;
  int16_t borderStyle_ = 2;
  bool controlBox_ = true;
  bool minButton_ = true;
  bool maxButton_ = true;
  bool showInTaskbar_ = true;
  int16_t startUpPosition_ = 0;
  bool keyPreview_ = false;
  int16_t scaleMode_ = 1;
  bool mdiChild_ = false;
  bool topMost_ = false;
};

}  // namespace ui
