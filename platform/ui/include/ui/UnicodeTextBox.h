// UnicodeTextBox: the maker's Unicode text box (VxTextBox); its text is its first property.
// The toolkit's text is Unicode throughout, so it is a text box under its own class name. Like
// the maker's control, it takes Enter and Esc itself: its key notifications see them even on a
// window with a default and a cancel button.
// UnicodeMultiTextBox: the maker's multi-line box (VxMultiTextBox): lines end in CR LF, it
// scrolls vertically, and its change notification (Change) comes without arguments, also when
// code sets the text.
#pragma once

#include <string>
#include <utility>

#include "ui/Constants.h"
#include "ui/TextBox.h"

namespace ui {

class UnicodeTextBox : public TextBox {
 public:
  using TextBox::TextBox;
  std::string_view ClassName() const override { return "VxTextBox"; }

 protected:
  bool WantsKey(int16_t keyCode) const override {
    return keyCode == vbKeyReturn || keyCode == vbKeyEscape;
  }
};

class UnicodeMultiTextBox : public TextBox {
 public:
  UnicodeMultiTextBox(Control& container, std::string name) : TextBox(container, std::move(name)) {
    SetMultiLine(true);
    SetScrollBars(vbVertical);
  }
  std::string_view ClassName() const override { return "VxMultiTextBox"; }
};

}  // namespace ui
