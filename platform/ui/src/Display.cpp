#include "ui/Display.h"

#include "ui/Recorder.h"

namespace ui {
namespace {

Display*& CurrentDisplaySlot() {
  static Display* display = nullptr;
  return display;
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
  if (!display) {
    win::SetFolderBrowserHook(nullptr);
    return;
  }
  win::SetFolderBrowserHook(
      [display](const win::FolderBrowseRequest& request) { return display->AskFolder(request); });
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
  display->Sync();
  return display->Wait(point);
}

std::optional<std::optional<PopupChoice>> TakePopupAnswer(const PopupRequest& request) {
  if (auto answer = Script().TakePopupChoice()) return answer;
  if (Display* display = CurrentDisplay()) return display->AskPopup(request);
  return std::nullopt;
}

}  // namespace ui
