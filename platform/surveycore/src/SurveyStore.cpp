#include "SurveyStore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "ManyRows.h"
#include "OwnValues.h"
#include "SurveyLayers.h"
#include "SurveyLayoutConversion.h"
#include "com/ComError.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/ResultCodes.h"
#include "gdb/TableLayout.h"
#include "gdb/WhereClause.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/Text.h"

namespace surveycore {
namespace {

constexpr const char* kSurveyStoreSource = "SurveyDataset";
// What the makers of survey tables take turns at (see TableLayout::TakeTurnMaking).
constexpr const char* kSurveyTablesMaking = "survey tables";
// One survey of a name in a dataset: imports at once that both found the name free meet here.
constexpr const char* kSurveyNameIndex = "sdb_surveys_name";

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
    // A known name, unquoted: a server keeps the names of unquoted definitions in lower case.
    sql += " AND " + *column + " = ?";
    values.push_back(c.value);
  }
}

// Equal values of one type; a zero's sign counts.
bool SameStoredValue(const com::Variant& a, const com::Variant& b) {
  if (!(a == b)) return false;
  if (a.vt == VT_R8 || a.vt == VT_DATE) return std::signbit(a.dblVal) == std::signbit(b.dblVal);
  return a.vt != VT_R4 || std::signbit(a.fltVal) == std::signbit(b.fltVal);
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

// Adds an id to the sorted ids of a write's pending rows: they come mostly in order.
void Pend(std::vector<int32_t>& oids, int32_t oid) {
  if (oids.empty() || oids.back() < oid)
    oids.push_back(oid);
  else if (auto at = std::lower_bound(oids.begin(), oids.end(), oid);
           at == oids.end() || *at != oid)
    oids.insert(at, oid);
}

// The first point a row holds in role 1 and in role 2; 0 for none.
std::pair<int32_t, int32_t> EndsOf(const std::vector<RelationRow>& relations) {
  std::pair<int32_t, int32_t> ends{0, 0};
  for (const RelationRow& relation : relations) {
    if (relation.role == 1 && ends.first == 0) ends.first = relation.related;
    if (relation.role == 2 && ends.second == 0) ends.second = relation.related;
  }
  return ends;
}

// The first object a row holds in role 3 (a point's coordinate); 0 for none.
int32_t CoordinateOf(const std::vector<RelationRow>& relations) {
  for (const RelationRow& relation : relations)
    if (relation.role == 3) return relation.related;
  return 0;
}

const com::Variant* FindValue(const NamedValues& values, std::string_view name) {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

// A point's height as the store draws it: its own, else its coordinate's.
std::optional<double> DrawnHeight(const NamedValues& values,
                                  const std::vector<RelationRow>& relations,
                                  const std::unordered_map<int32_t, double>& heights) {
  if (const com::Variant* height = FindValue(values, "Height");
      height && FitsColumn(*height, VT_R8))
    return height->dblVal;
  if (auto found = heights.find(CoordinateOf(relations)); found != heights.end())
    return found->second;
  return std::nullopt;
}

// The names of the values a point's easting, northing and height fields hold, in this order.
constexpr std::string_view kShownNames[3] = {"Easting", "Northing", "Height"};

// What a point's easting, northing and height fields show (SurveyStore::ReadShownValues): for a
// point with a coordinate part its position and height as drawn, else nothing (they hold its own
// values).
std::array<std::optional<double>, 3> ShownOf(const ObjectRow& row,
                                             const std::optional<gdb::PointCoordinates>& at,
                                             std::optional<double> height) {
  if (CoordinateOf(row.relations) == 0) return {};
  return {at ? std::optional(at->x) : std::nullopt, at ? std::optional(at->y) : std::nullopt,
          height};
}

void BindHeight(gdb::Statement& s, int index, std::optional<double> height) {
  if (height)
    s.BindDouble(index, *height);
  else
    s.Bind(index, com::Variant::Null());
}

// A point's name where a row is drawn from one; NULL for none.
void BindName(gdb::Statement& s, int index, const std::string& name) {
  if (name.empty())
    s.Bind(index, com::Variant::Null());
  else
    s.BindTextInPlace(index, name);
}

bool SurveyNameTaken(gdb::Database& db, const std::string& dataset, const std::string& name) {
  gdb::Statement taken = db.Prepare("SELECT 1 FROM SDB_Surveys WHERE dataset = ? AND NAME = ?");
  taken.BindAll({com::Variant(dataset), com::Variant(name)});
  return taken.Step();
}

}  // namespace

void SurveyStore::RequireDatasetName(const gdb::TableLayout& layout, const std::string& name) {
  RequireWholeName(layout, "survey dataset", name, LongestNameSuffix());
}

void SurveyStore::EnsureTables(gdb::Database& db) {
  const gdb::TableLayout& layout = gdb::LayoutOf(db);
  const std::string key = layout.TypeOf(gdb::LayoutColumn::kCountedKey);
  const std::string baseTables =
      "CREATE TABLE IF NOT EXISTS SDB_SurveyDatasets(name TEXT PRIMARY KEY, srs TEXT NOT NULL,"
      " versioned INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS SDB_Surveys(SDB_OID " +
      key +
      ", dataset TEXT NOT NULL, PREFIX TEXT, NAME TEXT);"
      "CREATE TABLE IF NOT EXISTS SDB_FeatureClasses(dataset TEXT NOT NULL, name TEXT NOT NULL,"
      " PRIMARY KEY(dataset, name));"
      "CREATE TABLE IF NOT EXISTS SDB_Devices(id " +
      key +
      ", dataset TEXT NOT NULL, type INTEGER NOT NULL, parameters TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS SDB_DeviceSetups(id " +
      key + ", dataset TEXT NOT NULL, primary_id INTEGER NOT NULL, secondary_id INTEGER NOT NULL);";
  // What is missing; asked again once it is this connection's turn to make it, as another may
  // have made it meanwhile.
  struct Missing {
    bool base = false;
    bool surveysUnregistered = false;
    bool earlier = false;
    std::vector<std::string> datasets, lacking;
    bool None() const { return !base && !surveysUnregistered && !earlier && lacking.empty(); }
  };
  const auto missing = [&] {
    Missing m;
    for (const char* table : {"SDB_SurveyDatasets", "SDB_Surveys", "SDB_FeatureClasses",
                              "SDB_Devices", "SDB_DeviceSetups"})
      m.base = m.base || layout.FindTable(db, table).empty();
    // Registered by the name the engine keeps (a server's is in lower case), found in any case.
    gdb::Statement registered =
        db.Prepare("SELECT 1 FROM gpkg_contents WHERE lower(table_name) = lower(CAST(? AS TEXT))");
    registered.BindText(1, "SDB_Surveys");
    m.surveysUnregistered = !registered.Step();
    registered.Reset();
    m.earlier = EarlierLayout(db);
    if (!m.base) {
      gdb::Statement names = db.Prepare("SELECT name FROM SDB_SurveyDatasets ORDER BY name");
      while (names.Step()) m.datasets.push_back(names.Text(0));
    }
    for (const std::string& dataset : m.datasets)
      if (!DatasetTablesExist(db, dataset)) m.lacking.push_back(dataset);
    return m;
  };
  Missing m = missing();
  if (m.None()) {
    // A file that cannot take them (read-only), or a login that does not own the tables, reads
    // without them: the index is only for speed, and a file that takes no writes takes no heights
    // either. In a savepoint, as a server's failure would spoil the caller's transaction.
    try {
      AllOrNothing(db, [&] {
        for (const std::string& dataset : m.datasets) {
          EnsureHoldersIndex(db, dataset);
          EnsureLayersTakeZ(db, dataset);
        }
      });
    } catch (const com::ComError&) {
    }
    EnsureSurveyNameKey(db);
    return;
  }
  if (m.earlier && db.ReadOnly())
    throw com::ComError(E_FAIL,
                        "The geodatabase '" + db.Path() +
                            "' holds survey data in the earlier layout of one row per value, "
                            "which is converted when it is first opened for writing; it can only "
                            "be read",
                        kSurveyStoreSource);
  // All or none: the earlier layout stays as it was until the conversion commits.
  AllOrNothing(db, [&] {
    layout.TakeTurnMaking(db, kSurveyTablesMaking);
    if ((m = missing()).None()) return;
    db.Execute(baseTables);
    if (m.surveysUnregistered)
      gdb::RegisterAttributeContents(db, layout.FindTable(db, "SDB_Surveys"));
    if (m.earlier) {
      ConvertEarlierLayout(db);
      return;
    }
    for (const std::string& dataset : m.lacking)
      CreateDatasetTables(db, dataset, DatasetSrsId(db, dataset), 0);
  });
  // Apart from the tables: surveys of one name that a file or server made before the key, even
  // of the earlier layout, must not keep it from opening.
  EnsureSurveyNameKey(db);
}

void SurveyStore::EnsureSurveyNameKey(gdb::Database& db) {
  const gdb::TableLayout& layout = gdb::LayoutOf(db);
  if (layout.IndexExists(db, kSurveyNameIndex) || db.ReadOnly()) return;
  try {
    AllOrNothing(db, [&] {
      // Surveys of one name made before the key (by imports at once on a server) keep the
      // first's name; the others take the name's next free form, as those imports now would.
      gdb::Statement repeated = db.Prepare(
          "SELECT s.SDB_OID, s.dataset, s.NAME FROM SDB_Surveys s WHERE EXISTS (SELECT 1 FROM "
          "SDB_Surveys f WHERE f.dataset = s.dataset AND f.NAME = s.NAME AND f.SDB_OID < "
          "s.SDB_OID) ORDER BY s.SDB_OID");
      struct Repeated {
        int64_t oid;
        std::string dataset, name;
      };
      std::vector<Repeated> renamed;
      while (repeated.Step())
        renamed.push_back({repeated.Int64(0), repeated.Text(1), repeated.Text(2)});
      repeated.Reset();
      for (const Repeated& survey : renamed)
        db.Run("UPDATE SDB_Surveys SET NAME = ? WHERE SDB_OID = ?",
               {com::Variant(FreeSurveyName(db, survey.dataset, survey.name)),
                com::Variant::Int64(survey.oid)});
      db.Execute(std::string("CREATE UNIQUE INDEX IF NOT EXISTS ") + kSurveyNameIndex +
                 " ON SDB_Surveys(dataset, NAME)");
    });
  } catch (const com::ComError&) {
    // A login that does not own the table may not index it, nor may a writer that another holds
    // off: the dataset is read and written without the key until its owner opens it.
  }
}

std::string SurveyStore::FreeSurveyName(gdb::Database& db, const std::string& dataset,
                                        const std::string& name, int* from) {
  int first = 2;
  int& number = from ? *from : first;
  for (;; ++number) {
    std::string candidate = name + " (" + std::to_string(number) + ")";
    if (!SurveyNameTaken(db, dataset, candidate)) return candidate;
  }
}

bool SurveyStore::DatasetExists(gdb::Database& db, const std::string& name) {
  if (gdb::LayoutOf(db).FindTable(db, "SDB_SurveyDatasets").empty()) return false;
  gdb::Statement s = db.Prepare("SELECT 1 FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(name));
  return s.Step();
}

void SurveyStore::CreateDataset(gdb::Database& db, const std::string& name,
                                const std::string& spatialReferenceText) {
  RequireDatasetName(gdb::LayoutOf(db), name);
  EnsureTables(db);
  AllOrNothing(db, [&] {
    // Another connection making the same dataset at once has made it once this one's turn came.
    gdb::LayoutOf(db).TakeTurnMaking(db, kSurveyTablesMaking);
    if (DatasetExists(db, name))
      throw com::ComError(gdb::kNameExists, "The survey dataset '" + name + "' exists already",
                          kSurveyStoreSource);
    db.Run("INSERT INTO SDB_SurveyDatasets(name, srs) VALUES(?, ?)",
           {com::Variant(name), com::Variant(spatialReferenceText)});
    CreateDatasetTables(db, name, DatasetSrsId(db, name), 0);
  });
}

SurveyStore::SurveyStore(std::shared_ptr<gdb::Database> db, std::string dataset)
    : db_(std::move(db)),
      dataset_(std::move(dataset)),
      tables_(dataset_),
      sql_(tables_, gdb::LayoutOf(*db_)) {}

int32_t SurveyStore::SrsId() {
  if (!srsId_) srsId_ = DatasetSrsId(*db_, dataset_);
  return *srsId_;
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
void SurveyStore::WriteRows(const std::string& head, const std::string& tail, int columns,
                            size_t rows, BindRow&& bindRow) {
  WriteManyRows(
      tail.empty() ? RowsPerStatement::kPowerOfTwo : RowsPerStatement::kExact, columns, rows,
      [&](size_t count) -> gdb::Statement& { return PreparedRows(head, tail, columns, count); },
      bindRow);
}

std::pair<gdb::Statement*, int> SurveyStore::PreparedInsert(int32_t kind, uint64_t columns,
                                                            bool bare, size_t count) {
  auto found = insertStatements_.find({kind, columns, bare, count});
  if (found == insertStatements_.end()) {
    const int parameters = sql_.ofKind[kind].insertColumns -
                           static_cast<int>(KindTableOf(kind).columns.size()) +
                           std::popcount(columns);
    found =
        insertStatements_
            .emplace(
                std::tuple(kind, columns, bare, count),
                std::pair(db_->Prepare(ManyRowsStatement(sql_.InsertInto(kind, columns, bare), {},
                                                         sql_.InsertRow(kind, parameters), count)),
                          parameters))
            .first;
  }
  return {&found->second.first, found->second.second};
}

gdb::Statement& SurveyStore::PreparedRows(const std::string& head, const std::string& tail,
                                          int columns, size_t count) {
  gdb::Statement*& statement = rowStatements_[{&head, count}];
  if (!statement) {
    const std::string sql = ManyRowsStatement(head, tail, columns, count);
    auto found = statements_.find(sql);
    if (found == statements_.end()) found = statements_.emplace(sql, db_->Prepare(sql)).first;
    statement = &found->second;
  }
  return *statement;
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

int32_t SurveyStore::Inserted(const std::string& sql, const std::vector<com::Variant>& values) {
  gdb::Statement s = db_->Prepare(sql);
  s.BindAll(values);
  s.Step();
  return static_cast<int32_t>(s.Int64(0));
}

int32_t SurveyStore::InsertSurvey(const std::string& prefix, const std::string& name) {
  int32_t oid = 0;
  try {
    // In a savepoint: on a server the failure would spoil the caller's transaction.
    AllOrNothing(*db_, [&] {
      oid = Inserted(
          "INSERT INTO SDB_Surveys(dataset, PREFIX, NAME) VALUES(?, ?, ?) RETURNING SDB_OID",
          {com::Variant(dataset_), com::Variant(prefix), com::Variant(name)});
    });
  } catch (const com::ComError& e) {
    // Another session's survey of the name, saved, or waited for until the server's lock wait
    // limit while that session is still writing it.
    if (e.Number() == gdb::kVersionBusy)
      throw com::ComError(gdb::kNameExists,
                          "Another session is making a survey named '" + name +
                              "' in the survey dataset '" + dataset_ + "'",
                          kSurveyStoreSource);
    if (SurveyNameTaken(*db_, dataset_, name))
      throw com::ComError(
          gdb::kNameExists,
          "The survey dataset '" + dataset_ + "' has a survey named '" + name + "' already",
          kSurveyStoreSource);
    throw;
  }
  return oid;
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

std::unordered_map<std::string, int32_t> SurveyStore::PointsByName(int32_t survey) const {
  std::unordered_map<std::string, int32_t> points;
  Reused s = Prepared(sql_.pointsNamed);
  s->BindInt64(1, survey);
  while (s->Step()) points.try_emplace(s->Text(1), static_cast<int32_t>(s->Int64(0)));
  return points;
}

std::optional<SurveyRow> SurveyStore::Survey(int32_t oid) const {
  Reused s = Prepared("SELECT PREFIX, NAME FROM SDB_Surveys WHERE dataset = ? AND SDB_OID = ?");
  s->BindAll({com::Variant(dataset_), com::Variant(oid)});
  if (!s->Step()) return std::nullopt;
  return SurveyRow{oid, s->Text(0), s->Text(1)};
}

int64_t SurveyStore::LastId() const {
  Reused last = Prepared(sql_.lastId);
  for (int k = 0; k < 4; ++k) last->BindTextInPlace(k + 1, tables_.ofKind[k]);
  return last->Step() && !last->IsNull(0) ? last->Int64(0) : 0;
}

int32_t SurveyStore::ReserveIds(size_t count) {
  if (count == 0) return 0;
  // Every table's sequence above the ids: a row another program adds takes the next one.
  const int64_t first = gdb::LayoutOf(*db_).ReserveKeys(
      *db_, {tables_.ofKind[0], tables_.ofKind[1], tables_.ofKind[2], tables_.ofKind[3]},
      static_cast<int64_t>(count));
  if (first + static_cast<int64_t>(count) - 1 > std::numeric_limits<int32_t>::max())
    throw com::ComError(E_FAIL, "The survey dataset holds as many objects as it can",
                        kSurveyStoreSource);
  return static_cast<int32_t>(first);
}

int32_t SurveyStore::KindOf(int32_t oid) const {
  Reused s = Prepared(sql_.kindOf);
  s->BindInt64(1, oid);
  return s->Step() ? static_cast<int32_t>(s->Int64(0)) : -1;
}

template <class Keep>
void SurveyStore::ReadRows(gdb::Statement& s, int32_t kind, StoredObjects& stored,
                           Keep&& keep) const {
  const KindTable& table = KindTableOf(kind);
  const std::string& name = tables_.ofKind[kind];
  const int first = table.geometryType ? 3 : 2;
  while (s.Step()) {
    const auto oid = static_cast<int32_t>(s.Int64(0));
    if (!keep(oid)) continue;
    StoredObject& object = stored[oid];
    object.values.clear();
    object.exists = true;
    object.survey = s.IsNull(1) ? 0 : static_cast<int32_t>(s.Int64(1));
    if (table.geometryType && !s.IsNull(2)) object.geometry = s.Blob(2);
    object.shown = {};
    const int* shownColumns = table.drawn == Drawn::kPoint ? sql_.pointShown : nullptr;
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const ValueColumn& column = table.columns[c];
      com::Variant value =
          ReadColumnValue(s, first + static_cast<int>(c), column.vt, name, oid, column.column);
      if (value.IsEmpty()) continue;
      // A point's position fields, ReadShownValues tells whose they are.
      const int* shownAt = shownColumns ? std::find(shownColumns, shownColumns + 3, c) : nullptr;
      if (shownAt && shownAt != shownColumns + 3)
        object.shown[shownAt - shownColumns] = value.dblVal;
      else
        object.values.emplace_back(column.value, std::move(value));
    }
    if (table.drawn == Drawn::kPoint) {
      object.notAPoint =
          !object.geometry.empty() && !gdb::ReadGeoPackagePoint(object.geometry, object.at);
      const com::Variant elevation = ReadColumnValue(
          s, first + static_cast<int>(table.columns.size()), VT_R8, name, oid, "elevation");
      object.elevation = elevation.IsEmpty() ? std::nullopt : std::optional(elevation.dblVal);
    }
  }
}

void SurveyStore::ReadStored(int32_t kind, std::vector<int32_t> oids, StoredObjects& stored) const {
  for (int32_t oid : oids) stored.try_emplace(oid);
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    auto wanted = [&](int32_t oid) { return std::binary_search(first, last, oid); };
    Reused rows = Prepared(sql_.ofKind[kind].selectInRange);
    rows->BindInt64(1, *first).BindInt64(2, *(last - 1));
    ReadRows(*rows, kind, stored, wanted);
    Reused side = Prepared(sql_.valuesInRange);
    side->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (side->Step()) {
      const auto oid = static_cast<int32_t>(side->Int64(0));
      if (!wanted(oid)) continue;
      stored[oid].values.emplace_back(
          side->Text(1), ReadSideValue(*side, 3, static_cast<int32_t>(side->Int64(2))));
      stored[oid].sideValues = true;
    }
    Reused related = Prepared(sql_.relationsInRange);
    related->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (related->Step()) {
      const auto oid = static_cast<int32_t>(related->Int64(0));
      if (wanted(oid))
        stored[oid].relations.push_back(
            {static_cast<int32_t>(related->Int64(1)), static_cast<int32_t>(related->Int64(2))});
    }
  });
  if (kind == kSurveyPointKind) {
    ReadShownValues(oids, stored);
    ReadEditedHeights(oids, stored);
  }
}

void SurveyStore::ReadShownValues(const std::vector<int32_t>& oids, StoredObjects& stored) const {
  std::vector<int32_t> coordinates;
  for (int32_t oid : oids)
    if (const StoredObject& point = stored[oid]; point.exists)
      coordinates.push_back(CoordinateOf(point.relations));
  coordinates.erase(std::remove(coordinates.begin(), coordinates.end(), 0), coordinates.end());
  std::unordered_map<int32_t, std::array<std::optional<double>, 3>> values;
  ForEachRunOfNearIds(coordinates, [&](auto first, auto last) {
    Reused s = Prepared(sql_.coordinatesInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto oid = static_cast<int32_t>(s->Int64(0));
      if (!std::binary_search(first, last, oid)) continue;
      auto& of = values[oid];
      for (int i = 0; i < 3; ++i)
        if (!s->IsNull(i + 1)) of[i] = s->Double(i + 1);
    }
  });
  for (int32_t oid : oids) {
    StoredObject& point = stored[oid];
    if (!point.exists) continue;
    const int32_t coordinate = CoordinateOf(point.relations);
    const auto found = values.find(coordinate);
    const std::array<std::optional<double>, 3> of =
        found == values.end() ? std::array<std::optional<double>, 3>{} : found->second;
    // Of a point with a coordinate part, a field is shown where it holds its position, its
    // coordinate's value, or the height it was drawn with (its coordinate's height changed or
    // went since); else another program wrote it, and it is the point's own, over the one the
    // point keeps in a row of its own. A placed point written before its fields showed its
    // position has no easting: its height field is its own.
    const bool ownFields = point.at && !point.shown[0];
    const std::optional<double> drawn[3] = {point.at ? std::optional(point.at->x) : std::nullopt,
                                            point.at ? std::optional(point.at->y) : std::nullopt,
                                            ownFields ? std::nullopt : point.elevation};
    for (size_t i = 0; i < 3; ++i) {
      if (!point.shown[i]) continue;
      if (coordinate != 0 && (point.shown[i] == drawn[i] || point.shown[i] == of[i])) continue;
      std::erase_if(point.values, [&](const auto& value) { return value.first == kShownNames[i]; });
      point.values.emplace_back(kShownNames[i], com::Variant(*point.shown[i]));
      point.shown[i].reset();
      // Kept until the point is written, as a height given by its Z or elevation.
      if (coordinate != 0 && i == 2) point.heightEdited = true;
    }
  }
}

void SurveyStore::ReadEditedHeights(const std::vector<int32_t>& oids, StoredObjects& stored) const {
  auto zOf = [](const StoredObject& object) {
    return object.at ? object.at->z : std::optional<double>();
  };
  std::vector<StoredObject*> disagreeing;
  std::vector<int32_t> coordinates;
  for (int32_t oid : oids) {
    StoredObject& object = stored[oid];
    if (!object.exists || zOf(object) == object.elevation) continue;
    disagreeing.push_back(&object);
    coordinates.push_back(CoordinateOf(object.relations));
  }
  if (disagreeing.empty()) return;
  const std::unordered_map<int32_t, double> heights = HeightsOf(std::move(coordinates));
  for (StoredObject* object : disagreeing) {
    // The store writes Z and elevation alike, as the height drawn: the one that no longer shows
    // it is what a GIS changed. Where both do, the geometry's Z is taken, as the map shows it; a
    // Z or elevation taken away changes no height.
    const std::optional<double> drawn = DrawnHeight(object->values, object->relations, heights);
    const std::optional<double> z = zOf(*object);
    const std::optional<double> edited = z && z != drawn ? z
                                         : object->elevation && object->elevation != drawn
                                             ? object->elevation
                                             : std::nullopt;
    if (!edited) continue;
    auto height = std::find_if(object->values.begin(), object->values.end(),
                               [](const auto& value) { return value.first == "Height"; });
    if (height == object->values.end())
      object->values.emplace_back("Height", com::Variant(*edited));
    else
      height->second = com::Variant(*edited);
    object->heightEdited = true;
  }
}

SurveyStore::DrawnPoints SurveyStore::PointsOf(std::vector<int32_t> oids) const {
  DrawnPoints points;
  oids.erase(std::remove(oids.begin(), oids.end(), 0), oids.end());
  const std::string& table = tables_.ofKind[kSurveyPointKind];
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    Reused s = Prepared(sql_.pointsInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto oid = static_cast<int32_t>(s->Int64(0));
      if (!std::binary_search(first, last, oid)) continue;
      DrawnPoint& point = points[oid];
      if (!s->IsNull(1) && !gdb::ReadGeoPackagePoint(s->Blob(1), point.at))
        throw com::ComError(E_FAIL,
                            "The row " + std::to_string(oid) + " of the table '" + table +
                                "' holds a geometry that is not a point",
                            kSurveyStoreSource);
      point.name = s->IsNull(2) ? std::string() : s->Text(2);
    }
  });
  return points;
}

