/*
 * Restricts a text box to numbers in two stages: Accepts filters single keys, and KeepNumber
 * checks the whole text on attaching and on losing focus, which also catches text that did not
 * come from keys.
 */
#include "sheda/FormatEdit.h"

#include <charconv>
#include <string>

namespace sheda {
namespace {

constexpr int32_t kBackspace = 8;

bool IsNumberText(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must reach the end of the text, so "12a" fails, as does empty text.
  return error == std::errc() && stop == end;
}

}  // namespace

void CFormatEdit::Attach(ui::TextBox& edit) {
  edit_ = &edit;
  edit.OnKeyPress = [this](int32_t& keyAscii) {
    if (!Accepts(keyAscii)) keyAscii = 0;
  };
  edit.OnLostFocus = [this] { KeepNumber(); };
  KeepNumber();
}

bool CFormatEdit::Accepts(int32_t keyAscii) const {
  if (keyAscii < 32 || keyAscii == kBackspace) return true;
  if (keyAscii >= '0' && keyAscii <= '9') return true;
  const std::string& text = edit_->Text();
  // What remains once the key replaces the selection: with all of "1.5" selected, a new point is
  // accepted because the old one goes.
  const std::string untouched =
      text.substr(0, edit_->SelStart()) + text.substr(edit_->SelStart() + edit_->SelLength());
  if (keyAscii == '-')
    return allowNegative_ && edit_->SelStart() == 0 && untouched.find('-') == std::string::npos;
  if (keyAscii == '.') return allowDecimals_ && untouched.find('.') == std::string::npos;
  return false;
}

void CFormatEdit::KeepNumber() {
  // A lone "-" passes the key filter but is no number, so it becomes "0" here.
  if (edit_ && !IsNumberText(edit_->Text())) edit_->SetText("0");
}

}  // namespace sheda
