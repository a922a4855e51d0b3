// SurveyStore: a survey dataset's objects in the tables SurveyTables lays out, and the surveys,
// devices and datasets of the file. Every value travels as a bound parameter; where clauses are
// read by the geodatabase's parser and only field = value conditions over known fields are taken.
//
// One class, defined by job in six files (and one header they share):
//   SurveyStore.cpp            its prepared statements (Prepared, InsertStatement, Reused), the
//                              dataset's settings (SpatialReferenceText, SrsId, Versioned) and
//                              its ids (ReserveIds, LastId)
//   SurveyStoreCatalogue.cpp   the file's tables, datasets, surveys, devices and feature classes
//                              (EnsureTables, CreateDataset, InsertSurvey, FreeSurveyName, ...)
//   SurveyStoreReader.cpp      the stored objects read (ReadObject, ReadObjects, ReadStored,
//                              PointsByName, HoldersOf, PointExtent)
//   SurveyStoreWriter.cpp      the writes, each row compared with what is stored (WriteObject,
//                              WriteObjects, InsertPending, InsertRelations)
//   SurveyStoreDrawing.cpp     geometry drawn from the points objects hold, and drawn again after
//                              a write (DrawnPoints, Redraw, RedrawHeights)
//   SurveyStoreLargeWrite.cpp  the spatial indexes and triggers a large write holds until its rows
//                              are written (HoldSpatialIndexes, ReleaseSpatialIndexes)
//   SurveyStoreParts.h         what those files share: the source errors name, reads by runs of
//                              near ids, a row's ends and coordinate part, a point's drawn height
// A feature table's spatial index is a class of its own, SurveyStoreSpatialIndex.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ObjectValues.h"
#include "PackedTexts.h"
#include "SurveyLayers.h"
#include "SurveyStatements.h"
#include "SurveyStoreSpatialIndex.h"
#include "SurveyTables.h"
#include "com/Variant.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageGeometry.h"
#include "gdb/Savepoint.h"
#include "surveycore/FileWriteBack.h"
#include "surveycore/SpillPages.h"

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
  // The number of each value's name (OwnValues.h), where the row's source gave them: then the
  // store finds the value's column by it. Empty when it gave none.
  std::vector<uint8_t> names;
  std::vector<RelationRow> relations;  // in order
};

// The rows a write leaves to draw again from the points they are drawn from: measurements and
// setups whose relations it wrote, and those drawn from a point whose position, height or name
// it changed; and the points whose height is a coordinate's it changed.
struct RowsToRedraw {
  std::vector<int32_t> rows[4];  // by kind: measurements and setups
  std::vector<int32_t> changedPoints;
  std::vector<int32_t> changedHeights;  // of coordinates, which their points show
};

// Defined by job in the files the map above names.
class SurveyStore {
 public:
  // Makes the tables when the file has none yet, and converts a file of the earlier layout (one
  // row per value) in one transaction. A file that cannot be written is refused while it needs
  // either, and left as it is.
  static void EnsureTables(gdb::Database& db);
  static bool DatasetExists(gdb::Database& db, const std::string& name);
  // Takes away a dataset that holds nothing; whether it did.
  static bool RemoveEmptyDataset(gdb::Database& db, const std::string& name);
  // Throws com::ComError (gdb::kNameExists) when the name is taken, and as RequireDatasetName.
  static void CreateDataset(gdb::Database& db, const std::string& name,
                            const std::string& spatialReferenceText);
  // Refuses (gdb::kInvalidName) a dataset name the engine would cut, or one of the names of the
  // dataset's tables, triggers and indexes made of it.
  static void RequireDatasetName(const gdb::TableLayout& layout, const std::string& name);
  // `name` followed by " (2)", " (3)", ...: the first that no survey of the dataset has, from
  // " (<*from>)" on where `from` is given, which then holds its number.
  static std::string FreeSurveyName(gdb::Database& db, const std::string& dataset,
                                    const std::string& name, int* from = nullptr);

  SurveyStore(std::shared_ptr<gdb::Database> db, std::string dataset);