void SurveyStore::DrawnEnds::Add(int32_t oid, DrawnPoint point) {
  if (oid < 1) return;
  if (at_.empty()) first_ = oid;
  if (oid < first_) {
    at_.insert(at_.begin(), static_cast<size_t>(first_ - oid), nullptr);
    first_ = oid;
  }
  const auto at = static_cast<size_t>(oid - first_);
  if (at >= at_.size()) at_.resize(at + 1, nullptr);
  at_[at] = &points_.emplace_back(std::move(point));
}

std::unordered_map<int32_t, double> SurveyStore::HeightsOf(std::vector<int32_t> oids) const {
  std::unordered_map<int32_t, double> heights;
  oids.erase(std::remove(oids.begin(), oids.end(), 0), oids.end());
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    Reused s = Prepared(sql_.heightsInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto oid = static_cast<int32_t>(s->Int64(0));
      if (std::binary_search(first, last, oid)) heights.emplace(oid, s->Double(1));
    }
  });
  return heights;
}

std::optional<gdb::PointCoordinates> SurveyStore::PointAt(
    const ObjectRow& row, const std::unordered_map<int32_t, double>& heights) const {
  if (!row.position) return std::nullopt;
  return gdb::PointCoordinates{row.position->first, row.position->second,
                               DrawnHeight(row.values, row.relations, heights)};
}

