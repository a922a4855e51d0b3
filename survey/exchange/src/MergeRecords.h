// MergeRecords: which survey object each merged data object became, by the data object's place.
// A large book merges a new point per shot, hundreds of thousands, so a record is a row of 8
// bytes in one table, found through its set's rows by id (a set's ids run from its first with few
// gaps); the merger it went to is kept once for all the records that name it, and the object a
// few of them hold (the stations) beside the table. A row keeps its number while rows are added:
// the provisional pass names a point's record by it. The rows wait in a spill file behind a window:
// they are added and mostly asked for in the order of the book.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyDataMerger.h"

namespace survey {

// Where a data object lives: the set that holds it and its id there. A merged point's or
// coordinate's record is kept by its place rather than by its object, so that the book's objects
// are not held alive while they wait for their merge (a large book has hundreds of thousands):
// its set makes the object again from its record when it is asked for.
struct DataObjectPlace {
  IDataObjectSet* set = nullptr;  // not held: the sets live as long as the container
  int32_t id = 0;
  auto operator<=>(const DataObjectPlace&) const = default;
};

class MergeRecords;

// A record as its table shows it: the merger that received the object and the handle it gave.
// False for none; it stands until its table is emptied. Its handle and merger, which never
// change, are read once: the table's rows wait in a file.
class MergeRecord {
 public:
  MergeRecord() = default;
  explicit operator bool() const { return records_ != nullptr; }
  // Its number in the table.
  uint32_t Row() const { return row_; }
  int32_t Handle() const;
  // Null where the record names none.
  const com::ComPtr<ISurveyDataMerger>& Merger() const;
  // Its merger's relations, asked for once a merger; null where it has none.
  ISurveyDataMergerRelations* MergerRelations() const;
  // A setup's station: its stored point is held.
  bool Station() const;
  // A point the points step gave a merged coordinate: it has parts to take.
  bool Parts() const;
  // The object where it is fetched and held (a station's stored point is read again after the
  // point merge); else the merger gives it by its handle. The merger holds a new point as its
  // values alone where nothing else holds it: SurveyPoint has it made again.
  IUnknown* StoredObject() const;
  // The record's survey point: the one held, else the merger's; null where the merger has none.
  com::ComPtr<IUnknown> SurveyPoint() const;

 private:
  friend class MergeRecords;
  MergeRecord(const MergeRecords* records, uint32_t row, int32_t handle, uint32_t merger)
      : records_(records), row_(row), handle_(handle), merger_(merger) {}

