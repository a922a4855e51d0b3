// QwSymbolPickerDlg: the grid of a font's glyphs that the character marker page hosts in place
// of a frame. It is a child window of the page; when the user chooses a character or a font it
// tells its parent window by the messages 0x52E and 0x52F.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "win/Rect.h"

namespace morrow {

inline constexpr win::UINT kSymbolPickerCharChosen = 0x52E;
inline constexpr win::UINT kSymbolPickerFontChosen = 0x52F;

class QwSymbolPickerDlg {
 public:
  QwSymbolPickerDlg();
  ~QwSymbolPickerDlg();
  QwSymbolPickerDlg(const QwSymbolPickerDlg&) = delete;
  QwSymbolPickerDlg& operator=(const QwSymbolPickerDlg&) = delete;

  // Makes the picker's window a child of `parent` (a window of the toolkit) at the rectangle
  // (pixels of the parent's client area) with the styles; false when there is no such parent
  // or the window exists already.
  bool CreateAsPlugin(win::HWND parent, const win::RECT& rect, win::DWORD style,
                      win::DWORD exStyle);
  // The picker's window, 0 before CreateAsPlugin.
  win::HWND Window() const;

  // The font and the character shown selected (on the display, too).
  void SetSelectedFontName(const std::string& faceName);
  const std::string& GetSelectedFontName() const { return fontName_; }
  void SetSelectedChar(int32_t character);
  int32_t GetSelectedChar() const { return character_; }

  // The user clicks a glyph, or picks a font in the picker's font list (as the window's
  // ui::GlyphPicker hears them): the selection changes and the parent hears of it.
  void UserChooseChar(int32_t character);
  void UserChooseFont(const std::string& faceName);

 private:
  class GlyphGrid;
  void TellParent(win::UINT message);

  std::unique_ptr<GlyphGrid> grid_;
  std::string fontName_;
  int32_t character_ = 0;
};

}  // namespace morrow
