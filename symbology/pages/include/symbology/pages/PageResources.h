// The dialogs and bitmaps of the symbol pages among a module's resources (Palettra's, or a test
// program's standing in for it).
#pragma once

#include <string>

namespace symbology {

void RegisterPageDialogs(const std::string& module);

}  // namespace symbology
