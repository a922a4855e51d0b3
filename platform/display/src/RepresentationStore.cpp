/*
 * Keeps representation classes and their rules in two tables, one row per class and one per rule.
 * The constructor makes the tables where they are missing, so the other methods can count on them.
 * A class is found by name or feature class, and its id then keys the rule calls. For a new rule a
 * caller takes a number from NewRuleId and stores the definition with PutRule under it. The object
 * holds nothing but the shared connection, so what it answers is read from the database on each
 * call.
 */
#include "RepresentationStore.h"

#include "gdb/Database.h"
#include "gdb/SchemaDialect.h"

namespace display {
namespace {

// Reads by position, so the order here must stay that of kClassColumns: id, name, feature class,
// rule id field, override field.
RepresentationClassRecord ClassRecordOf(gdb::Statement& row) {
  return {static_cast<LONG>(row.Int64(0)), row.Text(1), row.Text(2), row.Text(3), row.Text(4)};
}

// The trailing space lets a WHERE clause be joined on directly.
constexpr const char* kClassColumns =
    "SELECT id, name, feature_class, rule_id_field, override_field FROM rep_classes ";

}  // namespace

RepresentationStore::RepresentationStore(std::shared_ptr<gdb::Database> db) : db_(std::move(db)) {
  EnsureTables();
}

void RepresentationStore::EnsureTables() {
  // The two tables are made together, so finding rep_classes is taken to mean that rep_rules is
  // there too.
  if (db_->TableExists("rep_classes")) return;
  const gdb::SchemaDialect& dialect = db_->Dialect();
  db_->Execute(
      "CREATE TABLE rep_classes (id " + dialect.GeneratedKeyColumn() +
      ", name TEXT NOT NULL UNIQUE COLLATE " + dialect.NoCaseCollation() +
      ", feature_class TEXT NOT NULL, rule_id_field TEXT NOT NULL, override_field TEXT NOT "
      "NULL, next_rule_id INTEGER NOT NULL DEFAULT 1)");
  db_->Execute(
      "CREATE TABLE rep_rules (class_id INTEGER NOT NULL, rule_id INTEGER NOT NULL, "
      "definition " +
      dialect.BytesColumn() + " NOT NULL, PRIMARY KEY (class_id, rule_id))");
}

// The engine gives a new class its id: a file the one above those taken, a server its identity
// column's next, which sessions making classes at once never share.
LONG RepresentationStore::CreateClass(const RepresentationClassRecord& record) {
  // The record's own id is not read: the engine's comes back through RETURNING, and the rule
  // counter starts at its default of 1.
  gdb::Statement insert = db_->Prepare(
      "INSERT INTO rep_classes (name, feature_class, rule_id_field, override_field) VALUES (?, ?, "
      "?, ?) RETURNING id");
  insert.BindAll({com::Variant(record.name), com::Variant(record.featureClass),
                  com::Variant(record.ruleIdField), com::Variant(record.overrideField)});
  insert.Step();
  const auto id = static_cast<LONG>(insert.Int64(0));
  insert.Run();
  return id;
}

std::optional<RepresentationClassRecord> RepresentationStore::FindClass(const std::string& name) {
  // The name column was declared with the dialect's no-case collation, which this comparison
  // inherits: "Roads" also finds "ROADS".
  gdb::Statement select = db_->Prepare(std::string(kClassColumns) + "WHERE name = ?");
  select.Bind(1, com::Variant(name));
  if (!select.Step()) return std::nullopt;
  return ClassRecordOf(select);
}

std::vector<RepresentationClassRecord> RepresentationStore::ClassesOf(
    const std::string& featureClass) {
  // The feature_class column has no collation of its own, so the query has to name the one that
  // ignores case.
  gdb::Statement select =
      db_->Prepare(std::string(kClassColumns) + "WHERE feature_class = ? COLLATE " +
                   db_->Dialect().NoCaseCollation() + " ORDER BY id");
  select.Bind(1, com::Variant(featureClass));
  std::vector<RepresentationClassRecord> found;
  while (select.Step()) found.push_back(ClassRecordOf(select));
  return found;
}

std::vector<std::pair<LONG, std::vector<uint8_t>>> RepresentationStore::Rules(LONG classId) {
  gdb::Statement select =
      db_->Prepare("SELECT rule_id, definition FROM rep_rules WHERE class_id = ? ORDER BY rule_id");
  select.Bind(1, com::Variant(static_cast<int32_t>(classId)));
  std::vector<std::pair<LONG, std::vector<uint8_t>>> rules;
  while (select.Step()) rules.emplace_back(static_cast<LONG>(select.Int64(0)), select.Blob(1));
  return rules;
}

LONG RepresentationStore::NewRuleId(LONG classId) {
  // Taken and counted in one statement: two sessions adding rules to one class at once on a
  // server each get an id of their own.
  gdb::Statement take = db_->Prepare(
      "UPDATE rep_classes SET next_rule_id = next_rule_id + 1 WHERE id = ?"
      " RETURNING next_rule_id - 1");
  // RETURNING sees the row after the update, hence the minus 1: a counter at 4 is stored as 5 and
  // 4 is handed out.
  take.Bind(1, com::Variant(static_cast<int32_t>(classId)));
  // No row means no class has this id; the answer is then 1 and nothing has been counted.
  const LONG id = take.Step() ? static_cast<LONG>(take.Int64(0)) : 1;
  take.Reset();
  return id;
}

void RepresentationStore::PutRule(LONG classId, LONG ruleId,
                                  const std::vector<uint8_t>& definition) {
  // One statement serves for a new rule and a changed one: where the class and rule id pair
  // exists, its definition is replaced. The class's counter is not touched, so a new rule's id
  // should come from NewRuleId.
  gdb::Statement put = db_->Prepare(
      "INSERT INTO rep_rules (class_id, rule_id, definition) VALUES (?, ?, ?) ON CONFLICT "
      "(class_id, rule_id) DO UPDATE SET definition = excluded.definition");
  put.Bind(1, com::Variant(static_cast<int32_t>(classId)));
  put.Bind(2, com::Variant(static_cast<int32_t>(ruleId)));
  put.BindBlob(3, definition);
  put.Run();
}

// The counter in rep_classes stays as it is, so NewRuleId does not hand a deleted rule's id out
// again.
void RepresentationStore::DeleteRule(LONG classId, LONG ruleId) {
  db_->Run(
      "DELETE FROM rep_rules WHERE class_id = ? AND rule_id = ?",
      {com::Variant(static_cast<int32_t>(classId)), com::Variant(static_cast<int32_t>(ruleId))});
}

}  // namespace display
