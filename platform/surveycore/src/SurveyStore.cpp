#include "SurveyStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "SurveyLayers.h"
#include "com/ComError.h"
#include "gdb/ResultCodes.h"
#include "gdb/WhereClause.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/Text.h"

namespace surveycore {
namespace {

constexpr const char* kSurveyStoreSource = "SurveyDataset";

// Appends " AND <column> = ?" per condition, refusing fields outside `columns` and any
// comparison but equality; the values to bind follow in `values`.
void AppendConditions(const std::string& whereClause, const std::vector<std::string>& columns,
                      std::string& sql, std::vector<com::Variant>& values) {
  for (const gdb::Condition& c : gdb::ParseWhereClause(whereClause)) {
    if (c.op != "=")
      throw com::ComError(E_INVALIDARG,
                          "The where clause '" + whereClause + "' may only test equality",
                          kSurveyStoreSource);
    const std::string* column = nullptr;
    for (const std::string& known : columns)
      if (win::EqualsNoCase(known, c.field)) column = &known;
    if (!column)
      throw com::ComError(E_INVALIDARG, "The field '" + c.field + "' does not exist",
                          kSurveyStoreSource);
    sql += " AND " + gdb::Database::QuoteIdentifier(*column) + " = ?";
    values.push_back(c.value);
  }
}

// Values keep their type: the VARIANT type beside the stored value. Text is bound where it is:
// `value` must outlive the statement's run.
void BindValue(gdb::Statement& s, int index, const com::Variant& value) {
  switch (value.vt) {
    case VT_NULL:
      s.Bind(index, value);
      return;
    case VT_R8:
    case VT_DATE:
      s.BindDouble(index, value.dblVal);
      return;
    case VT_R4:
      s.BindDouble(index, value.fltVal);
      return;
    case VT_I2:
      s.BindInt64(index, value.iVal);
      return;
    case VT_I4:
      s.BindInt64(index, value.lVal);
      return;
    case VT_UI1:
      s.BindInt64(index, value.bVal);
      return;
    case VT_BOOL:
      s.BindInt64(index, value.boolVal != VARIANT_FALSE ? 1 : 0);
      return;
    case VT_BSTR:
      s.BindTextInPlace(index, value.bstrVal.str());
      return;
    default:
      throw com::ComError(gdb::kTypeMismatch, "A value of this type cannot be stored",
                          kSurveyStoreSource);
  }
}

com::Variant ReadValue(const gdb::Statement& s, int column, int32_t vt) {
  if (vt == VT_NULL || s.IsNull(column)) return com::Variant::Null();
  switch (vt) {
    case VT_R8:
      return com::Variant(s.Double(column));
    case VT_R4:
      return com::Variant(static_cast<float>(s.Double(column)));
    case VT_DATE:
      return com::Variant::Date(s.Double(column));
    case VT_I2:
      return com::Variant(static_cast<int16_t>(s.Int64(column)));
    case VT_UI1:
      return com::Variant(static_cast<uint8_t>(s.Int64(column)));
    case VT_BOOL:
      return com::Variant(s.Int64(column) != 0);
    case VT_BSTR:
      return com::Variant(s.Text(column));
    default:
      return com::Variant(static_cast<int32_t>(s.Int64(column)));
  }
}

// Equal values of one type; a zero's sign counts.
bool SameStoredValue(const com::Variant& a, const com::Variant& b) {
  if (!(a == b)) return false;
  if (a.vt == VT_R8 || a.vt == VT_DATE) return std::signbit(a.dblVal) == std::signbit(b.dblVal);
  return a.vt != VT_R4 || std::signbit(a.fltVal) == std::signbit(b.fltVal);
}

// A measurement's line runs from the first point it holds in role 1 to the first in role 2.
LinesToRedraw::Line LineEnds(int32_t measurement, const std::vector<RelationRow>& relations) {
  LinesToRedraw::Line line{measurement};
  for (const RelationRow& relation : relations) {
    if (relation.role == 1 && line.from == 0) line.from = relation.related;
    if (relation.role == 2 && line.to == 0) line.to = relation.related;
  }
  return line;
}

// Sorts the ids and calls `read(first, last)` for each run of ids near each other: stepping over
// a few rows costs less than looking each one up.
template <class Read>
void ForEachRunOfNearIds(std::vector<int32_t>& ids, Read&& read) {
  constexpr int32_t kNear = 8;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (auto first = ids.begin(); first != ids.end();) {
    auto last = first + 1;
    while (last != ids.end() && *last - *(last - 1) <= kNear) ++last;
    read(first, last);
    first = last;
  }
}

}  // namespace

void SurveyStore::EnsureTables(gdb::Database& db) {
  // SDB_Values and SDB_Relations are each one b-tree by their key, without a table beside it;
  // files made before hold them as tables with a rowid, which nothing reads, so both are read and
  // written alike.
  db.Execute(
      "CREATE TABLE IF NOT EXISTS SDB_SurveyDatasets(name TEXT PRIMARY KEY, srs TEXT NOT NULL,"
      " versioned INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS SDB_Surveys(SDB_OID INTEGER PRIMARY KEY AUTOINCREMENT,"
      " dataset TEXT NOT NULL, PREFIX TEXT, NAME TEXT);"
      "CREATE TABLE IF NOT EXISTS SDB_Objects(SDB_OID INTEGER PRIMARY KEY AUTOINCREMENT,"
      " dataset TEXT NOT NULL, SDB_SURVEYID INTEGER NOT NULL, SDB_KIND INTEGER NOT NULL,"
      " x REAL, y REAL, shape GEOMETRY);"
      "CREATE TABLE IF NOT EXISTS SDB_Values(oid INTEGER NOT NULL, name TEXT NOT NULL,"
      " vt INTEGER NOT NULL, value, PRIMARY KEY(oid, name)) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS SDB_Relations(oid INTEGER NOT NULL, position INTEGER NOT NULL,"
      " related INTEGER NOT NULL, role INTEGER NOT NULL, PRIMARY KEY(oid, position)) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS SDB_FeatureClasses(dataset TEXT NOT NULL, name TEXT NOT NULL,"
      " PRIMARY KEY(dataset, name));"
      "CREATE TABLE IF NOT EXISTS SDB_Devices(id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " dataset TEXT NOT NULL, type INTEGER NOT NULL, parameters TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS SDB_DeviceSetups(id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " dataset TEXT NOT NULL, primary_id INTEGER NOT NULL, secondary_id INTEGER NOT NULL);");
  // Finds the holders of an object without reading every relation. Only for speed: a file that
  // cannot take it (read-only) is read without it.
  try {
    db.Execute("CREATE INDEX IF NOT EXISTS SDB_Relations_related ON SDB_Relations(related, role)");
  } catch (const com::ComError&) {
  }
  // The layers GIS tools list: a file that cannot take them is read without them too.
  try {
    EnsureSurveyLayers(db);
  } catch (const com::ComError&) {
  }
}

bool SurveyStore::DatasetExists(gdb::Database& db, const std::string& name) {
  if (!db.TableExists("SDB_SurveyDatasets")) return false;
  gdb::Statement s = db.Prepare("SELECT 1 FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(name));
  return s.Step();
}

void SurveyStore::CreateDataset(gdb::Database& db, const std::string& name,
                                const std::string& spatialReferenceText) {
  EnsureTables(db);
  if (DatasetExists(db, name))
    throw com::ComError(gdb::kNameExists, "The survey dataset '" + name + "' exists already",
                        kSurveyStoreSource);
  AllOrNothing(db, [&] {
    db.Run("INSERT INTO SDB_SurveyDatasets(name, srs) VALUES(?, ?)",
           {com::Variant(name), com::Variant(spatialReferenceText)});
    EnsureSurveyLayers(db);
  });
}

SurveyStore::SurveyStore(std::shared_ptr<gdb::Database> db, std::string dataset)
    : db_(std::move(db)), dataset_(std::move(dataset)) {}

const PointShapes& SurveyStore::Shapes() {
  if (!shapes_) shapes_.emplace(DatasetSrsId(*db_, dataset_));
  return *shapes_;
}

SurveyStore::Reused SurveyStore::Prepared(std::string_view sql) const {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    std::string text(sql);
    gdb::Statement statement = db_->Prepare(text);
    found = statements_.emplace(std::move(text), std::move(statement)).first;
  }
  return Reused(found->second);
}

template <class BindRow>
void SurveyStore::InsertRows(const char* into, int columns, size_t rows, BindRow&& bindRow) {
  // Few statements of up to this many rows each, well within SQLite's count of parameters.
  constexpr size_t kRowsPerStatement = 128;
  if (rows == 0) return;
  std::string row = "(?";
  for (int c = 1; c < columns; ++c) row += ", ?";
  row += ")";
  for (size_t first = 0; first < rows; first += kRowsPerStatement) {
    const size_t count = std::min(kRowsPerStatement, rows - first);
    std::string sql = std::string(into) + " VALUES" + row;
    for (size_t i = 1; i < count; ++i) sql += ", " + row;
    Reused s = Prepared(sql);
    for (size_t i = 0; i < count; ++i) bindRow(*s, first + i, static_cast<int>(i) * columns + 1);
    s->Run();
  }
}

std::string SurveyStore::SpatialReferenceText() const {
  gdb::Statement s = db_->Prepare("SELECT srs FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(dataset_));
  return s.Step() ? s.Text(0) : std::string();
}

bool SurveyStore::Versioned() const {
  gdb::Statement s = db_->Prepare("SELECT versioned FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(dataset_));
  return s.Step() && s.Int64(0) != 0;
}

void SurveyStore::SetVersioned(bool versioned) {
  db_->Run("UPDATE SDB_SurveyDatasets SET versioned = ? WHERE name = ?",
           {com::Variant(versioned ? 1 : 0), com::Variant(dataset_)});
}

int32_t SurveyStore::InsertSurvey(const std::string& prefix, const std::string& name) {
  db_->Run("INSERT INTO SDB_Surveys(dataset, PREFIX, NAME) VALUES(?, ?, ?)",
           {com::Variant(dataset_), com::Variant(prefix), com::Variant(name)});
  return static_cast<int32_t>(db_->LastInsertRowId());
}

std::vector<SurveyRow> SurveyStore::Surveys(const std::string& whereClause) const {
  std::string sql = "SELECT SDB_OID, PREFIX, NAME FROM SDB_Surveys WHERE dataset = ?";
  std::vector<com::Variant> values{com::Variant(dataset_)};
  AppendConditions(whereClause, {"PREFIX", "NAME", "SDB_OID"}, sql, values);
  gdb::Statement s = db_->Prepare(sql + " ORDER BY SDB_OID");
  s.BindAll(values);
  std::vector<SurveyRow> rows;
  while (s.Step()) rows.push_back({static_cast<int32_t>(s.Int64(0)), s.Text(1), s.Text(2)});
  return rows;
}

std::optional<SurveyRow> SurveyStore::Survey(int32_t oid) const {
  Reused s = Prepared("SELECT PREFIX, NAME FROM SDB_Surveys WHERE dataset = ? AND SDB_OID = ?");
  s->BindAll({com::Variant(dataset_), com::Variant(oid)});
  if (!s->Step()) return std::nullopt;
  return SurveyRow{oid, s->Text(0), s->Text(1)};
}

std::vector<int32_t> SurveyStore::InsertObjects(const std::vector<ObjectRow>& rows) {
  if (rows.empty()) return {};
  std::vector<LinesToRedraw::Line> lines(rows.size());
  std::vector<int32_t> ends;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kMeasurementKind && !rows[i].relations.empty()) {
      lines[i] = LineEnds(0, rows[i].relations);
      ends.insert(ends.end(), {lines[i].from, lines[i].to});
    }
  const std::unordered_map<int32_t, std::vector<uint8_t>> shapes = ShapesOf(std::move(ends));
  const std::vector<uint8_t> none;
  auto shapeOf = [&](int32_t oid) -> const std::vector<uint8_t>& {
    auto found = shapes.find(oid);
    return found == shapes.end() ? none : found->second;
  };
  std::vector<std::vector<uint8_t>> drawn(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].relations.empty())
      drawn[i] = JoinedLine(shapeOf(lines[i].from), shapeOf(lines[i].to));
  InsertRows("INSERT INTO SDB_Objects(dataset, SDB_SURVEYID, SDB_KIND, x, y, shape)", 6,
             rows.size(), [&](gdb::Statement& s, size_t i, int at) {
               const ObjectRow& row = rows[i];
               s.BindTextInPlace(at, dataset_).BindInt64(at + 1, row.survey);
               s.BindInt64(at + 2, row.kind);
               if (!row.position) {
                 s.Bind(at + 3, com::Variant::Null()).Bind(at + 4, com::Variant::Null());
                 if (drawn[i].empty())
                   s.Bind(at + 5, com::Variant::Null());
                 else
                   s.BindBlob(at + 5, drawn[i]);
                 return;
               }
               const auto [x, y] = *row.position;
               s.BindDouble(at + 3, x).BindDouble(at + 4, y);
               s.BindBlob(at + 5, Shapes().Encode(x, y));
             });
  // AUTOINCREMENT numbers the rows one after another, each above every id used before.
  const auto last = static_cast<int32_t>(db_->LastInsertRowId());
  std::vector<int32_t> ids(rows.size());
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = last - static_cast<int32_t>(ids.size() - 1 - i);
  return ids;
}

void SurveyStore::RedrawLines(const LinesToRedraw& lines) {
  std::vector<LinesToRedraw::Line> redrawn = lines.lines;
  // A point's shape serves every line drawn from it; a moved point's is the one just written.
  std::unordered_map<int32_t, std::vector<uint8_t>> shapes;
  std::vector<int32_t> moved;
  for (const LinesToRedraw::MovedPoint& point : lines.movedPoints) {
    shapes.insert_or_assign(point.oid, point.shape);
    moved.push_back(point.oid);
  }
  const std::unordered_map<int32_t, std::vector<LinesToRedraw::Line>> drawnFrom =
      LinesDrawnFrom(std::move(moved));
  for (const LinesToRedraw::MovedPoint& point : lines.movedPoints)
    if (auto found = drawnFrom.find(point.oid); found != drawnFrom.end())
      redrawn.insert(redrawn.end(), found->second.begin(), found->second.end());
  auto shapeOf = [&](int32_t oid) -> const std::vector<uint8_t>& {
    auto found = shapes.find(oid);
    if (found == shapes.end()) found = shapes.emplace(oid, ShapeOf(oid)).first;
    return found->second;
  };
  for (const LinesToRedraw::Line& line : redrawn) {
    const std::vector<uint8_t> shape = JoinedLine(shapeOf(line.from), shapeOf(line.to));
    Reused s = Prepared("UPDATE SDB_Objects SET shape = ? WHERE SDB_OID = ?");
    if (shape.empty())
      s->Bind(1, com::Variant::Null());
    else
      s->BindBlob(1, shape);
    s->Bind(2, com::Variant(line.measurement)).Run();
    // A row redrawn here is read again.
    shapes.erase(line.measurement);
  }
}

std::vector<uint8_t> SurveyStore::ShapeOf(int32_t oid) const {
  if (oid == 0) return {};
  Reused s = Prepared("SELECT shape FROM SDB_Objects WHERE SDB_OID = ?");
  s->Bind(1, com::Variant(oid));
  return s->Step() && !s->IsNull(0) ? s->Blob(0) : std::vector<uint8_t>();
}

std::unordered_map<int32_t, std::vector<uint8_t>> SurveyStore::ShapesOf(
    std::vector<int32_t> oids) const {
  std::unordered_map<int32_t, std::vector<uint8_t>> shapes;
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    Reused s = Prepared("SELECT SDB_OID, shape FROM SDB_Objects WHERE SDB_OID BETWEEN ? AND ?");
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto oid = static_cast<int32_t>(s->Int64(0));
      if (!s->IsNull(1) && std::binary_search(first, last, oid)) shapes.emplace(oid, s->Blob(1));
    }
  });
  return shapes;
}

