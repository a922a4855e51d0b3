// ObservationRecords: the observations an engine's collection holds, as fixed records in a
// temporary file rather than as objects in memory (a large book hands the engine millions), with
// the point names they give numbered once. An observation object over a record is a view: it
// reads and writes the record, and is made again when asked for after it was let go. A view does
// not keep the records alive (the collection may hold it): one that outlives them keeps its
// values itself from then on.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FixedBlocks.h"
#include "PackedTexts.h"
#include "com/Bstr.h"
#include "com/Unknown.h"
#include "surveycore/SpillFile.h"

namespace surveycore {

// An observation's values: its names by number in the records' names (kNoName for a null one),
// and per kind
//   total station: station, target; flag the kind given; values direction, distance;
//   angle:         station, backsight, foresight; values angle;
//   tape distance: from, to; values distance.
struct ObservationRecord {
  static constexpr int32_t kNoName = -1;

  int32_t number = 0;
  int32_t kind = 0;  // EngineObjectKind
  int32_t names[3] = {kNoName, kNoName, kNoName};
  int32_t flag = 0;
  double values[2] = {0, 0};
};

// What the records ask of a view of one of theirs.
class RecordView {
 public:
  // The records go: from now on the view keeps its values itself.
  virtual void KeepOwnValues() noexcept = 0;

 protected:
  ~RecordView() = default;
};

class ObservationRecords {
 public:
  ObservationRecords();
  ~ObservationRecords();
  ObservationRecords(const ObservationRecords&) = delete;
  ObservationRecords& operator=(const ObservationRecords&) = delete;

  // Names, numbered from 0 in the order they are first given.
  int32_t NameOf(const com::Bstr& name);
  int32_t NameOf(std::string_view name);
  // "" for kNoName.
  std::string_view NameText(int32_t name) const;
  com::Bstr Name(int32_t name) const;
  size_t NameCount() const { return names_.size(); }
  // Lets the table that finds a name's number go until a name is given again, which makes it
  // again: a run only reads names, and a large one wants the room.
  void LetNameTableGo();

  // Records go on in rising number. Throws std::system_error when the temporary file fails.
  size_t Count() const { return count_; }
  std::optional<int32_t> LastNumber() const { return last_; }
  uint32_t Append(const ObservationRecord& record);
  ObservationRecord At(uint32_t index) const;
  void Put(uint32_t index, const ObservationRecord& record);
  std::optional<uint32_t> Find(int32_t number) const;
  // Every record in order, read back a block at a time.
  template <class Visit>
  void ForEach(Visit&& visit) const;

  // The view of a record while one is alive (its identity, not counted).
  IUnknown* View(uint32_t index) const;
  void SetView(uint32_t index, IUnknown* identity, RecordView* view);
  void ForgetView(uint32_t index);

 private:
  // The names' numbers by hash, open addressed (a table of nodes costs a miss per node and ~50
  // bytes a name), in many tables chosen by the hash's high bits that each grow on their own: a
  // single table would hold its old and new slots side by side while it grew, at a million
  // names 50 MB.
  struct NameSlot {
    uint32_t hash = 0;
    int32_t number = ObservationRecord::kNoName;  // kNoName: empty
  };
  struct NameTable {
    std::unique_ptr<NameSlot[]> slots;
    uint32_t size = 0;  // at most three quarters used
    uint32_t used = 0;
  };
  static constexpr int kNameTableBits = 8;
  static constexpr uint32_t kFirstSlots = 16, kSmallSlots = 1024;

  // A name's number by the tables of names.
  int32_t NumberOf(std::string_view name);
  // The tables of names, with every name there is.
  void MakeNameTables();
  // The table of a name's hash, and where its slot is looked for first there.
  static NameTable& TableOf(std::vector<NameTable>& tables, size_t hash);
  static uint32_t SlotOf(const NameTable& table, uint32_t hash);
  static uint32_t NextSlot(const NameTable& table, uint32_t at) {
    return at + 1 == table.size ? 0 : at + 1;
  }
  // Puts a slot of a name not in `table`.
  static void Place(NameTable& table, NameSlot slot);
  // Counts a slot just filled, and grows the table when it is three quarters used.
  static void Filled(NameTable& table) {
    if (++table.used * 4 > table.size * 3) Grow(table);
  }
  static void Grow(NameTable& table);
  void ReadBlock(uint32_t first, size_t count, ObservationRecord* into) const;

  std::unique_ptr<SpillFile> file_;  // made with the first record
  size_t count_ = 0;
  std::optional<int32_t> last_;
  // The names' characters, and where each name begins there, by number.
  PackedTexts nameTexts_;
  FixedBlocks<uint32_t> names_;        // a vector would copy itself as it doubled
  std::vector<NameTable> nameTables_;  // none while let go
  // The names given last, the latest first: a method names a setup's station and backsight in
  // each of its observations and a target in two, so most names are met here, without a hash
  // or a look into the table. Told apart by their length and their first and last 8 bytes
  // (whole, up to 16 characters), read without a call.
  struct NameKey {
    uint64_t first = 0, last = 0;
    size_t size = 0;
    bool operator==(const NameKey&) const = default;
  };
  struct RecentName {
    NameKey key{0, 0, SIZE_MAX};  // no name's while none was given
    int32_t number = ObservationRecord::kNoName;
  };
  static NameKey KeyOf(std::string_view name);
  std::array<RecentName, 4> recent_;
  struct LiveView {
    IUnknown* identity = nullptr;
    RecordView* view = nullptr;  // null: a free slot
    uint32_t index = 0;
  };
  // The views made last are kept apart: a method holds an observation or two at a time, and the
  // factory the last of each kind it made.
  std::array<LiveView, 4> lastViews_;
  size_t nextOut_ = 0;                            // the slot whose view goes to views_ next
  std::unordered_map<uint32_t, LiveView> views_;  // the others
};

template <class Visit>
void ObservationRecords::ForEach(Visit&& visit) const {
  constexpr size_t kBlock = 1024;
  auto block = std::make_unique<ObservationRecord[]>(kBlock);
  for (size_t first = 0; first < count_; first += kBlock) {
    const size_t n = std::min(kBlock, count_ - first);
    ReadBlock(static_cast<uint32_t>(first), n, block.get());
    for (size_t i = 0; i < n; ++i) visit(block[i]);
  }
}

}  // namespace surveycore
