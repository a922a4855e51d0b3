// The survey store's large write: the indexes and triggers it holds until it has written its rows.
#include "SurveyStore.h"

#include <string>
#include <utility>

#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "gdb/TableLayout.h"

namespace surveycore {

void SurveyStore::HoldSpatialIndexes(size_t objects, size_t relations) {
  // Below these shares a write leaves the indexes to their triggers.
  constexpr size_t kFewestObjects = 1000;
  constexpr int64_t kObjectsPerStoredId = 16;
  constexpr int kLargeWriteCacheKiB = 6 * 1024;
  const gdb::LargeWriteDevices* devices = gdb::LayoutOf(*db_).LargeWrite();
  if (!devices) return;
  const int64_t lastId = LastId();
  if (objects < kFewestObjects || static_cast<int64_t>(objects) * kObjectsPerStoredId < lastId)
    return;
  // Sorting every relation once costs less than inserting each new one into the index where the
  // new ones are about as many as those stored (a dataset holds two or three for each id).
  constexpr int64_t kRelationsPerStoredId = 2;
  if (static_cast<int64_t>(relations) >= lastId * kRelationsPerStoredId) {
    const std::string& index = tables_.holdersIndex;
    heldHoldersIndex_ = devices->IndexStatement(*db_, index);
    if (!heldHoldersIndex_.empty())
      db_->Execute("DROP INDEX " + gdb::Database::QuoteIdentifier(index));
  }
  // A large write's pages are spilled to the file and read back less often than with SQLite's
  // default of 2 MB; more holds memory a write of millions of rows does not earn back (at 8 MB
  // the import of a 100 MB book peaked 14 MB higher, no faster).
  devices->SizePageCache(*db_, kLargeWriteCacheKiB);
  for (const KindTable& table : KindTables()) {
    changed_[table.kind] = false;
    if (table.geometryType)
      heldIndexes_[table.kind].emplace(*db_, *devices, tables_.ofKind[table.kind], "geom");
  }
  // Nor do the triggers that keep the rows another program adds off the dataset's ids check
  // the store's own ids: a statement that fires no trigger keeps no statement journal, which
  // SQLite walks from its start at the end of every statement within the write's savepoint.
  for (const KindTable& table : KindTables()) {
    const std::string& name = tables_.fidTrigger[table.kind];
    for (auto& trigger : devices->TableTriggers(*db_, tables_.ofKind[table.kind], name))
      if (trigger.first == name) heldTriggers_.push_back(std::move(trigger));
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
