#include "ui/MessageBox.h"

#include <vector>

#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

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

}  // namespace

int16_t MsgBox(std::string_view prompt, int32_t flags, std::optional<std::string> title) {
  MessageBoxRecord record;
  record.prompt = std::string(prompt);
  record.title = title ? *title : App().Title();
  record.buttons = flags & 0x7;
  record.icon = flags & 0x70;
  record.defaultButton = static_cast<int16_t>(((flags & 0x300) >> 8) + 1);
  record.flags = flags;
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
