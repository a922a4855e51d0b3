// A key item for named values (a new VxUserData carrying `name`).
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "schematic/Lists.h"

namespace schematic {

com::ComPtr<IVxUserData> UserDataKey(const std::string& name);

}  // namespace schematic