std::unordered_map<int32_t, std::vector<LinesToRedraw::Line>> SurveyStore::LinesDrawnFrom(
    std::vector<int32_t> points) const {
  std::unordered_map<int32_t, std::vector<LinesToRedraw::Line>> lines;
  ForEachRunOfNearIds(points, [&](auto first, auto last) {
    // In the order of the index, as each point's lines would be found one point at a time. A
    // range rather than IN (1, 2): SQLite would build a table for the list at every run.
    Reused s = Prepared(
        "SELECT r.related, r.oid,"
        " IFNULL((SELECT f.related FROM SDB_Relations f WHERE f.oid = r.oid AND f.role = 1"
        " ORDER BY f.position LIMIT 1), 0),"
        " IFNULL((SELECT t.related FROM SDB_Relations t WHERE t.oid = r.oid AND t.role = 2"
        " ORDER BY t.position LIMIT 1), 0)"
        " FROM SDB_Relations r JOIN SDB_Objects o ON o.SDB_OID = r.oid"
        " WHERE r.related BETWEEN ? AND ? AND r.role BETWEEN 1 AND 2 AND o.SDB_KIND = 1"
        " ORDER BY r.related, r.role, r.oid, r.position");
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto point = static_cast<int32_t>(s->Int64(0));
      if (std::binary_search(first, last, point))
        lines[point].push_back({static_cast<int32_t>(s->Int64(1)),
                                static_cast<int32_t>(s->Int64(2)),
                                static_cast<int32_t>(s->Int64(3))});
    }
  });
  return lines;
}

