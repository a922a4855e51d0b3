// The symbol browser's window on a display: the symbols the library folder keeps, by name, and
// a box with the name to choose.
#pragma once

#include <optional>
#include <string>

#include "ui/CommonDialog.h"

namespace schematic {

// Shows the window centred over `owner` (the active form without one) on the symbols kept in
// `folder`'s style file (none without a folder, nor one of a blank name), the box holding
// `current`; a click on a symbol puts its name in the box, a double
// click chooses it. OK answers the name in the box, Cancel nothing; a typed name the library
// does not keep is said in a box and the window stays open.
ui::EditorAnswer BrowseLibrarySymbols(const std::string& folder, const std::string& current,
                                      ui::WindowHandle owner);

}  // namespace schematic
