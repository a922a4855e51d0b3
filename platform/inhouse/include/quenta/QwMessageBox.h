// QwMessageBox: the core library's message box over the toolkit's, answered by the user script.
#pragma once

#include <string_view>

#include "win/Types.h"
#include "win/WindowMessages.h"

namespace quenta {

// Shows `text` under `caption` with the MB_ style bits of `style`, owned by `owner`; the
// answer is the button pressed (callers ignore it).
int QwMessageBox(win::HWND owner, std::string_view text, std::string_view caption, win::UINT style);

}  // namespace quenta
