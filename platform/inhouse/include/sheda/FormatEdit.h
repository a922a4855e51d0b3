// CFormatEdit: a numeric edit over a dialog's edit box. Once attached it always holds a number:
// a text that is none becomes "0" at once and whenever the box loses the focus. Typed
// characters other than digits, a decimal point and a leading minus are refused, the minus
// also while negative numbers are off and the point while decimals are off or one is there.
#pragma once

#include <cstdint>

#include "ui/TextBox.h"

namespace sheda {

class CFormatEdit {
 public:
  void Attach(ui::TextBox& edit);
  ui::TextBox* Edit() const { return edit_; }

  void SetAllowNegative(bool allow) { allowNegative_ = allow; }
  bool AllowNegative() const { return allowNegative_; }
  void SetAllowDecimals(bool allow) { allowDecimals_ = allow; }
  bool AllowDecimals() const { return allowDecimals_; }

 private:
  // Whether the box may take the typed character at the caret.
  bool Accepts(int32_t keyAscii) const;
  // Puts "0" into a box whose text is no number.
  void KeepNumber();

  ui::TextBox* edit_ = nullptr;
  bool allowNegative_ = true;
  bool allowDecimals_ = true;
};

}  // namespace sheda