void SurveyStore::RedrawHeights(std::vector<int32_t> coordinates,
                                std::vector<int32_t>& changedPoints) {
  std::sort(coordinates.begin(), coordinates.end());
  coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
  std::vector<int32_t> points;
  for (int32_t coordinate : coordinates) {
    const std::vector<int32_t> holders = HoldersOf(coordinate, 3, kSurveyPointKind);
    points.insert(points.end(), holders.begin(), holders.end());
  }
  if (points.empty()) return;
  StoredObjects stored;
  ReadStored(kSurveyPointKind, points, stored);
  std::vector<int32_t> theirs;
  for (const auto& [oid, point] : stored) theirs.push_back(CoordinateOf(point.relations));
  const std::unordered_map<int32_t, double> heights = HeightsOf(std::move(theirs));
  for (const auto& [oid, point] : stored) {
    // A height a GIS gave the point stays until the point is written.
    if (!point.exists || point.heightEdited) continue;
    // As its coordinate part's, the height field shows it.
    const std::optional<double> height = DrawnHeight(point.values, point.relations, heights);
    if ((!point.at || height == point.at->z) && height == point.elevation &&
        height == point.shown[2])
      continue;
    if (heldIndexes_[kSurveyPointKind]) heldIndexes_[kSurveyPointKind]->RowsRewritten();
    Reused s = Prepared(sql_.redrawPoint);
    if (point.at) {
      gdb::PointCoordinates at = *point.at;
      at.z = height;
      s->BindBlob(1, PointGeometry(SrsId(), at));
    } else {
      s->Bind(1, com::Variant::Null());
    }
    BindHeight(*s, 2, height);
    BindHeight(*s, 3, height);
    s->BindInt64(4, oid).Run();
    if (point.at && height != point.at->z) changedPoints.push_back(oid);
  }
}

