// GetObjectDisplayName: the name under which the editors' Type lists show a class.
#pragma once

#include <string>

#include "com/Guid.h"

namespace symbology {

// The class's own display name (ObjectDisplayName); else its registry name after the first "."
// ("ovraDisplayUI.SimpleLinePropertyPage" gives "SimpleLinePropertyPage"); else
// "Unnamed Object".
std::string GetObjectDisplayName(REFCLSID clsid);

}  // namespace symbology
