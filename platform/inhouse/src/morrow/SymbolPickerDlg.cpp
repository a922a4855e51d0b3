#include "morrow/SymbolPickerDlg.h"

#include "ui/WindowServices.h"

namespace morrow {

// The picker's window among the toolkit's controls.
class QwSymbolPickerDlg::GlyphGrid : public ui::Control {
 public:
  explicit GlyphGrid(ui::Control& parent) : ui::Control(parent, "QwSymbolPicker") {}
  std::string_view ClassName() const override { return "QwSymbolPicker"; }
  bool CanHaveFocus() const override { return true; }
};

QwSymbolPickerDlg::QwSymbolPickerDlg() = default;
QwSymbolPickerDlg::~QwSymbolPickerDlg() = default;

bool QwSymbolPickerDlg::CreateAsPlugin(win::HWND parent, const win::RECT& rect, win::DWORD style,
                                       win::DWORD exStyle) {
  ui::Control* container = ui::ControlFromHandle(parent);
  if (!container || grid_) return false;
  grid_ = std::make_unique<GlyphGrid>(*container);
  grid_->SetWindowStyle(style);
  grid_->SetExStyle(exStyle);
  ui::SetWindowPos(grid_->hWnd(), 0, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, win::SWP_NOZORDER);
  return true;
}

win::HWND QwSymbolPickerDlg::Window() const {
  return grid_ ? grid_->hWnd() : 0;
}

void QwSymbolPickerDlg::UserChooseChar(int32_t character) {
  character_ = character;
  TellParent(kSymbolPickerCharChosen);
}

void QwSymbolPickerDlg::UserChooseFont(const std::string& faceName) {
  fontName_ = faceName;
  TellParent(kSymbolPickerFontChosen);
}

void QwSymbolPickerDlg::TellParent(win::UINT message) {
  if (grid_ && grid_->Container())
    ui::SendMessage(grid_->Container()->hWnd(), message, static_cast<win::WPARAM>(Window()), 0);
}

}  // namespace morrow
