// The survey store's own: its prepared statements, the dataset's settings and its ids.
#include "SurveyStore.h"

#include <bit>
#include <limits>

#include "ManyRows.h"
#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "com/ComError.h"
#include "gdb/TableLayout.h"

namespace surveycore {

// Members are initialised in the order the class declares them, and later ones use earlier ones:
// tables_ reads the member dataset_, as the parameter is spelled differently and already moved
// from, and sql_ needs tables_ and the connection.
SurveyStore::SurveyStore(std::shared_ptr<gdb::Database> db, std::string dataset)
    : db_(std::move(db)),
      dataset_(std::move(dataset)),
      tables_(dataset_),
      sql_(tables_, gdb::LayoutOf(*db_)) {}

// Looked up once and kept for the store's life.
int32_t SurveyStore::SrsId() {
  if (!srsId_) srsId_ = DatasetSrsId(*db_, dataset_);
  return *srsId_;
}

// Map entries do not move as others are added, so the reference handed out stays good. Two uses of
// one text at the same time would share a statement, and the first to end would reset it under the
// other.
SurveyStore::Reused SurveyStore::Prepared(std::string_view sql) const {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    std::string text(sql);
    gdb::Statement statement = db_->Prepare(text);
    found = statements_.emplace(std::move(text), std::move(statement)).first;
  }
  return Reused(found->second);
}

// The key leaves out what is shared, so the caller must bind by the `shared` and `parameters` of
// the result, not by what it asked for.
SurveyStore::InsertStatement& SurveyStore::PreparedInsert(int32_t kind, uint64_t columns, bool bare,
                                                          size_t count,
                                                          SurveyStatements::Shared shared) {
  const auto key = std::tuple(kind, columns, bare, count);
  const auto found = insertStatements_.find(key);
  if (found != insertStatements_.end()) {
    const SurveyStatements::Shared kept = found->second.shared;
    // A kept statement fits if it shares nothing that these rows do not. Kept columns 110 against
    // 010 leave 100, so it is made again.
    if ((shared.survey || !kept.survey) && (kept.columns & ~shared.columns) == 0)
      return found->second;
    // Sharing only what both have, here 010, lets the new statement serve both sets of rows.
    shared = {shared.survey && kept.survey, shared.columns & kept.columns};
  }
  InsertStatement made{db_->Prepare(sql_.InsertInto(kind, columns, bare) +
                                    sql_.InsertValues(kind, columns, shared, count)),
                       sql_.InsertParameters(kind, columns, shared), shared};
  if (found == insertStatements_.end())
    return insertStatements_.emplace(key, std::move(made)).first->second;
  found->second = std::move(made);
  return found->second;
}

// Found by the address of `head`, so `head` must be a string that lives as long as the store, not
// a temporary.
gdb::Statement& SurveyStore::PreparedRows(const std::string& head, const std::string& tail,
                                          int columns, size_t count) {
  // A new entry starts as null and stays so if preparing throws; the next call then tries again.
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

int64_t SurveyStore::LastId() const {
  Reused last = Prepared(sql_.lastId);
  for (int k = 0; k < 4; ++k) last->BindTextInPlace(k + 1, tables_.ofKind[k]);
  // With no sequence stored the maximum is NULL, which counts as 0.
  return last->Step() && !last->IsNull(0) ? last->Int64(0) : 0;
}

// Asking for no ids returns before any sequence is touched.
int32_t SurveyStore::ReserveIds(size_t count) {
  if (count == 0) return 0;
  // Every table's sequence above the ids: a row another program adds takes the next one.
  const int64_t first = gdb::LayoutOf(*db_).ReserveKeys(
      *db_, {tables_.ofKind[0], tables_.ofKind[1], tables_.ofKind[2], tables_.ofKind[3]},
      static_cast<int64_t>(count));
  // Checked in 64 bits on the last id, not the first: from 2147483647 one id still fits and two do
  // not.
  if (first + static_cast<int64_t>(count) - 1 > std::numeric_limits<int32_t>::max())
    throw com::ComError(E_FAIL, "The survey dataset holds as many objects as it can",
                        kSurveyStoreSource);
  return static_cast<int32_t>(first);
}

}  // namespace surveycore
