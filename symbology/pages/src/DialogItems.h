// Controls of the symbol pages' dialog templates. Places are ours; ids, texts and styles are
// what the pages address.
#pragma once

#include <vector>

#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace symbology::dialog_items {

inline constexpr win::DWORD kShown = win::WS_CHILD | win::WS_VISIBLE;
inline constexpr win::DWORD kHiddenDisabled = win::WS_CHILD | win::WS_DISABLED;

inline win::DialogItem Label(int id, const char* text, win::LONG x, win::LONG y,
                             win::LONG cx = 60) {
  return {id, win::kStaticClass, text, x, y, cx, 10, kShown};
}
inline win::DialogItem Edit(int id, win::LONG x, win::LONG y, win::DWORD shown = kShown) {
  return {id, win::kEditClass, "", x, y, 40, 12, shown | win::WS_TABSTOP | win::ES_AUTOHSCROLL};
}
inline win::DialogItem Spin(int id, win::LONG x, win::LONG y, win::DWORD shown = kShown) {
  return {id, win::kUpDownClass,
          "", x,
          y,  10,
          12, shown | win::UDS_AUTOBUDDY | win::UDS_SETBUDDYINT | win::UDS_ALIGNRIGHT};
}
inline win::DialogItem Button(int id, const char* text, win::LONG x, win::LONG y,
                              win::DWORD shown = kShown) {
  return {id, win::kButtonClass, text, x, y, 60, 14, shown | win::WS_TABSTOP};
}
inline win::DialogItem ColorButton(int id, win::LONG x, win::LONG y) {
  return {id, win::kButtonClass, "", x, y, 40, 14, kShown | win::WS_TABSTOP | win::BS_OWNERDRAW};
}
inline win::DialogItem Check(int id, const char* text, win::LONG x, win::LONG y,
                             win::LONG cx = 100) {
  return {
      id, win::kButtonClass, text, x, y, cx, 10, kShown | win::WS_TABSTOP | win::BS_AUTOCHECKBOX};
}
inline win::DialogItem Radio(int id, const char* text, win::LONG x, win::LONG y,
                             win::DWORD shown = kShown, win::LONG cx = 50) {
  return {id, win::kButtonClass, text, x, y, cx, 10, shown | win::BS_AUTORADIOBUTTON};
}
inline win::DialogItem DropList(int id, win::LONG x, win::LONG y, win::DWORD extraStyle = 0) {
  return {id, win::kComboBoxClass,
          "", x,
          y,  90,
          80, kShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWNLIST | extraStyle};
}

// A radio that shows a picture in place of its text.
inline win::DialogItem BitmapRadio(int id, win::LONG x, win::LONG y, win::DWORD shown = kShown) {
  return {id, win::kButtonClass, "", x, y, 40, 14, shown | win::BS_AUTORADIOBUTTON};
}

// The label width of a numeric field, and the wider one of a column with a long label
// ("Character Spacing:", "Leader Tolerance:").
inline constexpr win::LONG kFieldLabel = 50;
inline constexpr win::LONG kWideFieldLabel = 66;

// A numeric field: its label, edit and spin in a row.
inline void AddField(std::vector<win::DialogItem>& items, int edit, int spin, const char* label,
                     win::LONG x, win::LONG y, win::DWORD shown = kShown,
                     win::LONG labelWidth = kFieldLabel) {
  items.push_back({win::IDC_STATIC, win::kStaticClass, label, x, y + 2, labelWidth, 10, shown});
  items.push_back(Edit(edit, x + labelWidth + 2, y, shown));
  items.push_back(Spin(spin, x + labelWidth + 42, y, shown));
}

// A property page's template: a child with the control parent style.
inline win::DialogTemplate PageDialog(win::UINT id, const char* caption, win::LONG cx, win::LONG cy,
                                      std::vector<win::DialogItem> items) {
  constexpr win::DWORD kPageStyle = win::WS_CHILD | 0x40 /* DS_SETFONT */ | 0x400 /* DS_CONTROL */;
  return {id, caption, cx, cy, kPageStyle, "MS Shell Dlg", 8, std::move(items)};
}

}  // namespace symbology::dialog_items
