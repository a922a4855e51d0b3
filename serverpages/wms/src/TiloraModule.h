// Tilora's module: its resources (the WMS page's dialog beside its string table) and its type
// library, registered on first use.
#pragma once

#include "serverpages/frame/ServerPageModule.h"

namespace serverpages::wms {

ServerPageModule& TiloraModule();

}  // namespace serverpages::wms
