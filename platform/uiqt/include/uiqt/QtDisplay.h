// QtDisplay: the toolkit's windows as Qt 6 widgets a person sees and uses. The retained model
// stays the truth: each sync brings the widgets in step with the shown forms by difference, and
// what the person does (clicks, keys, closing, resizing) is queued as input by window handle,
// so it runs the same handlers a scripted action runs. While the pump has nothing left the
// display waits for the person; message boxes, file dialogs, the folder browser and the colour,
// font and catalog editors that no script answers ask the person. While it lives, text is
// measured in the font it draws, so dialog units follow that font. Qt stays out of this header,
// so callers need no Qt to choose the display.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/Display.h"

class QWidget;

namespace uiqt {

class QtDisplay : public ui::Display {
 public:
  // Uses the running QApplication or makes one (its platform from QT_QPA_PLATFORM, as Qt does).
  QtDisplay();
  ~QtDisplay() override;
  QtDisplay(const QtDisplay&) = delete;
  QtDisplay& operator=(const QtDisplay&) = delete;

  void Sync() override;
  bool Wait(const ui::WaitPoint& point) override;
  std::optional<int16_t> AskMessageBox(const ui::MessageBoxRecord& box) override;
  std::optional<std::optional<std::string>> AskOpenFile(
      const ui::OpenFileRequest& request) override;
  std::optional<ui::EditorAnswer> AskEditor(const std::string& editor, const std::string& subject,
                                            ui::WindowHandle owner) override;
  std::optional<win::FolderBrowseAnswer> AskFolder(
      const win::FolderBrowseRequest& request) override;
  std::optional<std::optional<ui::PopupChoice>> AskPopup(const ui::PopupRequest& request) override;

  // The widget showing the window `handle` (a form's top-level widget), or null.
  QWidget* WidgetFor(ui::WindowHandle handle) const;
  // How many widgets the last sync created, updated (some property pushed) and removed.
  struct SyncCounts {
    int32_t created = 0;
    int32_t updated = 0;
    int32_t removed = 0;
  };
  SyncCounts LastSync() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace uiqt
