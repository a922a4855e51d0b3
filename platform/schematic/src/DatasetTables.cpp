#include "DatasetTables.h"

namespace schematic {

void DatasetTables::Ensure(gdb::Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS VX_DATASETS(number INTEGER PRIMARY KEY, "
      "name TEXT NOT NULL UNIQUE COLLATE NOCASE, lock_holder TEXT NOT NULL DEFAULT '');"
      "CREATE TABLE IF NOT EXISTS VX_STORED_DATASOURCES(id INTEGER PRIMARY KEY, "
      "dataset INTEGER NOT NULL, name TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS VX_DIAGRAM_CLASSES(id INTEGER PRIMARY KEY, "
      "dataset INTEGER NOT NULL, name TEXT NOT NULL, algorithms BLOB);"
      "CREATE TABLE IF NOT EXISTS VX_STORED_RULES(id INTEGER PRIMARY KEY, "
      "class INTEGER NOT NULL, rule_class TEXT NOT NULL DEFAULT '', settings BLOB, "
      "active INTEGER NOT NULL DEFAULT 1);"
      "CREATE TABLE IF NOT EXISTS VX_OBJECTS(dataset INTEGER NOT NULL, oid INTEGER NOT NULL, "
      "owner INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, PRIMARY KEY(dataset, oid));"
      "CREATE TABLE IF NOT EXISTS VX_VALUES(dataset INTEGER NOT NULL, oid INTEGER NOT NULL, "
      "seq INTEGER NOT NULL, field TEXT NOT NULL, part TEXT NOT NULL DEFAULT '', "
      "code INTEGER NOT NULL DEFAULT 0, value BLOB);");
}

}  // namespace schematic
