// Display: the seam between the retained model and windows a person sees. None is set by
// default, and then every path runs headless as before. A display mirrors the model (Sync) and,
// where the pump has nothing left to run, may wait for a person (Wait); the person's input comes
// back as input queued by window handle (UserScript::QueueInput), so it runs the handlers a
// scripted action runs. Where the script holds no answer, the display may ask the person
// (message boxes, the open-file dialog, outside editors, popup menus, the folder browser);
// scripted answers always come first, and a display's nullopt keeps the headless answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/CommonDialog.h"
#include "ui/UserScript.h"
#include "win/Shell.h"

namespace ui {

class Form;
struct MessageBoxRecord;

// Where the pump has run everything queued.
struct WaitPoint {
  enum class Kind {
    Modal,     // a modal form would close as by Escape
    Run,       // the main form would be closed by its close box
    DoEvents,  // code yields during a long operation: take what the person did, never wait
  };
  Kind kind = Kind::DoEvents;
  Form* form = nullptr;  // the modal or main form; null for DoEvents
};

// How a row of a popup menu shows, and the choice that names it (its 1-based row, or its
// command for a menu of commands).
struct PopupRowState {
  int32_t choice = 0;
  int32_t parent = 0;  // the 0-based row whose sub-menu holds it, -1 on the top level
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

// A popup menu offered to the person: its rows' captions (greyed rows and sub-menus included,
// as the menu shows them) and where it opens, in screen pixels. `states` runs beside `rows`.
struct PopupRequest {
  std::string menu;
  std::vector<std::string> rows;
  int32_t x = 0;
  int32_t y = 0;
  std::vector<PopupRowState> states;
};

class Display {
 public:
  virtual ~Display() = default;
  // Brings the windows in step with the model: shown forms and their controls, by difference.
  virtual void Sync() = 0;
  // Nothing is queued at `point`. Waits until the person gave input (queued by handle), a timer
  // fell due or the form went; true when the pump should look again, false when no person will
  // answer (the headless close follows). At DoEvents it takes pending input and returns at once.
  virtual bool Wait(const WaitPoint& point) = 0;

  // The person's answers where the script has none; nullopt: the headless answer.
  virtual std::optional<int16_t> AskMessageBox(const MessageBoxRecord& box);
  // The chosen path, or nullopt inside for a cancel.
  virtual std::optional<std::optional<std::string>> AskOpenFile(const OpenFileRequest& request);
  virtual std::optional<EditorAnswer> AskEditor(const std::string& editor,
                                                const std::string& subject, WindowHandle owner);
  // The chosen 1-based row, or nullopt inside for a dismissed menu.
  virtual std::optional<std::optional<PopupChoice>> AskPopup(const PopupRequest& request);
  virtual std::optional<win::FolderBrowseAnswer> AskFolder(const win::FolderBrowseRequest& request);
};

// The display in use (null: headless). Setting one also answers the folder browser through it.
// The caller keeps the display alive while it is set.
void SetDisplay(Display* display);
Display* CurrentDisplay();

// Sets a display (null: headless) for its lifetime, and none after it.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(Display* display) { SetDisplay(display); }
  ~ScopedDisplay() { SetDisplay(nullptr); }
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;
};

// A display's toolkit may end the process from inside its own event handling (Qt's X11 platform
// calls exit when the X server goes away). While a display is set, such an exit ends the program
// at once with its status: neither the application object nor the program-wide objects are torn
// down under the calls still running, which hold their forms. `handler` runs first, to give back
// what other programs wait on (an edit lock); one handler, null for none.
void SetDisplayLostHandler(std::function<void()> handler);

// The pump's hooks: sync then wait at `point`; false without a display.
bool WaitForPerson(const WaitPoint& point);
// Brings the display in step, when there is one.
void SyncDisplay();
// A popup menu's answer: the script's queued choice first, else the person's through the
// display; nullopt when neither answers (the menu is dismissed unanswered).
std::optional<std::optional<PopupChoice>> TakePopupAnswer(const PopupRequest& request);

}  // namespace ui