void SurveyStore::WriteObjects(const std::vector<ObjectRow>& rows, const std::vector<Made>& made,
                               LinesToRedraw& lines) {
  // Read by ranges of near ids at once rather than row by row.
  std::vector<int32_t> named(rows.size());
  std::transform(rows.begin(), rows.end(), named.begin(),
                 [](const ObjectRow& row) { return row.oid; });
  std::sort(named.begin(), named.end());
  std::vector<int32_t> once;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (made[i] != Made::kBefore) continue;
    const auto [first, last] = std::equal_range(named.begin(), named.end(), rows[i].oid);
    if (last - first == 1) once.push_back(rows[i].oid);
  }
  StoredRows stored;
  ReadStored(std::move(once), stored);
  PendingRows pending;
  for (size_t i = 0; i < rows.size(); ++i) WriteObject(rows[i], made[i], stored, pending, lines);
  InsertPending(pending);
}

void SurveyStore::ReadStored(std::vector<int32_t> oids, StoredRows& stored) const {
  for (int32_t oid : oids) {
    stored.values.try_emplace(oid);
    stored.relations.try_emplace(oid);
  }
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    Reused values =
        Prepared("SELECT oid, name, vt, value FROM SDB_Values WHERE oid BETWEEN ? AND ?");
    values->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (values->Step()) {
      const auto oid = static_cast<int32_t>(values->Int64(0));
      if (std::binary_search(first, last, oid))
        stored.values[oid].emplace_back(
            values->Text(1), ReadValue(*values, 3, static_cast<int32_t>(values->Int64(2))));
    }
    Reused relations = Prepared(
        "SELECT oid, related, role FROM SDB_Relations WHERE oid BETWEEN ? AND ?"
        " ORDER BY oid, position");
    relations->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (relations->Step()) {
      const auto oid = static_cast<int32_t>(relations->Int64(0));
      if (std::binary_search(first, last, oid))
        stored.relations[oid].push_back(
            {static_cast<int32_t>(relations->Int64(1)), static_cast<int32_t>(relations->Int64(2))});
    }
  });
}

