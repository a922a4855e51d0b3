// The survey store's large write: the indexes and triggers it holds until it has written its rows.
#include "SurveyStore.h"

#include <string>

#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "gdb/TableLayout.h"

namespace surveycore {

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

}  // namespace surveycore
