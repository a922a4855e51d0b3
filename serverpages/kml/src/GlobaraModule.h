// Globara's module: its resources (the KML page's dialog beside its string table) and its type
// library, registered on first use.
#pragma once

#include "serverpages/frame/ServerPageModule.h"

namespace serverpages::kml {

ServerPageModule& GlobaraModule();

}  // namespace serverpages::kml
