// A symbol of a project's library for the tests: a marker kept by name in the folder's style
// file, as the symbol editor keeps a drawing.
#pragma once

#include <string>

#include "win/Gdi.h"

namespace schematic::testing {

// Keeps a simple circle marker of `size` points in `color` under `name` in `folder`'s
// "Symbols.style" (made when missing; a name kept already gets a second item).
void KeepLibraryMarker(const std::string& folder, const std::string& name, double size,
                       win::COLORREF color);

}  // namespace schematic::testing
