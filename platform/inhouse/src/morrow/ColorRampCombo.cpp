/*
 * Shows colour ramps in a dialog's owner-drawn combo box. Attach hooks the dialog's message
 * handler, since the draw requests for the combo arrive there, and passes those for this combo to
 * DrawItem. AddRamp puts the text in the combo and the ramp in a parallel list, so an entry's
 * index finds both; both are therefore added to and cleared together.
 */
#include "morrow/ColorRampCombo.h"

#include <optional>
#include <utility>

#include "display/ColorInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "win/Gdi.h"

namespace morrow {
namespace {

constexpr int32_t kRampItemMargin = 2;

// Fills `rect` with the ramp's colours in equal bands from left to right (a band narrower than a
// pixel is left out); nothing when the ramp makes no colours.
void DrawRampBands(IUnknown* object, win::HDC dc, const win::RECT& rect) {
  com::ComPtr<ColorRamp> ramp;
  if (!object || FAILED(object->QueryInterface(ColorRamp::kIid, ramp.ReleaseAndGetVoidAddress())))
    return;
  LONG size = 0;
  VARIANT_BOOL made = VARIANT_FALSE;
  if (FAILED(ramp->Size(&size)) || FAILED(ramp->CreateRamp(&made)) || !made || size < 1) return;
  // The 64-bit width keeps width * i from overflowing. Each band starts where the one before
  // ended: width 10 and 4 colours give edges at 0, 2, 5, 7 and 10.
  const int64_t width = rect.right - rect.left;
  for (LONG i = 0; i < size; ++i) {
    const win::LONG left = rect.left + static_cast<win::LONG>(width * i / size);
    const win::LONG right = rect.left + static_cast<win::LONG>(width * (i + 1) / size);
    com::ComPtr<IColor> color;
    LONG rgb = 0;
    // With more colours than pixels some bands have no width; a colour that cannot be read leaves
    // a gap in the background colour.
    if (right <= left || FAILED(ramp->RampColor(i, color.ReleaseAndGetAddressOf())) ||
        FAILED(color->RGB(&rgb)))
      continue;
    const win::HBRUSH band = win::CreateSolidBrush(static_cast<win::COLORREF>(rgb));
    win::FillRect(dc, {left, rect.top, right, rect.bottom}, band);
    win::DeleteObject(band);
  }
}

}  // namespace

void CColorRampCombo::Attach(int controlId, ui::Dialog& dialog) {
  combo_ = &dialog.ItemAs<ui::ComboBox>(controlId);
  // This style makes the system send WM_DRAWITEM to the combo's parent instead of painting the
  // items itself.
  combo_->SetWindowStyle(combo_->WindowStyle() | win::CBS_OWNERDRAWFIXED);
  const win::HWND comboWindow = combo_->hWnd();
  // The handler stays in the dialog and may outlive this object. It holds a weak pointer, so once
  // the list is gone the lock fails and the message goes on to the earlier handler.
  std::weak_ptr<CColorRampCombo*> list = self_;
  // The earlier handler is kept and called for everything not drawn here, so several such combos
  // can share one dialog, each answering for its own window.
  auto before = std::move(dialog.OnMessage);
  dialog.OnMessage = [list, comboWindow, before = std::move(before)](
                         win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam) -> std::optional<win::LRESULT> {
    if (message == win::WM_DRAWITEM && lParam) {
      const auto& item = *reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
      const std::shared_ptr<CColorRampCombo*> held = list.lock();
      if (item.hwndItem == comboWindow && held) {
        (*held)->DrawItem(item);
        return 1;
      }
    }
    return before ? before(message, wParam, lParam) : std::nullopt;
  };
}

int32_t CColorRampCombo::AddRamp(const std::string& text, IUnknown* ramp) {
  if (!combo_) return -1;
  const int32_t index = combo_->ListCount();
  combo_->AddItem(text, index);
  // The ramp lands at the same index as its text, which DrawItem and GetRamp rely on.
  ramps_.emplace_back(ramp);
  return index;
}

com::ComPtr<IUnknown> CColorRampCombo::GetRamp(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return ramps_[index];
}

void CColorRampCombo::ResetContent() {
  if (combo_) combo_->Clear();
  ramps_.clear();
}

void CColorRampCombo::DrawItem(const win::DRAWITEMSTRUCT& item) const {
  const bool selected = (item.itemState & win::ODS_SELECTED) != 0;
  win::FillRect(item.hDC, item.rcItem,
                win::GetSysColorBrush(selected ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
  // kNoItem stands for no entry; as -1 it fails the range check, and only the background and focus
  // rectangle are drawn.
  const int32_t index = item.itemID == win::kNoItem ? -1 : static_cast<int32_t>(item.itemID);
  if (index >= 0 && index < Count()) {
    const win::RECT inner{item.rcItem.left + kRampItemMargin, item.rcItem.top + kRampItemMargin,
                          item.rcItem.right - kRampItemMargin,
                          item.rcItem.bottom - kRampItemMargin};
    DrawRampBands(ramps_[index].Get(), item.hDC, inner);
    if (showNames_ && combo_)
      win::DrawText(item.hDC, combo_->List(index), inner,
                    win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
  }
  if (item.itemState & win::ODS_FOCUS) win::DrawFocusRect(item.hDC, item.rcItem);
}

}  // namespace morrow