void SurveyStore::WriteObjects(const std::vector<ObjectRow>& rows, const std::vector<Made>& made,
                               RowsToRedraw& redraw) {
  // Read by ranges of near ids at once rather than row by row.
  std::vector<int32_t> named(rows.size());
  std::transform(rows.begin(), rows.end(), named.begin(),
                 [](const ObjectRow& row) { return row.oid; });
  std::sort(named.begin(), named.end());
  std::vector<int32_t> once[4], ends, coordinates;
  std::unordered_map<int32_t, double> heights;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ObjectRow& row = rows[i];
    if (made[i] == Made::kBefore) {
      const auto [first, last] = std::equal_range(named.begin(), named.end(), row.oid);
      if (last - first == 1) once[KindTableOf(row.kind).kind].push_back(row.oid);
    }
    if (made[i] == Made::kNowDrawn) {
      const auto [from, to] = EndsOf(row.relations);
      ends.insert(ends.end(), {from, to});
    }
    if (row.kind == kCoordinateKind)
      if (const com::Variant* height = FindValue(row.values, "Height");
          height && FitsColumn(*height, VT_R8))
        heights.insert_or_assign(row.oid, height->dblVal);
    if (row.kind == kSurveyPointKind) coordinates.push_back(CoordinateOf(row.relations));
  }
  // Rows share their ends (a station's measurements): each is looked for once. Most were
  // found by an earlier part of the write, and those left are few to sort.
  std::erase_if(ends, [&](int32_t end) { return end < 1 || drawnEnds_.Find(end); });
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  std::erase_if(coordinates, [&](int32_t oid) { return heights.contains(oid); });
  heights.merge(HeightsOf(std::move(coordinates)));
  StoredObjects stored;
  for (const KindTable& table : KindTables())
    ReadStored(table.kind, std::move(once[table.kind]), stored);
  // The points rows are drawn from as they are made were stored before the write: each is read
  // once in it, as one the write moves or renames redraws its rows in the end.
  // Those of no point are kept too, so as not to be looked for again.
  DrawnPoints read = PointsOf(ends);
  for (int32_t end : ends) {
    const auto point = read.find(end);
    drawnEnds_.Add(end, point == read.end() ? DrawnPoint{} : std::move(point->second));
  }
  PendingRows pending;
  for (size_t i = 0; i < rows.size(); ++i)
    WriteObject(rows[i], made[i], stored, drawnEnds_, heights, pending, redraw);
  InsertPending(pending);
  // SQLite lets a large write's pages go to the file as its cache fills; written back as they
  // come, the commit's sync does not wait for all of them at once.
  constexpr size_t kRowsPerWriteBack = size_t{1} << 16;
  rowsSinceWriteBack_ += rows.size();
  if (rowsSinceWriteBack_ >= kRowsPerWriteBack && gdb::LayoutOf(*db_).LargeWriteDevices()) {
    rowsSinceWriteBack_ = 0;
    if (!writeBack_) writeBack_ = std::make_unique<FileWriteBack>(db_->Path());
    writeBack_->Start();
  }
}

