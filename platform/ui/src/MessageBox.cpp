#include "ui/MessageBox.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "MessageBoxRun.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/Form.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace ui {

std::vector<int16_t> MessageBoxButtons(int32_t buttons) {
  switch (buttons) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

namespace {

// What Escape does: the Cancel button, or the only button; a box Escape cannot close (Yes/No,
// Abort/Retry/Ignore) takes its default button, so that a headless run goes on.
int16_t EscapeAnswer(const std::vector<int16_t>& buttons, int16_t defaultButton) {
  for (int16_t button : buttons) {
    if (button == vbCancel) return vbCancel;
  }
  if (buttons.size() == 1) return buttons.front();
  size_t index = static_cast<size_t>(defaultButton - 1);
  return index < buttons.size() ? buttons[index] : buttons.front();
}

// A box's size in pixels, as the platform lays one out: its text (in the message font) with the
// icon beside it and the buttons below, inside margins, under a caption, in a frame.
constexpr int32_t kBoxMargin = 12;
constexpr int32_t kBoxIconSide = 32;
constexpr int32_t kBoxButtonWidth = 75;
constexpr int32_t kBoxButtonHeight = 23;
constexpr int32_t kBoxButtonGap = 6;
constexpr int32_t kBoxCaptionHeight = 23;
constexpr int32_t kBoxFrame = 4;
constexpr double kMessageFontPoints = 9;

win::SIZE MessageBoxSize(const MessageBoxRecord& box) {
  const win::TextExtent text = win::MeasureText(box.prompt, kMessageFontPoints);
  const int32_t icon = box.icon != 0 ? kBoxIconSide + kBoxMargin : 0;
  const auto buttons = static_cast<int32_t>(MessageBoxButtons(box.buttons).size());
  const int32_t buttonsWidth = buttons * kBoxButtonWidth + (buttons - 1) * kBoxButtonGap;
  const int32_t inside =
      std::max(icon + text.widthTwips / win::TwipsPerPixelX(), buttonsWidth) + 2 * kBoxMargin;
  const int32_t body =
      std::max(text.heightTwips / win::TwipsPerPixelY(), box.icon != 0 ? kBoxIconSide : 0);
  return {inside + 2 * kBoxFrame,
          kBoxCaptionHeight + body + kBoxButtonHeight + 3 * kBoxMargin + 2 * kBoxFrame};
}

// Over the owner's form, else the active form, else the screen's middle; on the screen.
win::RECT MessageBoxPlace(const MessageBoxRecord& box) {
  const win::RECT twips = ScreenTwips();
  const win::RECT screen{twips.left / win::TwipsPerPixelX(), twips.top / win::TwipsPerPixelY(),
                         twips.right / win::TwipsPerPixelX(), twips.bottom / win::TwipsPerPixelY()};
  const Control* owner = box.owner ? ControlFromHandle(box.owner) : nullptr;
  const Form* form = owner ? &owner->ParentForm() : App().ActiveForm();
  const win::RECT over = form && form->Visible() ? GetWindowRect(form->hWnd()) : screen;
  const win::SIZE size = MessageBoxSize(box);
  return PlacedOver(over, size.cx, size.cy, screen);
}

}  // namespace

MessageBoxRecord MessageBoxOf(std::string_view prompt, int32_t flags, std::string title) {
  MessageBoxRecord record;
  record.prompt = std::string(prompt);
  record.title = std::move(title);
  record.buttons = flags & 0x7;
  record.icon = flags & 0x70;
  record.defaultButton = static_cast<int16_t>(((flags & 0x300) >> 8) + 1);
  record.flags = flags;
  return record;
}

int16_t MsgBox(std::string_view prompt, int32_t flags, std::optional<std::string> title) {
  return RunMessageBox(MessageBoxOf(prompt, flags, title ? *title : App().Title()));
}

int16_t RunMessageBox(MessageBoxRecord record) {
  record.placed = MessageBoxPlace(record);
  if (auto answer = Script().TakeMessageBoxAnswer()) {
    record.answer = *answer;
    record.answered = true;
  } else if (auto person =
                 CurrentDisplay() ? CurrentDisplay()->AskMessageBox(record) : std::nullopt) {
    record.answer = *person;
    record.answered = true;
    record.byPerson = true;
  } else {
    record.answer = EscapeAnswer(MessageBoxButtons(record.buttons), record.defaultButton);
  }
  Records().messageBoxes.push_back(record);
  return record.answer;
}

}  // namespace ui
