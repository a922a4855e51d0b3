// Recorder: what the program showed the user, for tests and the command line to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/CommonDialog.h"
#include "ui/Subclassing.h"
#include "win/Gdi.h"
#include "win/Rect.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace ui {

struct MessageBoxRecord {
  std::string prompt;
  std::string title;
  int32_t icon = 0;           // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
  int32_t buttons = 0;        // vbOKOnly ... vbRetryCancel
  int16_t defaultButton = 1;  // 1 to 3
  int32_t flags = 0;          // as passed
  int16_t answer = 0;
  bool answered = false;   // by the script or the person; false when closed as by Escape
  bool byPerson = false;   // by the person, through the display
  WindowHandle owner = 0;  // MessageBoxEx's owner window
  uint16_t language = 0;   // MessageBoxEx's language
  // Where the box opened, in screen pixels: over its owner's form, else the active form, as a
  // modal form over its owner (ui/WindowPlacement.h).
  win::RECT placed;
};

struct OpenFileRecord {
  OpenFileRequest request;
  std::optional<std::string> answer;
  bool answered = false;
  bool byPerson = false;
};

struct EditorRecord {
  std::string editor;
  std::string subject;
  WindowHandle owner = 0;
  bool accepted = false;
  bool answered = false;
  bool byPerson = false;
};

struct PropertySheetRecord {
  std::string title;
  std::vector<std::string> categories;  // class identifier texts, in the order added
  bool firstDisplayOption = false;
  bool secondDisplayOption = false;
  WindowHandle owner = 0;
  bool accepted = false;
};

struct PopupRecord {
  std::string menu;  // the popup menu's, menu control's or toolbar's (its chevron menu) name
  int32_t x = 0;
  int32_t y = 0;
  int32_t chosen = 0;  // 1-based row (TrackPopupMenu: the command id), 0 when dismissed
  std::string chosenCaption;
  bool answered = false;
  std::vector<win::MenuItem> rows;  // TrackPopupMenu: the rows shown
};

struct InvalidationRecord {
  win::HWND window = 0;
  std::optional<win::RECT> rect;  // none: the whole client area
  bool erase = false;
};

struct PaintRecord {
  win::HWND window = 0;
  win::RECT rcPaint;
  bool fErase = false;  // as BeginPaint gave it: the background still to be erased
  std::vector<win::DrawCall> calls;
};

struct Recorder {
  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<OpenFileRecord> openFileDialogs;
  std::vector<EditorRecord> editors;
  std::vector<PopupRecord> popups;
  // Property sheets that showed pages.
  std::vector<PropertySheetRecord> propertySheets;
  // Modal forms that nothing answered and that were closed as by Escape, by name.
  std::vector<std::string> unansweredForms;
  // Main forms that refused the close at the end of Run.
  std::vector<std::string> refusedCloses;
  // A person's input (UserScript::QueueInput) that its window did not take, by handle.
  std::vector<int32_t> droppedInputs;
  // MessageBeep's sound types, in order.
  std::vector<uint32_t> beeps;
  // The subclassing library's attach and detach calls, in order.
  std::vector<SubclassCall> subclassCalls;
  // Invalidations and paintings of windows, in order.
  std::vector<InvalidationRecord> invalidations;
  std::vector<PaintRecord> paints;

  void Clear() { *this = Recorder{}; }
};

Recorder& Records();

}  // namespace ui
