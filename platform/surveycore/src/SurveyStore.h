// SurveyStore: the tables a survey dataset keeps in its geodatabase file. Every value travels
// as a bound parameter; where clauses are read by the geodatabase's parser and only
// field = value conditions over known fields are taken.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SurveyLayers.h"
#include "com/Variant.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace surveycore {

struct SurveyRow {
  int32_t oid = 0;
  std::string prefix;
  std::string name;
};

struct RelationRow {
  int32_t related = 0;
  int32_t role = 0;
};

struct DeviceRow {
  int32_t id = 0;
  int32_t type = 0;
  std::vector<double> parameters;
};

struct DeviceSetupRow {
  int32_t id = 0;
  int32_t primary = -1;  // device ids, -1 for none
  int32_t secondary = -1;
};

struct ObjectRow {
  int32_t oid = 0;
  int32_t survey = 0;
  int32_t kind = 0;
  std::optional<std::pair<double, double>> position;  // a point's shape
  std::vector<std::pair<std::string, com::Variant>> values;
  std::vector<RelationRow> relations;  // in order
};

// The measurement lines a write leaves to redraw: of the measurements whose relations it wrote
// (from the first point in role 1 to the first in role 2, 0 for none) and of those drawn from a
// stored point it moved.
struct LinesToRedraw {
  struct Line {
    int32_t measurement = 0;
    int32_t from = 0;
    int32_t to = 0;
  };
  struct MovedPoint {
    int32_t oid = 0;
    std::vector<uint8_t> shape;  // as written, empty for none
  };
  std::vector<Line> lines;
  std::vector<MovedPoint> movedPoints;
};

class SurveyStore {
 public:
  // Makes the tables when the file has none yet.
  static void EnsureTables(gdb::Database& db);
  static bool DatasetExists(gdb::Database& db, const std::string& name);
  // Throws com::ComError (gdb::kNameExists) when the name is taken.
  static void CreateDataset(gdb::Database& db, const std::string& name,
                            const std::string& spatialReferenceText);

  SurveyStore(std::shared_ptr<gdb::Database> db, std::string dataset);

  gdb::Database& Db() const { return *db_; }
  const std::string& DatasetName() const { return dataset_; }
  std::string SpatialReferenceText() const;
  bool Versioned() const;
  void SetVersioned(bool versioned);

  int32_t InsertSurvey(const std::string& prefix, const std::string& name);
  // Throws com::ComError (E_INVALIDARG) for a clause other than field = value over PREFIX,
  // NAME and SDB_OID joined by AND.
  std::vector<SurveyRow> Surveys(const std::string& whereClause) const;
  std::optional<SurveyRow> Survey(int32_t oid) const;

  // New object rows of the rows' survey, kind and position, in order; their ids. A measurement
  // row that names relations is drawn from the shapes its ends have stored now; the relations
  // are not written.
  std::vector<int32_t> InsertObjects(const std::vector<ObjectRow>& rows);
  // How a row of a write came to be: stored before, or just made by InsertObjects, with its
  // position (and a measurement's line, if drawn) and no values or relations yet.
  enum class Made : uint8_t { kBefore, kNow, kNowDrawn };
  // Writes each row: replaces its position, values and relations, leaving alone the values and
  // relations it holds already. Notes in `lines` the measurement lines the write leaves to redraw.
  void WriteObjects(const std::vector<ObjectRow>& rows, const std::vector<Made>& made,
                    LinesToRedraw& lines);
  // Once the rows of a write are all written, so that each line joins where its points are now.
  void RedrawLines(const LinesToRedraw& lines);
  std::optional<ObjectRow> ReadObject(int32_t oid) const;
  // Ids of the objects of a kind that the clause selects (over SDB_OID, SDB_SURVEYID, SDB_KIND),
  // within one survey unless `survey` is -1.
  std::vector<int32_t> ObjectIds(int32_t kind, const std::string& whereClause,
                                 int32_t survey) const;
  // Objects of a kind that hold `related` in `role`.
  std::vector<int32_t> HoldersOf(int32_t related, int32_t role, int32_t kind) const;

