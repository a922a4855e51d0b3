// The symbol selector's dialogs among a module's resources (Palettra's, or a test program's
// standing in for it): the selector, its four option panels and "Save Symbol to Style".
#pragma once

#include <string>

namespace symbology {

void RegisterSelectorResources(const std::string& module);

}  // namespace symbology