void SurveyStore::InsertPending(PendingRows& pending) {
  InsertRows("INSERT INTO SDB_Values(oid, name, vt, value)", 4, pending.values.size(),
             [&](gdb::Statement& s, size_t i, int at) {
               const auto& [oid, value] = pending.values[i];
               const auto& [name, v] = *value;
               s.BindInt64(at, oid).BindTextInPlace(at + 1, name).BindInt64(at + 2, v.vt);
               BindValue(s, at + 3, v);
             });
  InsertRows("INSERT INTO SDB_Relations(oid, position, related, role)", 4, pending.relations.size(),
             [&](gdb::Statement& s, size_t i, int at) {
               const auto& [oid, position, relation] = pending.relations[i];
               s.BindInt64(at, oid).BindInt64(at + 1, position);
               s.BindInt64(at + 2, relation->related).BindInt64(at + 3, relation->role);
             });
  pending.values.clear();
  pending.relations.clear();
}

void SurveyStore::WriteObject(const ObjectRow& row, Made made, const StoredRows& stored,
                              PendingRows& pending, LinesToRedraw& lines) {
  const bool fresh = made != Made::kBefore;
  StoredRows readNow;
  if (!fresh) {
    // What this row reads and takes away follows the rows written before it, as if each went in
    // at once.
    InsertPending(pending);
    if (!stored.values.contains(row.oid)) ReadStored({row.oid}, readNow);
    // A point given its position again where it was has not moved.
    Reused s = Prepared(
        "UPDATE SDB_Objects SET x = ?1, y = ?2, shape = ?3 WHERE SDB_OID = ?4 AND"
        " (x IS NOT ?1 OR y IS NOT ?2 OR shape IS NOT ?3)");
    std::vector<uint8_t> shape;
    if (row.position) {
      const auto [x, y] = *row.position;
      shape = Shapes().Encode(x, y);
      s->BindDouble(1, x).BindDouble(2, y).BindBlob(3, shape);
    } else {
      s->Bind(1, com::Variant::Null()).Bind(2, com::Variant::Null());
      s->Bind(3, com::Variant::Null());
    }
    s->BindInt64(4, row.oid).Run();
    if (row.kind == kSurveyPointKind && db_->Changes() > 0)
      lines.movedPoints.push_back({row.oid, std::move(shape)});
  }
  // A point given its position again holds the values and relations it has: reading them is
  // cheaper than writing them again.
  const StoredRows& held = readNow.values.empty() ? stored : readNow;
  if (fresh || !ValuesStored(row, held.values.at(row.oid))) {
    if (!fresh) Prepared("DELETE FROM SDB_Values WHERE oid = ?")->BindInt64(1, row.oid).Run();
    for (const auto& value : row.values)
      if (!value.second.IsEmpty()) pending.values.emplace_back(row.oid, &value);
  }
  if (!fresh && RelationsStored(row, held.relations.at(row.oid))) return;
  if (row.kind == kMeasurementKind && made != Made::kNowDrawn)
    lines.lines.push_back(LineEnds(row.oid, row.relations));
  if (!fresh) Prepared("DELETE FROM SDB_Relations WHERE oid = ?")->BindInt64(1, row.oid).Run();
  for (size_t i = 0; i < row.relations.size(); ++i)
    pending.relations.emplace_back(row.oid, static_cast<int32_t>(i), &row.relations[i]);
}