  gdb::Database& Db() const { return *db_; }
  const std::string& DatasetName() const { return dataset_; }
  const DatasetTables& Tables() const { return tables_; }
  std::string SpatialReferenceText() const;
  bool Versioned() const;
  void SetVersioned(bool versioned);

  // Throws com::ComError (gdb::kNameExists) when the dataset has a survey of that name, or
  // another session is making one (on a server).
  int32_t InsertSurvey(const std::string& prefix, const std::string& name);
  // Throws com::ComError (E_INVALIDARG) for a clause other than field = value over PREFIX,
  // NAME and SDB_OID joined by AND.
  std::vector<SurveyRow> Surveys(const std::string& whereClause) const;
  std::optional<SurveyRow> Survey(int32_t oid) const;

  // Ids for `count` new objects, one after another above every id the dataset used: the first
  // of them (0 for none).
  int32_t ReserveIds(size_t count);
  // How a row of a write came to be: stored before, or new with an id of ReserveIds (drawn as it
  // is written where the points it is drawn from are stored before the write).
  enum class Made : uint8_t { kBefore, kNow, kNowDrawn };
  // Writes each row: its values, position and relations, leaving alone a row that holds them
  // already. Notes in `redraw` the rows the write leaves to draw again.
  void WriteObjects(const std::vector<ObjectRow>& rows, const std::vector<Made>& made,
                    RowsToRedraw& redraw);
  // Once the rows of a write are all written, so that each row is drawn from its points as
  // they are now; it ends the write.
  void Redraw(const RowsToRedraw& redraw);
  // A write of `objects` objects, many beside what the dataset holds, holds the feature tables'
  // spatial indexes still until ReleaseSpatialIndexes builds anew those of the tables it
  // changed: one pass over a table costs less than its rows inserted one by one. One of
  // `relations` relations, many beside those stored, so holds the index of the relations by
  // related object until ReleaseHoldersIndex, which must come before Redraw searches it. All
  // run within the write's savepoint; after a failure ForgetSpatialIndexes, as the savepoint's
  // rollback gives the indexes back as they were: it ends the write too.
  void HoldSpatialIndexes(size_t objects, size_t relations);
  void ReleaseHoldersIndex();
  void ReleaseSpatialIndexes();
  void ForgetSpatialIndexes();
  // Throws com::ComError naming the table and row for a row another program left unreadable.
  std::optional<ObjectRow> ReadObject(int32_t oid) const;
  // The stored objects of a kind among these ids, read by ranges of near ids at once; ids of
  // no object of the kind are left out. Throws as ReadObject does.
  std::vector<ObjectRow> ReadObjects(int32_t kind, std::vector<int32_t> oids) const;
  // Ids of the objects of a kind that the clause selects (over SDB_OID, SDB_SURVEYID, SDB_KIND),
  // within one survey unless `survey` is -1.
  std::vector<int32_t> ObjectIds(int32_t kind, const std::string& whereClause,
                                 int32_t survey) const;
  // Objects of a kind that hold `related` in `role`.
  std::vector<int32_t> HoldersOf(int32_t related, int32_t role, int32_t kind) const;
  // The stored points of a survey by name; of two of one name, the first stored.
  std::unordered_map<std::string, int32_t> PointsByName(int32_t survey) const;
  // The extent of the points' positions; nullopt while none has one.
  std::optional<gdb::GeometryEnvelope> PointExtent() const;

  int32_t InsertDevice(int32_t type, const std::vector<double>& parameters);
  int32_t InsertDeviceSetup(int32_t primary, int32_t secondary);
  std::optional<DeviceRow> Device(int32_t id) const;
  // The setups with these ids, by id; unknown ids are left out.
  std::vector<DeviceSetupRow> DeviceSetups(const std::vector<int32_t>& ids) const;

  bool FeatureClassRegistered(const std::string& name) const;
  void RegisterFeatureClass(const std::string& name);

  // The stored heights of these coordinates; those without one are left out. With `ahead`,
  // those up to `ahead` ids past each run of them too (ids `ahead` apart or less).
  std::unordered_map<int32_t, double> HeightsOf(std::vector<int32_t> oids, int32_t ahead = 0) const;

