// The symbol editor's window on a display: the symbol property editor the registry names, on the
// drawing of a symbol of the project's library.
#pragma once

#include <string>

#include "ui/CommonDialog.h"

namespace schematic {

// Opens the symbol property editor (created by its ProgID from the registry) on the drawing of
// `symbol` (a sub symbol of `parent` when that is not empty) kept in `folder`'s style file, a
// simple marker when none is kept yet; a changed drawing is kept there and answered as saved
// under the symbol's name (the style file is made then, not before). Without a folder, for a
// blank symbol name, when the registry names no symbol property editor, or when the style file
// cannot be read or written, a message box says so (the file and why) and nothing is saved.
ui::EditorAnswer EditLibrarySymbolDrawing(const std::string& folder, const std::string& symbol,
                                          const std::string& parent, ui::WindowHandle owner);

}  // namespace schematic
