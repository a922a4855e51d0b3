/*
 * Turns a command button into a colour swatch. The state is an optional RGB value, where empty
 * means no colour; put_Color and Choose change it and call Show, which repaints the button from
 * it. A click runs Choose, which takes its answer from an outside editor, while get_Color makes a
 * new colour object from the value.
 */
#include "morrow/ColorButton.h"

#include <charconv>
#include <string>

#include "com/OutParam.h"
#include "display/RgbColor.h"
#include "ui/CommonDialog.h"
#include "ui/Constants.h"
#include "ui/Painting.h"

namespace morrow {
namespace {

std::string ColorText(const std::optional<LONG>& rgb) {
  return rgb ? std::to_string(*rgb) : "none";
}

}  // namespace

void QwColorButton::Attach(ui::CommandButton& button) {
  button_ = &button;
  // The caption is kept because Show replaces it with "None" while there is no colour.
  caption_ = button.Caption();
  button.OnClick = [this] { Choose(); };
  Show();
}

void QwColorButton::Show() {
  if (!button_) return;
  button_->SetStyle(1);
  button_->SetBackColor(rgb_ ? static_cast<int32_t>(*rgb_) : ui::vbButtonFace);
  button_->SetCaption(rgb_ ? caption_ : "None");
  // The swatch is drawn anew: an owner-drawn face keeps its last painting until then.
  ui::InvalidateRect(button_->hWnd(), nullptr, true);
}

HRESULT QwColorButton::put_Color(IColor* color) {
  if (!color) {
    rgb_.reset();
    Show();
    return S_OK;
  }
  LONG rgb = 0;
  if (HRESULT hr = color->RGB(&rgb); FAILED(hr)) return hr;
  rgb_ = rgb & 0xFFFFFF;
  Show();
  return S_OK;
}

HRESULT QwColorButton::get_Color(IColor** color) const {
  if (HRESULT hr = com::CheckOut(color); FAILED(hr)) return hr;
  if (!rgb_) return S_FALSE;
  com::ComPtr<display::RgbColor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  made->SetRGB(*rgb_);
  return com::Out(color, com::ComPtr<IColor>(made.Get()));
}

HRESULT QwColorButton::PutColorArray(ISet* colors) {
  // The old choices go even when `colors` is null, so a null set empties the list.
  choices_.clear();
  if (!colors) return S_OK;
  colors->Reset();
  com::ComPtr<IUnknown> item;
  while (colors->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
    LONG rgb = 0;
    if (auto color = item.As<IColor>(); color && SUCCEEDED(color->RGB(&rgb)))
      choices_.push_back(rgb & 0xFFFFFF);
  }
  return S_OK;
}

bool QwColorButton::Choose() {
  const ui::EditorAnswer answer =
      ui::RunOutsideEditor("QwColorButton", ColorText(rgb_), button_ ? button_->hWnd() : 0);
  if (!answer.accepted) return false;
  std::optional<LONG> chosen;
  if (answer.value != "none") {
    LONG rgb = 0;
    const char* end = answer.value.data() + answer.value.size();
    const auto [stop, error] = std::from_chars(answer.value.data(), end, rgb);
    // The whole answer has to be a decimal number: "255" gives red, while "0xFF" stops at the x
    // and is refused.
    if (error != std::errc() || stop != end) return false;
    chosen = rgb & 0xFFFFFF;
  }
  // Choosing the colour already shown counts as no change and answers false.
  if (chosen == rgb_) return false;
  rgb_ = chosen;
  Show();
  return true;
}

}  // namespace morrow
