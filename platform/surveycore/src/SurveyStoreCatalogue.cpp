// The survey store's catalogue: its tables, datasets, surveys, devices and feature classes.
#include "SurveyStore.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "SurveyLayers.h"
#include "SurveyLayoutConversion.h"
#include "SurveyStoreParts.h"
#include "com/ComError.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/ResultCodes.h"
#include "gdb/TableLayout.h"
#include "gdb/WhereClause.h"
#include "win/Text.h"

namespace surveycore {
namespace {

// What the makers of survey tables take turns at (see TableLayout::TakeTurnMaking).
constexpr const char* kSurveyTablesMaking = "survey tables";
// One survey of a name in a dataset: imports at once that both found the name free meet here.
constexpr const char* kSurveyNameIndex = "sdb_surveys_name";

bool SurveyNameTaken(gdb::Database& db, const std::string& dataset, const std::string& name) {
  gdb::Statement taken = db.Prepare("SELECT 1 FROM SDB_Surveys WHERE dataset = ? AND NAME = ?");
  taken.BindAll({com::Variant(dataset), com::Variant(name)});
  return taken.Step();
}

}  // namespace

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

bool SurveyStore::RemoveEmptyDataset(gdb::Database& db, const std::string& name) {
  bool removed = false;
  AllOrNothing(db, [&] {
    gdb::LayoutOf(db).TakeTurnMaking(db, kSurveyTablesMaking);
    if (!DatasetExists(db, name)) return;
    for (const char* table :
         {"SDB_Surveys", "SDB_FeatureClasses", "SDB_Devices", "SDB_DeviceSetups"}) {
      gdb::Statement held =
          db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE dataset = ? LIMIT 1");
      held.Bind(1, com::Variant(name));
      if (held.Step()) return;
    }
    if (!DropEmptyDatasetTables(db, name)) return;
    db.Run("DELETE FROM SDB_SurveyDatasets WHERE name = ?", {com::Variant(name)});
    removed = true;
  });
  return removed;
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

std::optional<SurveyRow> SurveyStore::Survey(int32_t oid) const {
  Reused s = Prepared("SELECT PREFIX, NAME FROM SDB_Surveys WHERE dataset = ? AND SDB_OID = ?");
  s->BindAll({com::Variant(dataset_), com::Variant(oid)});
  if (!s->Step()) return std::nullopt;
  return SurveyRow{oid, s->Text(0), s->Text(1)};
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
