// GeoPackageLargeWrite: what a large write into a geodatabase file holds still, read from
// SQLite's own catalog.
#pragma once

#include "gdb/TableLayout.h"

namespace gdb {

const LargeWriteDevices& GeoPackageLargeWrite();

}  // namespace gdb
