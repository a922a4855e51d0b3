/*
 * Runs a glyph picker as a child window inside a host's window and tells that host when the user
 * picks a character or font. The picker's font and character are held here as well as in the grid,
 * so they can be set before CreateAsPlugin makes the window. Picks arrive through the grid's
 * callbacks, are stored, and are then reported to the parent by message.
 */
#include "morrow/SymbolPickerDlg.h"

#include "ui/GlyphPicker.h"
#include "ui/WindowServices.h"

namespace morrow {

// The picker's window among the toolkit's controls: the toolkit's glyph picker, its picks
// going through the picker so that its parent hears of them.
class QwSymbolPickerDlg::GlyphGrid : public ui::GlyphPicker {
 public:
  explicit GlyphGrid(ui::Control& parent) : ui::GlyphPicker(parent, "QwSymbolPicker") {}
};

// Constructor and destructor are defined here because GlyphGrid is complete only in this file, and
// deleting the grid through its smart pointer needs the complete type.
QwSymbolPickerDlg::QwSymbolPickerDlg() = default;
QwSymbolPickerDlg::~QwSymbolPickerDlg() = default;

bool QwSymbolPickerDlg::CreateAsPlugin(win::HWND parent, const win::RECT& rect, win::DWORD style,
                                       win::DWORD exStyle) {
  ui::Control* container = ui::ControlFromHandle(parent);
  // The parent must be a toolkit control, and a second creation is refused while a grid exists.
  if (!container || grid_) return false;
  grid_ = std::make_unique<GlyphGrid>(*container);
  // The stored font and character go in before the callbacks are connected, so this setup is not
  // reported to the parent as a pick.
  grid_->SetFontName(fontName_);
  grid_->SetSelectedChar(character_);
  grid_->OnCharChosen = [this](int32_t character) { UserChooseChar(character); };
  grid_->OnFontChosen = [this](const std::string& faceName) { UserChooseFont(faceName); };
  grid_->SetWindowStyle(style);
  grid_->SetExStyle(exStyle);
  // The rectangle holds edges while the call wants a width and height; SWP_NOZORDER makes it
  // ignore the 0 given for the window to insert after.
  ui::SetWindowPos(grid_->hWnd(), 0, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, win::SWP_NOZORDER);
  return true;
}

win::HWND QwSymbolPickerDlg::Window() const {
  return grid_ ? grid_->hWnd() : 0;
}

void QwSymbolPickerDlg::SetSelectedFontName(const std::string& faceName) {
  fontName_ = faceName;
  if (grid_) grid_->SetFontName(faceName);
}

void QwSymbolPickerDlg::SetSelectedChar(int32_t character) {
  character_ = character;
  if (grid_) grid_->SetSelectedChar(character);
}

void QwSymbolPickerDlg::UserChooseChar(int32_t character) {
  // Stored before the message is sent, so a parent that reads the picker while handling it finds
  // the new character. Setting the character from code sends nothing from here.
  SetSelectedChar(character);
  TellParent(kSymbolPickerCharChosen);
}

void QwSymbolPickerDlg::UserChooseFont(const std::string& faceName) {
  SetSelectedFontName(faceName);
  TellParent(kSymbolPickerFontChosen);
}

void QwSymbolPickerDlg::TellParent(win::UINT message) {
  // The parent gets the picker's window handle in wParam, which tells several pickers apart.
  if (grid_ && grid_->Container())
    ui::SendMessage(grid_->Container()->hWnd(), message, static_cast<win::WPARAM>(Window()), 0);
}

}  // namespace morrow