void SurveyStore::HoldSpatialIndexes(size_t objects, size_t relations) {
  // Below these shares a write leaves the indexes to their triggers.
  constexpr size_t kFewestObjects = 1000;
  constexpr int64_t kObjectsPerStoredId = 16;
  constexpr int kLargeWriteCacheKiB = 6 * 1024;
  if (!gdb::LayoutOf(*db_).LargeWriteDevices()) return;
  const int64_t lastId = LastId();
  if (objects < kFewestObjects || static_cast<int64_t>(objects) * kObjectsPerStoredId < lastId)
    return;
  // Sorting every relation once costs less than inserting each new one into the index where the
  // new ones are about as many as those stored (a dataset holds two or three for each id).
  constexpr int64_t kRelationsPerStoredId = 2;
  if (static_cast<int64_t>(relations) >= lastId * kRelationsPerStoredId) {
    const std::string& index = tables_.holdersIndex;
    gdb::Statement made =
        db_->Prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?");
    made.BindText(1, index);
    if (made.Step()) heldHoldersIndex_ = made.Text(0);
    made.Reset();
    if (!heldHoldersIndex_.empty())
      db_->Execute("DROP INDEX " + gdb::Database::QuoteIdentifier(index));
  }
  // A large write's pages are spilled to the file and read back less often than with SQLite's
  // default of 2 MB; more holds memory a write of millions of rows does not earn back (at 8 MB
  // the import of a 100 MB book peaked 14 MB higher, no faster).
  db_->Execute("PRAGMA cache_size = -" + std::to_string(kLargeWriteCacheKiB));
  for (const KindTable& table : KindTables()) {
    changed_[table.kind] = false;
    if (table.geometryType)
      heldIndexes_[table.kind].emplace(*db_, tables_.ofKind[table.kind], "geom");
  }
  // Nor do the triggers that keep the rows another program adds off the dataset's ids check
  // the store's own ids: a statement that fires no trigger keeps no statement journal, which
  // SQLite walks from its start at the end of every statement within the write's savepoint.
  gdb::Statement fid =
      db_->Prepare("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name = ?");
  for (const KindTable& table : KindTables()) {
    fid.BindText(1, tables_.fidTrigger[table.kind]);
    if (fid.Step()) heldTriggers_.emplace_back(fid.Text(0), fid.Text(1));
    fid.Reset();
  }
  for (const auto& [name, sql] : heldTriggers_)
    db_->Execute("DROP TRIGGER " + gdb::Database::QuoteIdentifier(name));
}

void SurveyStore::ReleaseHoldersIndex() {
  if (heldHoldersIndex_.empty()) return;
  db_->CreateIndex(heldHoldersIndex_);
  heldHoldersIndex_.clear();
  drawnEnds_.Clear();
}

void SurveyStore::ReleaseSpatialIndexes() {
  ReleaseHoldersIndex();
  for (const KindTable& table : KindTables())
    if (heldIndexes_[table.kind]) heldIndexes_[table.kind]->Release(changed_[table.kind]);
  for (const auto& [name, sql] : heldTriggers_) db_->Execute(sql);
  ForgetSpatialIndexes();
}

bool SurveyStore::Bare(int32_t kind) const {
  return !heldTriggers_.empty() &&
         (!KindTableOf(kind).geometryType || (heldIndexes_[kind] && heldIndexes_[kind]->Held()));
}

void SurveyStore::ForgetSpatialIndexes() {
  for (std::optional<HeldSpatialIndex>& held : heldIndexes_) held.reset();
  heldTriggers_.clear();
  heldHoldersIndex_.clear();
  drawnEnds_.Clear();
}

