// PointRecords: the survey points an engine's collection holds, as plain records rather than as
// objects (a large book hands the engine a point per shot), their names numbered in the
// collection's observation records. The records live in pages of a temporary file behind a
// bounded window: a run and a method walk them in order. A point object over a record is a view:
// it reads and writes the record by copy, and is made again when asked for after it was let go.
// A view does not keep the records alive: one that outlives them keeps its values itself from
// then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "ObservationRecords.h"
#include "SortedCells.h"
#include "com/Unknown.h"
#include "surveycore/ProvisionalEngine.h"

namespace surveycore {

// What a run reads and writes of a point (private to the library).
struct EnginePointValues {
  double first = 0.0;                            // latitude or Easting, as put
  double second = 0.0;                           // longitude or Northing
  double placedFirst = 0.0, placedSecond = 0.0;  // a run's placement
  int32_t known = 0;
  int8_t kind = kGridPointKind;  // an EngineObjectKind
  bool hasFirst = false, hasSecond = false, placed = false;

  bool IsKnown() const { return known == 1 && hasFirst && hasSecond; }
};

// What the records ask of the live view of one of theirs.
class PointView {
 public:
  // The records go: from now on the view keeps its values itself.
  virtual void KeepOwnValues() noexcept = 0;
  virtual IUnknown* Identity() = 0;

 protected:
  ~PointView() = default;
};

// 48 bytes: a large book hands the engine a point per shot.
struct PointRecord {
  EnginePointValues values;
  int32_t number = 0;
  int32_t name = ObservationRecord::kNoName;  // in the observation records' names
};

class PointRecords {
 public:
  // The window holds the records of a 1 MB book twice over; a larger book's go to the file.
  static constexpr size_t kWindowPages = 512;

  explicit PointRecords(ObservationRecords& names, size_t windowPages = kWindowPages)
      : names_(names), records_(windowPages) {}
  ~PointRecords();
  PointRecords(const PointRecords&) = delete;
  PointRecords& operator=(const PointRecords&) = delete;

  ObservationRecords& Names() const { return names_; }
  // Records go on in rising number. Reading and writing them throw std::system_error when the
  // temporary file fails.
  uint32_t Append(const PointRecord& record);
  std::optional<int32_t> LastNumber() const { return last_; }
  std::optional<uint32_t> Find(int32_t number) const;
  PointRecord At(uint32_t index) const { return records_.Get(index); }
  // Over a record, with the same number.
  void Put(uint32_t index, const PointRecord& record) { records_.Set(index, record); }
  size_t size() const { return records_.Size(); }

  // The live object of record `index`, not held; null when there is none.
  PointView* View(uint32_t index) const;
  void SetView(uint32_t index, PointView* view);
  // Forgets record `index`'s live object when it is `view`.
  void ForgetView(uint32_t index, const PointView* view);

 private:
  struct NumberOf {
    int32_t operator()(const PointRecord& record) const { return record.number; }
  };

  ObservationRecords& names_;
  SortedCells<PointRecord, NumberOf> records_;
  std::optional<int32_t> last_;
  // The record after the one found last, looked at first: a method asks for its points in the
  // order it added them.
  mutable uint32_t nextFound_ = 0;
  // The live objects, kept apart from the records: a method lets each point go once the
  // collection has it, so there are few. The one made last is kept apart again.
  uint32_t lastViewIndex_ = 0;
  PointView* lastView_ = nullptr;
  std::unordered_map<uint32_t, PointView*> views_;  // the others
};

}  // namespace surveycore