  int32_t InsertDevice(int32_t type, const std::vector<double>& parameters);
  int32_t InsertDeviceSetup(int32_t primary, int32_t secondary);
  std::optional<DeviceRow> Device(int32_t id) const;
  // The setups with these ids, by id; unknown ids are left out.
  std::vector<DeviceSetupRow> DeviceSetups(const std::vector<int32_t>& ids) const;

  bool FeatureClassRegistered(const std::string& name) const;
  void RegisterFeatureClass(const std::string& name);

 private:
  // A statement kept prepared for the store's life: reset as its use ends, so that it keeps no
  // read open and holds no value of the last use.
  class Reused {
   public:
    explicit Reused(gdb::Statement& statement) : statement_(statement) {}
    Reused(const Reused&) = delete;
    Reused& operator=(const Reused&) = delete;
    ~Reused() { statement_.Reset(); }
    gdb::Statement* operator->() const { return &statement_; }
    gdb::Statement& operator*() const { return statement_; }

   private:
    gdb::Statement& statement_;
  };
  // The prepared statement of `sql`, made at its first use.
  Reused Prepared(std::string_view sql) const;
  // Inserts `rows` rows by `into` ("INSERT INTO table(columns)"), many in one statement:
  // SQLite spends more on running a statement than on a row. `bindRow(statement, row, first)`
  // binds a row's `columns` values from parameter `first` on.
  template <class BindRow>
  void InsertRows(const char* into, int columns, size_t rows, BindRow&& bindRow);
  // The value and relation rows of a write that are still to be inserted, in order; they point
  // into the write's rows.
  struct PendingRows {
    std::vector<std::pair<int32_t, const std::pair<std::string, com::Variant>*>> values;
    std::vector<std::tuple<int32_t, int32_t, const RelationRow*>> relations;  // oid, position
  };
  // The values and relations objects hold, by object.
  struct StoredRows {
    std::unordered_map<int32_t, std::vector<std::pair<std::string, com::Variant>>> values;
    std::unordered_map<int32_t, std::vector<RelationRow>> relations;
  };
  // Adds what these objects hold to `stored`, each object with an entry.
  void ReadStored(std::vector<int32_t> oids, StoredRows& stored) const;
  // `stored` holds what the objects the write names once held as it began: no other row of the
  // write changes it.
  void WriteObject(const ObjectRow& row, Made made, const StoredRows& stored, PendingRows& pending,
                   LinesToRedraw& lines);
  void InsertPending(PendingRows& pending);
  // Whether the stored values (empty ones are not stored) or relations of `row` are these.
  static bool ValuesStored(const ObjectRow& row,
                           const std::vector<std::pair<std::string, com::Variant>>& stored);
  static bool RelationsStored(const ObjectRow& row, const std::vector<RelationRow>& stored);
  // A stored point's shape; empty for none.
  std::vector<uint8_t> ShapeOf(int32_t oid) const;
  // The stored shapes of these objects; those without one are left out.
  std::unordered_map<int32_t, std::vector<uint8_t>> ShapesOf(std::vector<int32_t> oids) const;
  // The stored measurements drawn from these points, by point.
  std::unordered_map<int32_t, std::vector<LinesToRedraw::Line>> LinesDrawnFrom(
      std::vector<int32_t> points) const;
  // The encoder of the dataset's point shapes, made at the first write.
  const PointShapes& Shapes();

  std::shared_ptr<gdb::Database> db_;
  std::string dataset_;
  mutable std::map<std::string, gdb::Statement, std::less<>> statements_;
  std::optional<PointShapes> shapes_;
};

// Runs `body` inside a savepoint of the connection: all of it is written, or none.
template <class Body>
void AllOrNothing(gdb::Database& db, Body&& body) {
  gdb::InSavepoint(db, "survey_store", std::forward<Body>(body));
}

}  // namespace surveycore