bool SurveyStore::ValuesStored(const ObjectRow& row,
                               const std::vector<std::pair<std::string, com::Variant>>& stored) {
  // An object holds a few values: looking each stored one up in the row is cheaper than an index.
  for (const auto& value : stored) {
    auto found = std::find_if(row.values.begin(), row.values.end(),
                              [&](const auto& given) { return given.first == value.first; });
    if (found == row.values.end() || !SameStoredValue(value.second, found->second)) return false;
  }
  // Empty values are not stored.
  return stored.size() == static_cast<size_t>(std::count_if(
                              row.values.begin(), row.values.end(),
                              [](const auto& value) { return !value.second.IsEmpty(); }));
}

bool SurveyStore::RelationsStored(const ObjectRow& row, const std::vector<RelationRow>& stored) {
  return std::equal(stored.begin(), stored.end(), row.relations.begin(), row.relations.end(),
                    [](const RelationRow& a, const RelationRow& b) {
                      return a.related == b.related && a.role == b.role;
                    });
}

std::optional<ObjectRow> SurveyStore::ReadObject(int32_t oid) const {
  ObjectRow row;
  row.oid = oid;
  {
    Reused s = Prepared(
        "SELECT SDB_SURVEYID, SDB_KIND, x, y FROM SDB_Objects WHERE dataset = ? AND SDB_OID = ?");
    s->BindAll({com::Variant(dataset_), com::Variant(oid)});
    if (!s->Step()) return std::nullopt;
    row.survey = static_cast<int32_t>(s->Int64(0));
    row.kind = static_cast<int32_t>(s->Int64(1));
    if (!s->IsNull(2) && !s->IsNull(3)) row.position = std::make_pair(s->Double(2), s->Double(3));
  }
  {
    Reused values = Prepared("SELECT name, vt, value FROM SDB_Values WHERE oid = ?");
    values->Bind(1, com::Variant(oid));
    while (values->Step())
      row.values.emplace_back(values->Text(0),
                              ReadValue(*values, 2, static_cast<int32_t>(values->Int64(1))));
  }
  Reused relations =
      Prepared("SELECT related, role FROM SDB_Relations WHERE oid = ? ORDER BY position");
  relations->Bind(1, com::Variant(oid));
  while (relations->Step())
    row.relations.push_back(
        {static_cast<int32_t>(relations->Int64(0)), static_cast<int32_t>(relations->Int64(1))});
  return row;
}

