// DatasetTables: the tables in which a geodatabase (a file, or a server's schema) keeps its
// schematic datasets, and the rows of one dataset. Everything goes through the workspace's
// connection, so it joins the workspace's open edit operation; the statements are written once
// for both engines, values bound.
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
#include <vector>

#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace schematic {

struct DatasetTables {
  // Creates the tables when the geodatabase has none yet; the engine's dialect gives the words
  // of their columns that differ.
  static void Ensure(gdb::Database& db);
  // Whether the geodatabase has the tables; looking writes nothing.
  static bool Exist(gdb::Database& db);
  // Refuses with E_ACCESSDENIED, as a permission failure, when the dataset may not be written:
  // the file is write-protected, the connection reads only, or the login may not update.
  static void CheckWritable(gdb::Database& db);
  // Identifies a dataset within the process: its connection's path and its number.
  static std::string Key(const gdb::Database& db, long dataset);
  // Touches the dataset's row, so that saves and other writes of one dataset wait for each other
  // and the later one reads what the earlier one wrote.
  static void WaitForOtherSaves(gdb::Database& db, long dataset);
  // Runs an INSERT that ends in "RETURNING <key>" and gives the new row's key: a server keeps
  // no row ids.
  static int64_t Insert(gdb::Database& db, const std::string& insert,
                        const std::vector<com::Variant>& values);
};

// Runs `body` inside a savepoint: all of it is written, or nothing.
template <class Body>
void InSavepoint(gdb::Database& db, Body&& body) {
  gdb::InSavepoint(db, "vx_write", std::forward<Body>(body));
}

}  // namespace schematic