  const MergeRecords* records_ = nullptr;
  uint32_t row_ = 0;
  int32_t handle_ = 0;
  uint32_t merger_ = 0;
};

class MergeRecords {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The record of the object at `place`, received by `merger` as `handle`. A place that has a
  // record keeps it: an object's first merge is its record.
  MergeRecord Add(const DataObjectPlace& place, ISurveyDataMerger* merger, int32_t handle);
  // The record of the object at `place`; none where it has none.
  MergeRecord Find(const DataObjectPlace& place) const;
  bool Contains(const DataObjectPlace& place) const { return static_cast<bool>(Find(place)); }
  MergeRecord At(uint32_t row) const {
    const Row values = rows_.Get(row);
    return MergeRecord(this, row, values.handle, values.merger);
  }
  // Holds `object` as the record's own (see MergeRecord::StoredObject); null lets it go.
  void SetStoredObject(uint32_t row, com::ComPtr<IUnknown> object);
  void MarkStation(uint32_t row) {
    Row marked = rows_.Get(row);
    marked.station = 1;
    rows_.Set(row, marked);
  }
  void MarkParts(uint32_t row) {
    Row marked = rows_.Get(row);
    marked.parts = 1;
    rows_.Set(row, marked);
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Lets every record go, with the mergers and objects they hold.
  void clear();
  // Calls `visit(place, record)` for each record in the order of the places (by set address,
  // then id) until it answers false; false when it did.
  template <class Visit>
  bool ForEachByPlace(Visit&& visit) const {
    for (uint32_t s : SetsByAddress()) {
      const SetRows& set = sets_[s];
      if (!set.spread) {
        for (size_t i = 0; i < set.span; ++i) {
          const DataObjectPlace place{set.set,
                                      static_cast<int32_t>(set.first + static_cast<int64_t>(i))};
          const uint32_t row = set.rows->Get(i);
          if (row != 0 && !visit(place, At(row - 1))) return false;
        }
        continue;
      }
      std::vector<std::pair<int32_t, uint32_t>> ordered(set.spreadRows.begin(),
                                                        set.spreadRows.end());
      std::ranges::sort(ordered);
      for (const auto& [id, row] : ordered)
        if (row != kNone && !visit(DataObjectPlace{set.set, id}, At(row))) return false;
    }
    return true;
  }

 private:
  friend class MergeRecord;
  // Its place is where its set's rows name it.
  struct Row {
    int32_t handle;
    uint32_t merger : 29;  // in mergers_, 0 for none
    uint32_t station : 1;
    uint32_t stored : 1;  // it holds an object in stored_
    uint32_t parts : 1;
  };
  static_assert(sizeof(Row) == 8);
  // A set's rows by id from `first`; a set whose ids spread far wider than its records keeps
  // them by id in a map instead.
  struct SetRows {
    // A set's rows by id wait in a spill file too: a large book's point set has an id a shot.
    static constexpr size_t kWindowPages = 16;

    IDataObjectSet* set = nullptr;
    int32_t first = 0;
    size_t count = 0;
    bool spread = false;
    // By id from `first`, `span` ids: the row plus one, 0 for none.
    size_t span = 0;
    std::unique_ptr<surveycore::SpillCells<uint32_t>> rows;
    std::unordered_map<int32_t, uint32_t> spreadRows;
  };

  uint32_t SetOf(IDataObjectSet* set) const;
  uint32_t MergerOf(ISurveyDataMerger* merger);
  // The row of `id` in the set; kNone where it has none.
  static uint32_t RowIn(const SetRows& set, int32_t id);
  // Names `row` the row of `id`, which has none.
  static void PutRow(SetRows& set, int32_t id, uint32_t row);
  std::vector<uint32_t> SetsByAddress() const;

  static constexpr size_t kWindowPages = 32;

  surveycore::SpillCells<Row> rows_{kWindowPages};
  uint32_t count_ = 0;
  std::vector<SetRows> sets_;
  mutable uint32_t lastSet_ = kNone;  // a walk asks for one set after another
  std::vector<com::ComPtr<ISurveyDataMerger>> mergers_ =
      std::vector<com::ComPtr<ISurveyDataMerger>>(1);
  // Beside each merger: its relations, which a record asks of it for each of its points.
  std::vector<com::ComPtr<ISurveyDataMergerRelations>> relations_ =
      std::vector<com::ComPtr<ISurveyDataMergerRelations>>(1);
  std::unordered_map<const ISurveyDataMerger*, uint32_t> mergerIndex_;
  std::unordered_map<uint32_t, com::ComPtr<IUnknown>> stored_;
};

inline int32_t MergeRecord::Handle() const {
  return handle_;
}
inline const com::ComPtr<ISurveyDataMerger>& MergeRecord::Merger() const {
  return records_->mergers_[merger_];
}
inline ISurveyDataMergerRelations* MergeRecord::MergerRelations() const {
  return records_->relations_[merger_].Get();
}
inline bool MergeRecord::Station() const {
  return records_->rows_.Get(row_).station != 0;
}
inline bool MergeRecord::Parts() const {
  return records_->rows_.Get(row_).parts != 0;
}
inline IUnknown* MergeRecord::StoredObject() const {
  return records_->rows_.Get(row_).stored ? records_->stored_.at(row_).Get() : nullptr;
}

}  // namespace survey