std::vector<int32_t> SurveyStore::ObjectIds(int32_t kind, const std::string& whereClause,
                                            int32_t survey) const {
  std::string sql = "SELECT SDB_OID FROM SDB_Objects WHERE dataset = ? AND SDB_KIND = ?";
  std::vector<com::Variant> values{com::Variant(dataset_), com::Variant(kind)};
  if (survey != -1) {
    sql += " AND SDB_SURVEYID = ?";
    values.push_back(com::Variant(survey));
  }
  AppendConditions(whereClause, {"SDB_OID", "SDB_SURVEYID", "SDB_KIND"}, sql, values);
  Reused s = Prepared(sql + " ORDER BY SDB_OID");
  s->BindAll(values);
  std::vector<int32_t> ids;
  while (s->Step()) ids.push_back(static_cast<int32_t>(s->Int64(0)));
  return ids;
}

std::vector<int32_t> SurveyStore::HoldersOf(int32_t related, int32_t role, int32_t kind) const {
  Reused s = Prepared(
      "SELECT r.oid FROM SDB_Relations r JOIN SDB_Objects o ON o.SDB_OID = r.oid"
      " WHERE o.dataset = ? AND r.related = ? AND r.role = ? AND o.SDB_KIND = ? ORDER BY r.oid");
  s->BindAll(
      {com::Variant(dataset_), com::Variant(related), com::Variant(role), com::Variant(kind)});
  std::vector<int32_t> ids;
  while (s->Step()) ids.push_back(static_cast<int32_t>(s->Int64(0)));
  return ids;
}

