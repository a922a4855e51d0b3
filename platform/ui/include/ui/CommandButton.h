// CommandButton: a push button. The form's default button answers Enter, its cancel button
// Escape; setting Value to true presses it by code (raising Click). A graphical button
// (Style 1) shows its BackColor as its face. An owner-drawn button (BS_OWNERDRAW among the
// window styles) is drawn by its owner (WM_DRAWITEM, ODA_DRAWENTIRE) when it paints; others
// paint their caption.
#pragma once

#include <string>

#include "ui/Control.h"
#include "ui/OwnerDraw.h"

namespace ui {

class CommandButton : public Control, public OwnerDrawnItems {
 public:
  CommandButton(Control& container, std::string name);

  std::string_view ClassName() const override { return "CommandButton"; }
  bool CanHaveFocus() const override { return true; }

  bool Default() const { return default_; }
  // At most one default button per form: setting one clears the others.
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  int16_t Style() const { return style_; }
  void SetStyle(int16_t style) { style_ = style; }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  // Pressing by code: true raises Click; Value reads false again afterwards.
  bool Value() const { return false; }
  void SetValue(bool press);

  void Render(WindowTextWriter& out) const override;

 protected:
  bool WantsKey(int16_t keyCode) const override;
  void DefaultCharAction(int32_t keyAscii) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
  void PerformClick() override { SetValue(true); }
  void PaintClient(win::HDC dc, const win::RECT& client) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int16_t style_ = 0;
  std::string picture_;
};

}  // namespace ui
