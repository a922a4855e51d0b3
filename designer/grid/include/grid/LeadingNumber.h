// LeadingNumber: the number a text begins with, as the Basic runtime's Val reads it.
#pragma once

#include <string_view>

namespace designer {

// The number at the start of `text`: a sign, digits, a "." as decimal separator and an exponent
// (E or D), whatever the locale; blanks (spaces, tabs, line feeds) anywhere among them are
// ignored and reading stops at the first other character. 0 when the text begins with no number.
double LeadingNumber(std::string_view text);

}  // namespace designer
