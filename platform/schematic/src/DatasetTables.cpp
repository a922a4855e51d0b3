#include "DatasetTables.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Member.h"

namespace schematic {
namespace {

// access() lets root write any file: the permission bits say whether the file is meant to be
// written.
bool FileWritable(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

}  // namespace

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

void DatasetTables::CheckWritable(gdb::Database& db) {
  auto queryOnly = db.Prepare("PRAGMA query_only");
  bool readOnly = queryOnly.Step() && queryOnly.Int64(0) != 0;
  if (readOnly || !FileWritable(db.Path()))
    Refuse(E_ACCESSDENIED,
           "You do not have permission to update the dataset in '" + db.Path() + "'.");
}

}  // namespace schematic
