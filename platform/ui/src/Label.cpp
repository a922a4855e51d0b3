/*
 * Shows a caption without taking a tab stop, and keeps an image handle that window messages set
 * and read. With autosize on, a caption change refits the control to its text while its top left
 * corner stays put.
 */
#include "ui/Label.h"

#include "ui/Constants.h"
#include "ui/WindowTextWriter.h"
#include "win/WindowMessages.h"

namespace ui {

Label::Label(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  SetTabStop(false);
  Move(0, 0, 1215, 255);
  SetCaption(std::move(caption));
}

// Turning it on refits at once; turning it off leaves the size as it is.
void Label::SetAutoSize(bool value) {
  autoSize_ = value;
  CaptionChanged();
}

void Label::CaptionChanged() {
  if (!autoSize_) return;
  Move(Left(), Top(), TextWidth(Caption()), TextHeight(Caption()));
}

void Label::PerformClick() {
  Control::PerformClick();
  // The parent hears of the click only if the style asks for it, and after the base class has
  // handled it.
  if (WindowStyle() & win::SS_NOTIFY) NotifyCommand(win::STN_CLICKED);
}

win::LRESULT Label::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::STM_GETIMAGE:
      return image_;
    case win::STM_SETIMAGE: {
      // The sender gets the previous handle back, so it can restore or free it.
      const win::LPARAM before = image_;
      image_ = lParam;
      return before;
    }
    default:
      return Control::DefaultMessage(message, wParam, lParam);
  }
}

void Label::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (alignment_ == 1) out.Flag("right");
  if (alignment_ == 2) out.Flag("center");
  if (Font().bold) out.Flag("bold");
}

void Label::PaintClient(win::HDC dc, const win::RECT& client) {
  win::UINT format = win::DT_WORDBREAK;
  if (alignment_ == vbRightJustify) format |= win::DT_RIGHT;
  if (alignment_ == vbCenter) format |= win::DT_CENTER;
  win::DrawText(dc, Caption(), client, format);
}

}  // namespace ui