 private:
  // Gives a dataset made before it the key of one survey per name, where the connection may make
  // it; nothing where it may not.
  static void EnsureSurveyNameKey(gdb::Database& db);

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
  // Writes `rows` rows by statements of `head`, " VALUES", many rows and `tail` ("INSERT INTO
  // table(columns)" and nothing, or an update from the values): see ManyRows.h.
  // `bindRow(statement, row, first)` binds a row's `columns` values from parameter `first` on.
  // `head` is one of the store's statements, always written with the same `tail`.
  template <class BindRow>
  void WriteRows(const std::string& head, const std::string& tail, int columns, size_t rows,
                 BindRow&& bindRow);
  // The statement of WriteRows for `count` rows, its text made at its first use only.
  gdb::Statement& PreparedRows(const std::string& head, const std::string& tail, int columns,
                               size_t count);
  // The statement inserting `count` rows of a kind that fill the value columns of `columns`
  // (SurveyStatements::InsertInto), how many parameters a row of it has, and the values its rows
  // share: as many of `shared` as the statement kept for these rows shares (it only ever shares
  // fewer, so that each kept statement is made again at most once a value).
  struct InsertStatement {
    gdb::Statement statement;
    int parameters = 0;
    SurveyStatements::Shared shared;
  };
  InsertStatement& PreparedInsert(int32_t kind, uint64_t columns, bool bare, size_t count,
                                  SurveyStatements::Shared shared);

  // What a stored object holds, as a write compares it with what it is given.
  struct StoredObject {
    bool exists = false;
    bool sideValues = false;
    int32_t survey = 0;
    NamedValues values;
    std::vector<RelationRow> relations;
    std::vector<uint8_t> geometry;
    // A point's position, and whether its geometry is one; its Z and elevation as they are now,
    // and whether a GIS changed either and so gave the point its height (then among `values`).
    std::optional<gdb::PointCoordinates> at;
    bool notAPoint = false;
    std::optional<double> elevation;
    bool heightEdited = false;
    // A point's easting, northing and height fields where they show what it is drawn from
    // rather than values of its own (ReadShownValues), so not among `values`.
    std::array<std::optional<double>, 3> shown;
  };
  using StoredObjects = std::unordered_map<int32_t, StoredObject>;
  // What a point is drawn from: its position, height and name.
  struct DrawnPoint {
    std::optional<gdb::PointCoordinates> at;
    std::string name;
  };
  // By id, in order.
  using DrawnPoints = std::vector<std::pair<int32_t, DrawnPoint>>;
  // A point as a write's rows are drawn from it (the name as long as the texts it was found
  // into keep it).
  struct DrawnEnd {
    std::optional<gdb::PointCoordinates> at;
    std::string_view name;
  };
  // The points a write's new rows are drawn from, in a table by id rather than hashed: every
  // row looks up its ends, and they are few points whose ids lie close together (the table
  // holds four bytes for each id between the lowest and the highest). A large write draws from
  // a point per shot: the table and the points (32 bytes each, then the name) live in pages of a
  // file behind windows (SpillPages), as rows look up mostly the points stored last. On a
  // server, the heights of coordinate parts read for the points too.
  class DrawnEnds {
   public:
    bool Contains(int32_t oid) const { return PlaceOf(oid) != 0; }
    // The point of `oid`, its name copied into `names`; no position and no name for an id not
    // added.
    DrawnEnd Find(int32_t oid, PackedTexts& names) const;
    // Adds the point of an id not added yet; ids below 1 name no point and are left out.
    void Add(int32_t oid, const DrawnPoint& point);
    // The height of a coordinate part added; null for one not added.
    const double* FindHeight(int32_t oid) const {
      const auto found = heights_.find(oid);
      return found == heights_.end() ? nullptr : &found->second;
    }
    void AddHeight(int32_t oid, double height) { heights_.emplace(oid, height); }
    void Clear();

