// Palettra's object map, made as the module loads.
#pragma once

#include "symbology/framework/ObjectMap.h"

namespace symbology {

const ObjectMap& PalettraObjectMap();

}  // namespace symbology
