// DatasetTables: the tables in which a geodatabase file keeps its schematic
// datasets, and the rows of one dataset. Everything goes through the
// workspace's connection, so it joins the workspace's open edit operation.
//
//   VX_DATASETS            number, name (unique ignoring case), lock holder
//   VX_STORED_DATASOURCES  the data sources stored with a dataset
//   VX_DIAGRAM_CLASSES     one per saved diagram type, with its algorithm settings
//   VX_STORED_RULES        builder rule entries of a diagram class, in order
//   VX_OBJECTS, VX_VALUES  the project's content: one row per object, and its
//                          values in order (see ProjectStore)
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace schematic {

struct DatasetTables {
  // Creates the tables when the file has none yet.
  static void Ensure(gdb::Database& db);
  // Refuses with E_ACCESSDENIED, as a permission failure, when the dataset may
  // not be written: the file is write-protected or the connection reads only.
  static void CheckWritable(gdb::Database& db);
};

// Runs `body` inside a savepoint: all of it is written, or nothing.
template <class Body>
void InSavepoint(gdb::Database& db, Body&& body) {
  gdb::InSavepoint(db, "vx_write", std::forward<Body>(body));
}

}  // namespace schematic
