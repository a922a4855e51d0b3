/*
 * Records which merger received each data object and under what handle, keyed by the object's set
 * and id. Add finds or opens the set's entry, appends a row to the shared table and files its
 * number under the id; Find goes from set to id to row. A set's ids index a contiguous window of
 * cells until they spread too far, then a map for good. Rows name their merger by an index into
 * two parallel vectors, whose slot 0 means none.
 */
#include "MergeRecords.h"

#include <functional>
#include <numeric>

namespace survey {
namespace {

// A set's rows by id may span four ids a record and this many more before its records are kept
// in a map: a set's ids run from its first with few gaps, but a container of another kind may
// number its objects as it likes.
constexpr int64_t kDenseSlack = 4096;

}  // namespace

// Must not be called on an empty record, since StoredObject reads through its table. The merger's
// result code is dropped: a failure shows only as a null point.
com::ComPtr<IUnknown> MergeRecord::SurveyPoint() const {
  IUnknown* held = StoredObject();
  if (held || !Merger()) return com::ComPtr<IUnknown>(held);
  com::ComPtr<IUnknown> point;
  Merger()->StoredObject(Handle(), point.ReleaseAndGetAddressOf());
  return point;
}

MergeRecord MergeRecords::Add(const DataObjectPlace& place, ISurveyDataMerger* merger,
                              int32_t handle) {
  uint32_t set = SetOf(place.set);
  if (set == kNone) {
    sets_.emplace_back().set = place.set;
    set = lastSet_ = static_cast<uint32_t>(sets_.size() - 1);
  }
  SetRows& rows = sets_[set];
  if (const uint32_t known = RowIn(rows, place.id); known != kNone) return At(known);
  rows_.Reach(count_);
  rows_.Set(count_, Row{handle, MergerOf(merger), 0, 0, 0});
  PutRow(rows, place.id, count_);
  ++rows.count;
  return At(count_++);
}

MergeRecord MergeRecords::Find(const DataObjectPlace& place) const {
  const uint32_t at = SetOf(place.set);
  if (at == kNone) return {};
  const uint32_t row = RowIn(sets_[at], place.id);
  return row == kNone ? MergeRecord() : At(row);
}

// The row's flag and the entry in stored_ change together: StoredObject trusts the flag and looks
// the entry up with at(), which throws when it is missing.
void MergeRecords::SetStoredObject(uint32_t row, com::ComPtr<IUnknown> object) {
  Row changed = rows_.Get(row);
  if (!object) {
    if (changed.stored) stored_.erase(row);
    changed.stored = 0;
  } else {
    stored_[row] = std::move(object);
    changed.stored = 1;
  }
  rows_.Set(row, changed);
}

void MergeRecords::clear() {
  rows_.Reset();
  count_ = 0;
  // Assigned new rather than `= {}`, which would keep the room.
  sets_ = std::vector<SetRows>();
  lastSet_ = kNone;
  // Both vectors start again with one null entry, so that index 0 still reads as no merger.
  mergers_ = std::vector<com::ComPtr<ISurveyDataMerger>>(1);
  relations_ = std::vector<com::ComPtr<ISurveyDataMergerRelations>>(1);
  mergerIndex_ = std::unordered_map<const ISurveyDataMerger*, uint32_t>();
  stored_ = std::unordered_map<uint32_t, com::ComPtr<IUnknown>>();
}

uint32_t MergeRecords::SetOf(IDataObjectSet* set) const {
  if (lastSet_ != kNone && sets_[lastSet_].set == set) return lastSet_;
  for (uint32_t at = 0; at < sets_.size(); ++at)
    if (sets_[at].set == set) return lastSet_ = at;
  return kNone;
}

uint32_t MergeRecords::MergerOf(ISurveyDataMerger* merger) {
  if (!merger) return 0;
  if (auto known = mergerIndex_.find(merger); known != mergerIndex_.end()) return known->second;
  mergers_.emplace_back(merger);
  relations_.push_back(mergers_.back().As<ISurveyDataMergerRelations>());
  const auto at = static_cast<uint32_t>(mergers_.size() - 1);
  mergerIndex_.emplace(merger, at);
  return at;
}

uint32_t MergeRecords::RowIn(const SetRows& set, int32_t id) {
  if (set.spread) {
    auto found = set.spreadRows.find(id);
    return found == set.spreadRows.end() ? kNone : found->second;
  }
  // Subtracting in 64 bits keeps ids far apart, such as a negative first and a large id, from
  // overflowing.
  if (id < set.first || int64_t{id} - set.first >= static_cast<int64_t>(set.span)) return kNone;
  const uint32_t row = set.rows->Get(static_cast<size_t>(int64_t{id} - set.first));
  return row == 0 ? kNone : row - 1;
}

void MergeRecords::PutRow(SetRows& set, int32_t id, uint32_t row) {
  if (!set.spread) {
    if (!set.rows) {
      set.rows = std::make_unique<surveycore::SpillCells<uint32_t>>(SetRows::kWindowPages);
      set.first = id;
    }
    const int64_t first = set.first, end = first + static_cast<int64_t>(set.span);
    const int64_t low = std::min<int64_t>(first, id),
                  high = std::max<int64_t>(end, int64_t{id} + 1);
    // The count excludes the new record, hence the plus one. With only id 1 held, room is 4 * 2 +
    // 4096 = 4104; adding id 5000 would span 5000 ids, so it still goes to the map.
    const int64_t room = 4 * static_cast<int64_t>(set.count + 1) + kDenseSlack;
    if (high - low <= room) {
      if (id < first) {
        // Room below as well, as much as the rows hold: ids met going down do not move them all
        // each time.
        const int64_t below = std::max<int64_t>(
            INT32_MIN,
            low - std::min<int64_t>(static_cast<int64_t>(set.span), room - (high - low)));
        // With ten ids from 100 and id 95 arriving, below is 85 and shift 15: the old cells move
        // up by 15 and the window covers 85 to 109.
        const auto shift = static_cast<size_t>(first - below);
        auto moved = std::make_unique<surveycore::SpillCells<uint32_t>>(SetRows::kWindowPages);
        moved->Reach(shift + set.span - 1);
        for (size_t i = 0; i < set.span; ++i) moved->Set(shift + i, set.rows->Get(i));
        set.rows = std::move(moved);
        set.first = static_cast<int32_t>(below);
        set.span += shift;
      } else if (id >= end) {
        set.span = static_cast<size_t>(int64_t{id} - first + 1);
        set.rows->Reach(set.span - 1);
      }
      set.rows->Set(static_cast<size_t>(int64_t{id} - set.first), row + 1);
      return;
    }
    // Cells hold the row plus one, the map the plain row, so one is taken off and empty cells are
    // skipped.
    for (size_t i = 0; i < set.span; ++i)
      if (const uint32_t held = set.rows->Get(i))
        set.spreadRows.emplace(static_cast<int32_t>(first + static_cast<int64_t>(i)), held - 1);
    set.rows.reset();
    set.span = 0;
    set.spread = true;
  }
  set.spreadRows.emplace(id, row);
}

std::vector<uint32_t> MergeRecords::SetsByAddress() const {
  std::vector<uint32_t> order(sets_.size());
  std::iota(order.begin(), order.end(), uint32_t{0});
  // std::less orders unrelated pointers consistently, which a bare < does not promise. Only
  // indexes are sorted, so lastSet_ stays right.
  std::ranges::sort(order, std::less<const IDataObjectSet*>(),
                    [&](uint32_t at) -> const IDataObjectSet* { return sets_[at].set; });
  return order;
}

}  // namespace survey
