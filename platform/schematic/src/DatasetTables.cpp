/*
 * Creates the dataset tables and holds the checks and statements that code working on them shares.
 * Ensure has to run before rows are written to a geodatabase that may lack the tables, while Exist
 * lets a reader find out without creating them.
 */
#include "DatasetTables.h"

#include "Member.h"
#include "gdb/SchemaDialect.h"

namespace schematic {

void DatasetTables::Ensure(gdb::Database& db) {
  const gdb::SchemaDialect& dialect = db.Dialect();
  const std::string key = dialect.GeneratedKeyColumn();
  const std::string bytes = dialect.BytesColumn();
  // IF NOT EXISTS lets this run before each write, but it leaves a table that exists as it is: a
  // column added here does not reach geodatabases that already have the table.
  db.Execute("CREATE TABLE IF NOT EXISTS VX_DATASETS(number " + key +
             ", name TEXT NOT NULL UNIQUE COLLATE " + dialect.NoCaseCollation() +
             ", lock_holder TEXT NOT NULL DEFAULT '');"
             "CREATE TABLE IF NOT EXISTS VX_STORED_DATASOURCES(id " +
             key +
             ", dataset INTEGER NOT NULL, name TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS VX_DIAGRAM_CLASSES(id " +
             key + ", dataset INTEGER NOT NULL, name TEXT NOT NULL, algorithms " + bytes +
             ");"
             "CREATE TABLE IF NOT EXISTS VX_STORED_RULES(id " +
             key + ", class INTEGER NOT NULL, rule_class TEXT NOT NULL DEFAULT '', settings " +
             bytes +
             ", active INTEGER NOT NULL DEFAULT 1);"
             "CREATE TABLE IF NOT EXISTS VX_OBJECTS(dataset INTEGER NOT NULL, oid INTEGER NOT "
             "NULL, owner INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, "
             "PRIMARY KEY(dataset, oid));"
             "CREATE TABLE IF NOT EXISTS VX_VALUES(dataset INTEGER NOT NULL, oid INTEGER NOT "
             "NULL, seq INTEGER NOT NULL, field TEXT NOT NULL, part TEXT NOT NULL DEFAULT '', "
             "code INTEGER NOT NULL DEFAULT 0, value " +
             bytes + ");");
}

bool DatasetTables::Exist(gdb::Database& db) {
  // VX_DATASETS stands for the whole set, since Ensure creates the tables together.
  return !db.Dialect().FindTable(db, "VX_DATASETS").empty();
}

void DatasetTables::CheckWritable(gdb::Database& db) {
  if (!db.Dialect().MayWrite(db, "VX_DATASETS"))
    Refuse(E_ACCESSDENIED,
           "You do not have permission to update the dataset in '" + db.Path() + "'.");
}

std::string DatasetTables::Key(const gdb::Database& db, long dataset) {
  return db.Path() + "|" + std::to_string(dataset);
}

void DatasetTables::WaitForOtherSaves(gdb::Database& db, long dataset) {
  // The row keeps its values; the update is there for the write lock it takes. That lock lasts
  // only as long as the transaction, so call this inside one and before reading what the save
  // depends on.
  db.Run("UPDATE VX_DATASETS SET lock_holder = lock_holder WHERE number = ?",
         {com::Variant(static_cast<int32_t>(dataset))});
}

int64_t DatasetTables::Insert(gdb::Database& db, const std::string& insert,
                              const std::vector<com::Variant>& values) {
  gdb::Statement statement = db.Prepare(insert);
  statement.BindAll(values);
  // An INSERT without a RETURNING clause gives no row and ends here.
  if (!statement.Step()) Refuse(E_FAIL, "The new row gave no key.");
  const int64_t key = statement.Int64(0);
  statement.Run();
  return key;
}

}  // namespace schematic
