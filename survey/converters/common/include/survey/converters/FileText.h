// The texts of a field book as UTF-8: a book that begins with a UTF-8 byte-order mark holds
// UTF-8, any other the ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/Types.h"

namespace survey::converters {

// Whether `text` holds only ASCII characters.
bool IsAscii(std::string_view text);

// `text` as UTF-8: the view itself when the book is UTF-8 or the text plain ASCII (its own UTF-8
// in every ANSI code page), else the text converted into `converted`. `codePage` is the ANSI code
// page of the system's locale (win::GetACP()), which a reader may take once for a whole book.
// nullopt when it does not convert.
std::optional<std::string_view> FileTextAsUtf8(std::string_view text, bool utf8, win::UINT codePage,
                                               std::string& converted);

}  // namespace survey::converters