void SurveyStore::InsertPending(PendingRows& pending) {
  for (const KindTable& table : KindTables()) {
    const SurveyStatements::OfKind& k = sql_.ofKind[table.kind];
    if (!pending.objects[table.kind].empty()) changed_[table.kind] = true;
    std::vector<const PendingObject*> inserted, stored;
    for (const PendingObject& object : pending.objects[table.kind])
      (object.stored ? stored : inserted).push_back(&object);
    // Every use of a statement begins with its parameters NULL (reset clears them): a column
    // without a value is left unbound. The parameter of each value column, of the statement of
    // the rows bound now (-1 for a column it leaves out), and how many it has.
    int parameterOf[64];
    int valueParameters = 0;
    auto bindRow = [&](const std::vector<const PendingObject*>& objects) {
      return [&](gdb::Statement& s, size_t i, int first) {
        const PendingObject& object = *objects[i];
        const ObjectRow& row = *object.row;
        s.BindInt64(first++, row.oid);
        if (table.geometryType) {
          if (!object.geometry.empty()) s.BindBlobInPlace(first, object.geometry);
          ++first;
        }
        s.BindInt64(first++, row.survey);
        // A name given twice is written with its last value that fits.
        for (size_t v = 0; v < row.values.size(); ++v)
          if (const int column = pending.columns[object.columnsAt + v]; column >= 0)
            BindColumnValue(s, first + parameterOf[column], row.values[v].second);
        if (table.drawn == Drawn::kPoint)
          for (size_t i = 0; i < 3; ++i)
            if (object.shown[i])
              s.BindDouble(first + parameterOf[sql_.pointShown[i]], *object.shown[i]);
        first += valueParameters;
        switch (table.drawn) {
          case Drawn::kPoint:
            if (object.elevation) s.BindDouble(first, *object.elevation);
            break;
          case Drawn::kSetup:
            if (!object.station.empty()) s.BindTextInPlace(first, object.station);
            break;
          case Drawn::kMeasurement:
            if (!object.station.empty()) s.BindTextInPlace(first, object.station);
            if (!object.target.empty()) s.BindTextInPlace(first + 1, object.target);
            break;
          default:
            break;
        }
      };
    };
    const bool bare = Bare(table.kind);
    // New rows bind the value columns that some row of their statement fills.
    WriteManyRows(
        RowsPerStatement::kPowerOfTwo, inserted.size(),
        [&](size_t first, size_t count) {
          uint64_t columns = 0;
          for (size_t i = first; i < first + count; ++i) {
            const PendingObject& object = *inserted[i];
            for (size_t v = 0; v < object.row->values.size(); ++v)
              if (const int column = pending.columns[object.columnsAt + v]; column >= 0)
                columns |= uint64_t{1} << column;
            for (size_t shown = 0; shown < 3; ++shown)
              if (object.shown[shown]) columns |= uint64_t{1} << sql_.pointShown[shown];
          }
          valueParameters = 0;
          for (size_t c = 0; c < table.columns.size(); ++c)
            parameterOf[c] = columns >> c & 1 ? valueParameters++ : -1;
          return PreparedInsert(table.kind, columns, bare, count);
        },
        bindRow(inserted));
    if (std::optional<HeldSpatialIndex>& held = heldIndexes_[table.kind]) {
      for (const PendingObject* object : inserted)
        held->RowInserted(object->row->oid, object->geometry);
      if (!stored.empty()) held->RowsRewritten();
    }
    // Rows written again set every value column.
    for (size_t c = 0; c < table.columns.size(); ++c) parameterOf[c] = static_cast<int>(c);
    valueParameters = static_cast<int>(table.columns.size());
    WriteRows(bare ? k.updateBare : k.updateFrom, k.updateWhere, k.insertColumns, stored.size(),
              bindRow(stored));
    pending.objects[table.kind].clear();
  }
  WriteRows(sql_.insertValues, {}, 4, pending.values.size(),
            [&](gdb::Statement& s, size_t i, int at) {
              const auto& [oid, value] = pending.values[i];
              const auto& [name, v] = *value;
              s.BindInt64(at, oid).BindTextInPlace(at + 1, name).BindInt64(at + 2, v.vt);
              BindSideValue(s, at + 3, v);
            });
  InsertRelations(pending.relations);
  pending.columns.clear();
  pending.values.clear();
  pending.relations.clear();
  pending.oids.clear();
}

void SurveyStore::InsertRelations(
    const std::vector<std::tuple<int32_t, int32_t, const RelationRow*>>& relations) {
  // Where every object holds as many relations, and few (a measurement's two), each binds its id
  // once and its positions not at all: binding a row's four values costs SQLite about a sixth of
  // inserting it. The rows keep their order: one inserted before the table's last is searched for
  // from the table's root.
  constexpr size_t kFewRelations = 4;
  auto oidAt = [&](size_t i) { return std::get<0>(relations[i]); };
  size_t each = 0;
  while (each < relations.size() && oidAt(each) == oidAt(0)) ++each;
  bool alike = each > 0 && each <= kFewRelations && relations.size() % each == 0;
  for (size_t i = 0; alike && i < relations.size(); ++i)
    alike = oidAt(i) == oidAt(i - i % each) &&
            std::get<1>(relations[i]) == static_cast<int32_t>(i % each);
  if (alike) {
    WriteManyRows(
        RowsPerStatement::kPowerOfTwo, relations.size() / each,
        [&](size_t, size_t count) {
          auto found = relationStatements_.find({each, count});
          if (found == relationStatements_.end())
            found = relationStatements_
                        .emplace(std::pair(each, count),
                                 db_->Prepare(sql_.InsertRelationsOf(each, count)))
                        .first;
          return std::pair(&found->second, 1 + 2 * static_cast<int>(each));
        },
        [&](gdb::Statement& s, size_t object, int at) {
          s.BindInt64(at++, oidAt(object * each));
          for (size_t i = object * each; i < (object + 1) * each; ++i, at += 2) {
            const RelationRow& relation = *std::get<2>(relations[i]);
            s.BindInt64(at, relation.related).BindInt64(at + 1, relation.role);
          }
        });
    return;
  }
  WriteRows(sql_.insertRelations, {}, 4, relations.size(),
            [&](gdb::Statement& s, size_t i, int at) {
              const auto& [oid, position, relation] = relations[i];
              s.BindInt64(at, oid).BindInt64(at + 1, position);
              s.BindInt64(at + 2, relation->related).BindInt64(at + 3, relation->role);
            });
}

