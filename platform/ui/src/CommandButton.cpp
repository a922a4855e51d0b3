/*
 * Presses a button through SetValue(true), which raises OnClick and then sends BN_CLICKED to the
 * container. BM_CLICK, Enter or Space typed into the button, and the form's default and cancel
 * keys handled in Control::PressChar all arrive there. The setters keep the default and cancel
 * flags exclusive among the buttons of one form. Painting either centres the caption or hands the
 * work to an owner-draw handler.
 */
#include "ui/CommandButton.h"

#include "OwnerDrawMessages.h"
#include "ui/Constants.h"
#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/WindowTextWriter.h"

namespace ui {

CommandButton::CommandButton(Control& container, std::string name)
    : Control(container, std::move(name)) {
  Move(0, 0, 1215, 375);
}

void CommandButton::SetDefault(bool value) {
  // Setting the flag first takes it from the form's other buttons; clearing it leaves them alone,
  // so a form may have no default button.
  if (value) {
    for (Control* control : ParentForm().Controls()) {
      auto* button = dynamic_cast<CommandButton*>(control);
      if (button && button != this) button->default_ = false;
    }
  }
  default_ = value;
}

void CommandButton::SetCancel(bool value) {
  if (value) {
    for (Control* control : ParentForm().Controls()) {
      auto* button = dynamic_cast<CommandButton*>(control);
      if (button && button != this) button->cancel_ = false;
    }
  }
  cancel_ = value;
}

void CommandButton::SetValue(bool press) {
  if (!press) return;
  Raise(OnClick);
  NotifyCommand(win::BN_CLICKED);
}

win::LRESULT CommandButton::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                           win::LPARAM lParam) {
  if (message == win::BM_CLICK) {
    // A disabled, hidden or modally blocked button swallows the message without a click.
    if (AcceptsInput()) SetValue(true);
    return 0;
  }
  return Control::DefaultMessage(message, wParam, lParam);
}

// A focused button takes Enter itself; Space presses it too.
bool CommandButton::WantsKey(int16_t keyCode) const {
  // Returning true stops PressChar from giving Enter to the form's default button.
  return keyCode == vbKeyReturn;
}

void CommandButton::DefaultCharAction(int32_t keyAscii) {
  if (keyAscii == vbKeyReturn || keyAscii == ' ') SetValue(true);
}

void CommandButton::PaintClient(win::HDC dc, const win::RECT& client) {
  if ((WindowStyle() & win::BS_TYPEMASK) != win::BS_OWNERDRAW) {
    win::DrawText(dc, Caption(), client, win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
    return;
  }
  win::UINT state = HasFocus() ? win::ODS_FOCUS : 0;
  if (!IsUsable()) state |= win::ODS_DISABLED;
  SendDrawItem(*this, win::ODT_BUTTON, 0, win::ODA_DRAWENTIRE, state, dc, client, 0);
}

void CommandButton::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (default_) out.Flag("default");
  if (cancel_) out.Flag("cancel");
  if (style_ == 1) out.Color("face", BackColor());
}

}  // namespace ui
