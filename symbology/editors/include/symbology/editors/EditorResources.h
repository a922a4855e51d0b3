// The editors' dialogs, bitmaps and icons among a module's resources (Palettra's, or a test
// program's standing in for it).
#pragma once

#include <string>

namespace symbology {

void RegisterEditorResources(const std::string& module);

}  // namespace symbology