   private:
    // Pages of each window: ends looked up together lie in a few of them.
    static constexpr size_t kWindowPages = 128;
    struct Kept {
      double x = 0, y = 0, z = 0;
      uint32_t nameSize = 0;  // the name's bytes follow
      bool hasAt = false, hasZ = false;
      uint16_t unused = 0;  // so that no byte written to the file is left unset
    };
    // A point kept with a name this long or shorter is read and written in one run of bytes.
    static constexpr size_t kShortName = 32;
    // One past where the point of `oid` begins in `kept_`; 0 for an id not added.
    uint32_t PlaceOf(int32_t oid) const {
      const int64_t at = int64_t{oid} - first_;
      if (at >= 0) return static_cast<size_t>(at) < above_.Size() ? above_.Get(at) : 0;
      const auto below = static_cast<size_t>(-at - 1);
      return below < below_.Size() ? below_.Get(below) : 0;
    }

    int32_t first_ = 0;                         // the id of above_'s first cell
    SpillCells<uint32_t> above_{kWindowPages};  // PlaceOf by id from first_ up
    SpillCells<uint32_t> below_{kWindowPages};  // and from first_ - 1 down
    mutable SpillPages kept_{4096, kWindowPages};
    uint64_t keptBytes_ = 0;
    std::unordered_map<int32_t, double> heights_;
  };
  // The rows of a write still to be inserted, in order; they point into the write's rows.
  // A row to insert, or to write again where it is stored.
  struct PendingObject {
    const ObjectRow* row;
    bool stored;
    size_t columnsAt;  // where the columns of its values begin in `columns`
    // Its geometry as drawn: where its bytes begin in PendingRows' geometries and how many (none
    // for no geometry), and its envelope.
    size_t geometryAt, geometrySize;
    std::optional<gdb::GeometryEnvelope> envelope;
    std::optional<double> elevation;  // a point's
    // A setup's or measurement's points' names, as PendingRows' names hold them.
    std::string_view station, target;
    std::array<std::optional<double>, 3> shown;  // a point's, as StoredObject's
  };
  struct PendingRows {
    std::vector<PendingObject> objects[4];  // by kind
    // The column of each value of the rows above (-1 where it keeps a row of its own), one row
    // after another.
    std::vector<int16_t> columns;
    std::vector<std::pair<int32_t, const std::pair<std::string, com::Variant>*>> values;
    std::vector<std::tuple<int32_t, int32_t, const RelationRow*>> relations;  // oid, position
    std::vector<int32_t> oids;        // of the rows above, sorted
    PackedTexts names;                // of the points the rows above are drawn from
    std::vector<uint8_t> geometries;  // of the rows above, one after another
    // The station the last row was drawn from, and its point: the rows of a setup follow each
    // other.
    std::pair<int32_t, DrawnEnd> station;
  };

