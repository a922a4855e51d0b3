// UnicodeTextBox: the maker's Unicode text box (VxTextBox); its text is its first property.
// The toolkit's text is Unicode throughout, so it is a text box under its own class name.
#pragma once

#include "ui/TextBox.h"

namespace ui {

class UnicodeTextBox : public TextBox {
 public:
  using TextBox::TextBox;
  std::string_view ClassName() const override { return "VxTextBox"; }
};

}  // namespace ui