int32_t SurveyStore::InsertDevice(int32_t type, const std::vector<double>& parameters) {
  std::string text;
  char number[32];
  for (double p : parameters) {
    std::snprintf(number, sizeof number, "%.17g", p);
    text += (text.empty() ? "" : " ") + std::string(number);
  }
  db_->Run("INSERT INTO SDB_Devices(dataset, type, parameters) VALUES(?, ?, ?)",
           {com::Variant(dataset_), com::Variant(type), com::Variant(text)});
  return static_cast<int32_t>(db_->LastInsertRowId());
}

int32_t SurveyStore::InsertDeviceSetup(int32_t primary, int32_t secondary) {
  db_->Run("INSERT INTO SDB_DeviceSetups(dataset, primary_id, secondary_id) VALUES(?, ?, ?)",
           {com::Variant(dataset_), com::Variant(primary), com::Variant(secondary)});
  return static_cast<int32_t>(db_->LastInsertRowId());
}

std::optional<DeviceRow> SurveyStore::Device(int32_t id) const {
  gdb::Statement s =
      db_->Prepare("SELECT type, parameters FROM SDB_Devices WHERE dataset = ? AND id = ?");
  s.BindAll({com::Variant(dataset_), com::Variant(id)});
  if (!s.Step()) return std::nullopt;
  DeviceRow row{id, static_cast<int32_t>(s.Int64(0)), {}};
  std::istringstream parameters(s.Text(1));
  for (double p; parameters >> p;) row.parameters.push_back(p);
  return row;
}

std::vector<DeviceSetupRow> SurveyStore::DeviceSetups(const std::vector<int32_t>& ids) const {
  gdb::Statement s = db_->Prepare(
      "SELECT primary_id, secondary_id FROM SDB_DeviceSetups WHERE dataset = ? AND id = ?");
  std::vector<int32_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<DeviceSetupRow> rows;
  for (int32_t id : sorted) {
    s.Reset();
    s.BindAll({com::Variant(dataset_), com::Variant(id)});
    if (s.Step())
      rows.push_back({id, static_cast<int32_t>(s.Int64(0)), static_cast<int32_t>(s.Int64(1))});
  }
  return rows;
}

bool SurveyStore::FeatureClassRegistered(const std::string& name) const {
  gdb::Statement s =
      db_->Prepare("SELECT 1 FROM SDB_FeatureClasses WHERE dataset = ? AND name = ?");
  s.BindAll({com::Variant(dataset_), com::Variant(name)});
  return s.Step();
}

void SurveyStore::RegisterFeatureClass(const std::string& name) {
  db_->Run("INSERT OR IGNORE INTO SDB_FeatureClasses(dataset, name) VALUES(?, ?)",
           {com::Variant(dataset_), com::Variant(name)});
}

}  // namespace surveycore
