#include "ui/Display.h"

#include <stdlib.h>

#include <cstdio>
#include <utility>

#include "ui/Recorder.h"

namespace ui {
namespace {

Display*& CurrentDisplaySlot() {
  static Display* display = nullptr;
  return display;
}

std::function<void()>& DisplayLostHandler() {
  static std::function<void()> handler;
  return handler;
}

// An exit while a display is set came from under the program's own calls.
void EndUnderDisplay(int status, void*) {
  if (!CurrentDisplaySlot()) return;
  CurrentDisplaySlot() = nullptr;
  if (std::function<void()> handler = DisplayLostHandler()) {
    try {
      handler();
    } catch (...) {
    }
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

// Exit handlers run in the reverse order of their registration: registered when a display is
// first set and again at the first wait, after the program-wide objects its start-up made, it
// runs before their destructors.
void GuardExitUnderDisplay(bool atWait) {
  static bool atSet = false, waited = false;
  bool& done = atWait ? waited : atSet;
  if (done) return;
  done = true;
  ::on_exit(EndUnderDisplay, nullptr);
}

}  // namespace

std::optional<int16_t> Display::AskMessageBox(const MessageBoxRecord&) {
  return std::nullopt;
}

std::optional<std::optional<std::string>> Display::AskOpenFile(const OpenFileRequest&) {
  return std::nullopt;
}

std::optional<EditorAnswer> Display::AskEditor(const std::string&, const std::string&,
                                               WindowHandle) {
  return std::nullopt;
}

std::optional<std::optional<PopupChoice>> Display::AskPopup(const PopupRequest&) {
  return std::nullopt;
}

std::optional<win::FolderBrowseAnswer> Display::AskFolder(const win::FolderBrowseRequest&) {
  return std::nullopt;
}

void SetDisplay(Display* display) {
  CurrentDisplaySlot() = display;
  if (display) GuardExitUnderDisplay(false);
  if (!display) {
    win::SetFolderBrowserHook(nullptr);
    return;
  }
  win::SetFolderBrowserHook(
      [display](const win::FolderBrowseRequest& request) { return display->AskFolder(request); });
}

void SetDisplayLostHandler(std::function<void()> handler) {
  DisplayLostHandler() = std::move(handler);
}

Display* CurrentDisplay() {
  return CurrentDisplaySlot();
}

void SyncDisplay() {
  if (Display* display = CurrentDisplay()) display->Sync();
}

bool WaitForPerson(const WaitPoint& point) {
  Display* display = CurrentDisplay();
  if (!display) return false;
  GuardExitUnderDisplay(true);
  display->Sync();
  return display->Wait(point);
}

std::optional<std::optional<PopupChoice>> TakePopupAnswer(const PopupRequest& request) {
  if (auto answer = Script().TakePopupChoice()) return answer;
  if (Display* display = CurrentDisplay()) return display->AskPopup(request);
  return std::nullopt;
}

}  // namespace ui