void SurveyStore::WriteObject(const ObjectRow& row, Made made, const StoredObjects& stored,
                              const DrawnEnds& ends,
                              const std::unordered_map<int32_t, double>& heights,
                              PendingRows& pending, RowsToRedraw& redraw) {
  const KindTable& table = KindTableOf(row.kind);
  const bool fresh = made != Made::kBefore;
  // A row given twice in one write reads and replaces what the first left.
  if (std::binary_search(pending.oids.begin(), pending.oids.end(), row.oid)) InsertPending(pending);
  std::optional<gdb::PointCoordinates> at;
  std::vector<uint8_t> geometry;
  // A point's height shows in its elevation with or without a position.
  std::optional<double> elevation;
  std::array<std::optional<double>, 3> shown;
  if (table.drawn == Drawn::kPoint) {
    at = PointAt(row, heights);
    if (at) geometry = PointGeometry(SrsId(), *at);
    elevation = DrawnHeight(row.values, row.relations, heights);
    shown = ShownOf(row, at, elevation);
  }
  // The values that fit no column of the kind, or not its type, keep their own rows.
  // Answers where the values' columns begin in `pending.columns`.
  // A point with a coordinate part keeps its own position and height in rows of their own: its
  // fields show those in effect.
  const bool showsPosition = table.drawn == Drawn::kPoint && CoordinateOf(row.relations) != 0;
  auto sideValues = [&] {
    const size_t columnsAt = pending.columns.size();
    for (size_t v = 0; v < row.values.size(); ++v) {
      // An empty value fits no column.
      const uint8_t number = row.names.size() == row.values.size() ? row.names[v] : kNamedByText;
      int column =
          row.values[v].second.IsEmpty() ? -1 : ColumnOfValue(row.kind, v, number, row.values[v]);
      if (showsPosition && std::find(std::begin(sql_.pointShown), std::end(sql_.pointShown),
                                     column) != std::end(sql_.pointShown))
        column = -1;
      pending.columns.push_back(static_cast<int16_t>(column));
      if (column < 0 && !row.values[v].second.IsEmpty())
        pending.values.emplace_back(row.oid, &row.values[v]);
    }
    return columnsAt;
  };
  auto relations = [&] {
    for (size_t i = 0; i < row.relations.size(); ++i)
      pending.relations.emplace_back(row.oid, static_cast<int32_t>(i), &row.relations[i]);
  };
  if (fresh) {
    PendingObject object{&row, false, sideValues(), std::move(geometry), elevation, {}, {}, shown};
    if (table.drawn == Drawn::kSetup || table.drawn == Drawn::kMeasurement) {
      if (made == Made::kNowDrawn) {
        const auto [from, to] = EndsOf(row.relations);
        static const DrawnPoint none;
        const DrawnPoint* fromPoint = ends.Find(from);
        const DrawnPoint* toPoint = ends.Find(to);
        const DrawnPoint& start = fromPoint ? *fromPoint : none;
        const DrawnPoint& end = toPoint ? *toPoint : none;
        object.station = start.name;
        object.target = end.name;
        if (table.drawn == Drawn::kSetup && start.at)
          object.geometry = PointGeometry(SrsId(), *start.at);
        if (table.drawn == Drawn::kMeasurement)
          object.geometry = LineGeometry(SrsId(), start.at, end.at);
      } else if (!row.relations.empty()) {
        redraw.rows[row.kind].push_back(row.oid);
      }
    }
    pending.objects[row.kind].push_back(std::move(object));
    Pend(pending.oids, row.oid);
    relations();
    return;
  }
  StoredObjects readNow;
  auto held = stored.find(row.oid);
  if (held == stored.end()) {
    ReadStored(row.kind, {row.oid}, readNow);
    held = readNow.find(row.oid);
  }
  const StoredObject& before = held->second;
  // A height a GIS gave the point is written into its fields.
  const bool sameValues = ValuesStored(row, before.values) && !before.heightEdited;
  const bool sameRelations = RelationsStored(row, before.relations);
  const bool sameGeometry = table.drawn != Drawn::kPoint || geometry == before.geometry;
  // What a point's row shows besides its geometry.
  const bool sameShown = elevation == before.elevation && shown == before.shown;
  if (!sameValues || !sameGeometry || !sameShown) {
    if (row.kind == kCoordinateKind) {
      const com::Variant* height = FindValue(before.values, "Height");
      const com::Variant* now = FindValue(row.values, "Height");
      if ((height == nullptr) != (now == nullptr) || (height && !SameStoredValue(*height, *now)))
        redraw.changedHeights.push_back(row.oid);
    }
    // Written again with the others of the write; a row another program took away is written
    // anew, and drawn again.
    if (!before.exists && !row.relations.empty() && table.drawn != Drawn::kPoint)
      redraw.rows[row.kind].push_back(row.oid);
    if (table.drawn == Drawn::kPoint) {
      const com::Variant* name = FindValue(before.values, "Own.Name");
      const com::Variant* now = FindValue(row.values, "Own.Name");
      const bool renamed = (name == nullptr) != (now == nullptr) || (name && !(*name == *now));
      if (!sameGeometry || renamed) redraw.changedPoints.push_back(row.oid);
    }
    if (before.sideValues) Prepared(sql_.deleteValues)->BindInt64(1, row.oid).Run();
    pending.objects[row.kind].push_back(
        {&row, before.exists, sideValues(), std::move(geometry), elevation, {}, {}, shown});
    Pend(pending.oids, row.oid);
  }
  if (sameRelations) return;
  if (table.drawn == Drawn::kSetup || table.drawn == Drawn::kMeasurement)
    redraw.rows[row.kind].push_back(row.oid);
  Prepared(sql_.deleteRelations)->BindInt64(1, row.oid).Run();
  relations();
  Pend(pending.oids, row.oid);
}

int SurveyStore::ColumnOfValue(int32_t kind, size_t index, uint8_t number,
                               const std::pair<std::string, com::Variant>& value) {
  if (number == kNamedByText) return ColumnOfName(kind, index, value);
  if (numberedColumns_[kind].empty()) NumberColumns(kind);
  const NumberedColumn& numbered = numberedColumns_[kind][number];
  return numbered.column >= 0 && FitsColumn(value.second, numbered.vt) ? numbered.column : -1;
}

void SurveyStore::NumberColumns(int32_t kind) {
  const auto& columnOf = sql_.ofKind[kind].columnOf;
  std::vector<NumberedColumn>& columns = numberedColumns_[kind];
  columns.resize(kNamedByText);
  for (uint8_t number = 0; number < kNamedByText; ++number) {
    const auto found = columnOf.find(NumberedName(kind, number));
    if (found == columnOf.end()) continue;
    columns[number] = {static_cast<int16_t>(found->second),
                       KindTableOf(kind).columns[found->second].vt};
  }
}

int SurveyStore::ColumnOfName(int32_t kind, size_t index,
                              const std::pair<std::string, com::Variant>& value) {
  std::vector<NamedColumn>& last = lastColumns_[kind];
  if (index >= last.size()) last.resize(index + 1);
  NamedColumn& named = last[index];
  if (named.name != value.first) {
    const auto& columnOf = sql_.ofKind[kind].columnOf;
    const auto found = columnOf.find(value.first);
    named.name = value.first;
    named.column = found == columnOf.end() ? -1 : found->second;
    named.vt = named.column < 0 ? VARTYPE{VT_EMPTY} : KindTableOf(kind).columns[named.column].vt;
  }
  return named.column >= 0 && FitsColumn(value.second, named.vt) ? named.column : -1;
}