  // Fills the kind's columns by the numbers of the values' names (numberedColumns_).
  void NumberColumns(int32_t kind);
  // The column of the kind's table that holds a row's value at `index` among its values by the
  // value's name, -1 for none (the value keeps a row of its own). Rows of a kind give their
  // values by the same names in the same order: the names of the last row are tried before the
  // kind's index of names.
  int ColumnOfName(int32_t kind, size_t index, const std::pair<std::string, com::Variant>& value);
  // Runs an INSERT ... RETURNING of one row: the key it gives.
  int32_t Inserted(const std::string& sql, const std::vector<com::Variant>& values);
  // Whether a large write holds every trigger of the kind's table.
  bool Bare(int32_t kind) const;
  // The highest id the dataset used; 0 for none.
  int64_t LastId() const;
  // The kind of a stored object; -1 for none.
  int32_t KindOf(int32_t oid) const;
  // Reads the rows of the select statement `s` of `kind` into `stored`, keeping those `keep`s.
  template <class Keep>
  void ReadRows(gdb::Statement& s, int32_t kind, StoredObjects& stored, Keep&& keep) const;
  // Adds what these objects of a kind hold to `stored`.
  void ReadStored(int32_t kind, std::vector<int32_t> oids, StoredObjects& stored) const;
  void WriteObject(const ObjectRow& row, Made made, const StoredObjects& stored,
                   const DrawnEnds& ends, const std::unordered_map<int32_t, double>& heights,
                   PendingRows& pending, RowsToRedraw& redraw);
  void InsertPending(PendingRows& pending);
  // Inserts relations given as PendingRows holds them, each object's in order from position 0.
  void InsertRelations(
      const std::vector<std::tuple<int32_t, int32_t, const RelationRow*>>& relations);
  // Whether the stored values (empty ones are not stored) or relations of `row` are these.
  static bool ValuesStored(const ObjectRow& row, const NamedValues& stored);
  static bool RelationsStored(const ObjectRow& row, const std::vector<RelationRow>& stored);
  // Hands `visit(oid, point)` each point these ids name, as it is stored, by id; ids of no point
  // are left out. With `ahead`, every point up to `ahead` ids past each run of them too (ids
  // `ahead` apart or less). The point handed over is valid until the next.
  void ForEachPoint(std::vector<int32_t> oids, int32_t ahead,
                    const std::function<void(int32_t, const DrawnPoint&)>& visit) const;
  // The points these ids name, as ForEachPoint hands them over.
  DrawnPoints PointsOf(std::vector<int32_t> oids) const;
  // The easting, northing and height fields of a point that has a coordinate part show its
  // position and its height as drawn, its own values kept in side rows. Of these points of
  // `stored`, takes the fields that show so into their `shown`, and makes the others (written by
  // another program) the points' own values.
  void ReadShownValues(const std::vector<int32_t>& oids, StoredObjects& stored) const;
  // Gives those of these points of `stored` whose Z or elevation a GIS changed that height.
  void ReadEditedHeights(const std::vector<int32_t>& oids, StoredObjects& stored) const;
  // Draws again the points whose height is one of these coordinates', adding those whose Z
  // changed to `changedPoints`.
  void RedrawHeights(std::vector<int32_t> coordinates, std::vector<int32_t>& changedPoints);
  int32_t SrsId();

  std::shared_ptr<gdb::Database> db_;
  std::string dataset_;
  DatasetTables tables_;
  SurveyStatements sql_;
  mutable std::map<std::string, gdb::Statement, std::less<>> statements_;
  // WriteRows' statements by head and count, among those above.
  std::map<std::pair<const std::string*, size_t>, gdb::Statement*> rowStatements_;
  // PreparedInsert's, by kind, columns, bare and count.
  std::map<std::tuple<int32_t, uint64_t, bool, size_t>, InsertStatement> insertStatements_;
  // InsertRelations' statements by relations per object, count of objects and the roles written
  // in (none where bound).
  std::map<std::tuple<size_t, size_t, std::vector<int32_t>>, gdb::Statement> relationStatements_;
  std::optional<int32_t> srsId_;
  std::optional<HeldSpatialIndex> heldIndexes_[4];  // by kind, while a write holds them
  bool changed_[4] = {};                            // the kinds whose rows the write changed
  std::vector<std::pair<std::string, std::string>> heldTriggers_;  // name, statement
  // A value's name and the column that holds it (-1 for none), of that column's type.
  struct NamedColumn {
    std::string name;
    int column = -1;
    VARTYPE vt = VT_EMPTY;
  };
  std::vector<NamedColumn> lastColumns_[4];  // by kind, of the values of the last row
  // The column of each name's number by kind (-1 for none), of that column's type; filled at the
  // kind's first numbered value.
  struct NumberedColumn {
    int16_t column = -1;
    VARTYPE vt = VT_EMPTY;
  };
  std::vector<NumberedColumn> numberedColumns_[4];
  std::string heldHoldersIndex_;   // the statement that makes it again, while a write holds it
  size_t rowsSinceWriteBack_ = 0;  // rows written since the file's write-back was last started
  std::unique_ptr<FileWriteBack> writeBack_;  // made by the first write large enough to ask
  DrawnEnds drawnEnds_;  // the points a write's new rows are drawn from, as it began
};

// Runs `body` inside a savepoint of the connection: all of it is written, or none.
template <class Body>
void AllOrNothing(gdb::Database& db, Body&& body) {
  gdb::InSavepoint(db, "survey_store", std::forward<Body>(body));
}

}  // namespace surveycore