bool SurveyStore::ValuesStored(const ObjectRow& row, const NamedValues& stored) {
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

void SurveyStore::Redraw(const RowsToRedraw& redraw) {
  drawnEnds_.Clear();
  std::vector<int32_t> holders[4] = {
      {}, redraw.rows[kMeasurementKind], redraw.rows[kSetupKind], {}};
  std::vector<int32_t> changed = redraw.changedPoints, heldBy;
  // Points first: a setup is drawn with its station's height.
  RedrawHeights(redraw.changedHeights, changed);
  ForEachRunOfNearIds(changed, [&](auto first, auto last) {
    Reused s = Prepared(sql_.holdersInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step())
      if (std::binary_search(first, last, static_cast<int32_t>(s->Int64(0))))
        heldBy.push_back(static_cast<int32_t>(s->Int64(1)));
  });
  // Of the holders, the measurements and setups: other kinds are drawn from nothing.
  ForEachRunOfNearIds(heldBy, [&](auto first, auto last) {
    for (int32_t kind : {kMeasurementKind, kSetupKind}) {
      Reused s = Prepared(sql_.ofKind[kind].idsInRange);
      s->BindInt64(1, *first).BindInt64(2, *(last - 1));
      while (s->Step())
        if (std::binary_search(first, last, static_cast<int32_t>(s->Int64(0))))
          holders[kind].push_back(static_cast<int32_t>(s->Int64(0)));
    }
  });
  for (int32_t kind : {kMeasurementKind, kSetupKind}) {
    std::vector<int32_t>& rows = holders[kind];
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) continue;
    // Each row's ends, as its relations are stored now.
    std::unordered_map<int32_t, std::vector<RelationRow>> relations;
    std::vector<int32_t> ends, runs = rows;
    ForEachRunOfNearIds(runs, [&](auto first, auto last) {
      Reused s = Prepared(sql_.endsInRange);
      s->BindInt64(1, *first).BindInt64(2, *(last - 1));
      while (s->Step()) {
        const auto oid = static_cast<int32_t>(s->Int64(0));
        if (std::binary_search(first, last, oid))
          relations[oid].push_back(
              {static_cast<int32_t>(s->Int64(1)), static_cast<int32_t>(s->Int64(2))});
      }
    });
    std::vector<std::pair<int32_t, int32_t>> endsOf(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      endsOf[i] = EndsOf(relations[rows[i]]);
      ends.insert(ends.end(), {endsOf[i].first, endsOf[i].second});
    }
    const DrawnPoints points = PointsOf(std::move(ends));
    const DrawnPoint none;
    auto pointOf = [&](int32_t oid) -> const DrawnPoint& {
      auto found = points.find(oid);
      return found == points.end() ? none : found->second;
    };
    const bool measurements = kind == kMeasurementKind;
    changed_[kind] = true;
    if (heldIndexes_[kind]) heldIndexes_[kind]->RowsRewritten();
    std::vector<uint8_t> geometry;
    const bool bare = Bare(kind);
    WriteRows(measurements ? (bare ? sql_.redrawMeasurementsBare : sql_.redrawMeasurementsFrom)
                           : (bare ? sql_.redrawSetupsBare : sql_.redrawSetupsFrom),
              sql_.redrawWhere[kind], measurements ? 4 : 3, rows.size(),
              [&](gdb::Statement& s, size_t i, int at) {
                const DrawnPoint& from = pointOf(endsOf[i].first);
                const DrawnPoint& to = pointOf(endsOf[i].second);
                geometry = measurements ? LineGeometry(SrsId(), from.at, to.at)
                           : from.at    ? PointGeometry(SrsId(), *from.at)
                                        : std::vector<uint8_t>();
                s.BindInt64(at, rows[i]);
                if (geometry.empty())
                  s.Bind(at + 1, com::Variant::Null());
                else
                  s.BindBlob(at + 1, geometry);
                BindName(s, at + 2, from.name);
                if (measurements) BindName(s, at + 3, to.name);
              });
  }
}

std::optional<ObjectRow> SurveyStore::ReadObject(int32_t oid) const {
  const int32_t kind = KindOf(oid);
  if (kind < 0) return std::nullopt;
  std::vector<ObjectRow> rows = ReadObjects(kind, {oid});
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<ObjectRow> SurveyStore::ReadObjects(int32_t kind, std::vector<int32_t> oids) const {
  StoredObjects stored;
  ReadStored(kind, std::move(oids), stored);
  std::vector<ObjectRow> rows;
  rows.reserve(stored.size());
  for (auto& [oid, object] : stored) {
    if (!object.exists) continue;
    if (object.notAPoint)
      throw com::ComError(E_FAIL,
                          "The row " + std::to_string(oid) + " of the table '" +
                              tables_.ofKind[kind] + "' holds a geometry that is not a point",
                          kSurveyStoreSource);
    ObjectRow& row = rows.emplace_back();
    row.oid = oid;
    row.kind = kind;
    row.survey = object.survey;
    if (object.at) row.position = std::make_pair(object.at->x, object.at->y);
    row.values = std::move(object.values);
    row.relations = std::move(object.relations);
  }
  return rows;
}

std::vector<int32_t> SurveyStore::ObjectIds(int32_t kind, const std::string& whereClause,
                                            int32_t survey) const {
  std::string sql = sql_.ofKind[kind].ids;
  std::vector<com::Variant> values;
  if (survey != -1) {
    sql += " AND survey = ?";
    values.push_back(com::Variant(survey));
  }
  // The clause's fields as the earlier layout named them.
  std::string conditions;
  std::vector<com::Variant> given;
  AppendConditions(whereClause, {"SDB_OID", "SDB_SURVEYID", "SDB_KIND"}, conditions, given);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" SDB_OID ", " fid "},
                                 {" SDB_SURVEYID ", " survey "},
                                 {" SDB_KIND ", " " + std::to_string(kind) + " "}})
    for (size_t at = conditions.find(from); at != std::string::npos; at = conditions.find(from))
      conditions.replace(at, from.size(), to);
  values.insert(values.end(), given.begin(), given.end());
  Reused s = Prepared(sql + conditions + " ORDER BY fid");
  s->BindAll(values);
  std::vector<int32_t> ids;
  while (s->Step()) {
    // Another program may give a row any fid SQLite takes.
    const int64_t fid = s->Int64(0);
    if (fid < 1 || fid > std::numeric_limits<int32_t>::max())
      throw com::ComError(E_FAIL,
                          "The row " + std::to_string(fid) + " of the table '" +
                              tables_.ofKind[kind] + "' has a fid the survey cannot hold",
                          kSurveyStoreSource);
    ids.push_back(static_cast<int32_t>(fid));
  }
  return ids;
}

std::vector<int32_t> SurveyStore::HoldersOf(int32_t related, int32_t role, int32_t kind) const {
  Reused s = Prepared(sql_.ofKind[kind].holders);
  s->BindInt64(1, related).BindInt64(2, role);
  std::vector<int32_t> ids;
  while (s->Step()) ids.push_back(static_cast<int32_t>(s->Int64(0)));
  return ids;
}

std::optional<gdb::GeometryEnvelope> SurveyStore::PointExtent() const {
  // Exact, where the spatial index holds each bound rounded outwards.
  Reused s = Prepared(sql_.pointGeometries);
  std::optional<gdb::GeometryEnvelope> extent;
  while (s->Step()) {
    const std::vector<uint8_t> bytes = s->Blob(0);
    const std::optional<gdb::GeometryEnvelope> e =
        gdb::EnvelopeOfGeoPackageBinary(bytes.data(), bytes.size());
    if (!e) continue;
    if (!extent)
      extent = e;
    else
      extent =
          gdb::GeometryEnvelope{std::min(extent->minX, e->minX), std::max(extent->maxX, e->maxX),
                                std::min(extent->minY, e->minY), std::max(extent->maxY, e->maxY)};
  }
  return extent;
}

int32_t SurveyStore::InsertDevice(int32_t type, const std::vector<double>& parameters) {
  std::string text;
  char number[32];
  for (double p : parameters) {
    std::snprintf(number, sizeof number, "%.17g", p);
    text += (text.empty() ? "" : " ") + std::string(number);
  }
  return Inserted("INSERT INTO SDB_Devices(dataset, type, parameters) VALUES(?, ?, ?) RETURNING id",
                  {com::Variant(dataset_), com::Variant(type), com::Variant(text)});
}

int32_t SurveyStore::InsertDeviceSetup(int32_t primary, int32_t secondary) {
  return Inserted(
      "INSERT INTO SDB_DeviceSetups(dataset, primary_id, secondary_id) VALUES(?, ?, ?)"
      " RETURNING id",
      {com::Variant(dataset_), com::Variant(primary), com::Variant(secondary)});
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
  db_->Run("INSERT INTO SDB_FeatureClasses(dataset, name) VALUES(?, ?) ON CONFLICT DO NOTHING",
           {com::Variant(dataset_), com::Variant(name)});
}

}  // namespace surveycore
