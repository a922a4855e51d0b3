// SpillPages: pages of one size, numbered from 0, that live in a SpillFile while a bounded number
// of them is cached in memory: what grows with a book (a set's values, its records' links) costs
// the process no more than its window. A page leaves the window for the one asked for that has
// waited longest unused (a clock), and is written back only when it changed, to its own place in
// the file (by its number). A page missed is read with the pages numbered after it that are out of
// the window too, as many as were of use lately: pages are mostly asked for in runs. The file is
// made when the first page leaves the window: a small set never has one. Where the file cannot be
// made or takes no more, the window grows instead: memory rather than a lost value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "surveycore/SpillFile.h"

namespace surveycore {

class SpillPages {
 public:
  // `cachedPages` at least 3: the pages of the last two asks stay in the window.
  SpillPages(size_t pageBytes, size_t cachedPages);
  ~SpillPages();
  SpillPages(const SpillPages&) = delete;
  SpillPages& operator=(const SpillPages&) = delete;

  size_t PageBytes() const { return pageBytes_; }
  uint32_t Count() const { return static_cast<uint32_t>(slotOf_.size()); }
  // Makes pages, zeroed, up to `page`.
  void Reach(uint32_t page);
  // The bytes of `page` (below Count), to read or to change. They stay where they are until two
  // other pages have been asked for.
  const std::byte* Read(uint32_t page) { return Bytes(page, false); }
  std::byte* Write(uint32_t page) { return Bytes(page, true); }
  // Copies a value of T at `offset` of `page`, or over it.
  template <class T>
  T Get(uint32_t page, size_t offset) {
    T value;
    std::memcpy(&value, Read(page) + offset, sizeof value);
    return value;
  }
  template <class T>
  void Put(uint32_t page, size_t offset, const T& value) {
    std::memcpy(Write(page) + offset, &value, sizeof value);
  }
  // The pages taken as one run of bytes, page after page: copies `size` bytes at `offset` of the
  // run, or over them, making the pages a write reaches.
  void ReadBytes(uint64_t offset, void* data, size_t size);
  void WriteBytes(uint64_t offset, const void* data, size_t size);
  // Forgets every page; the file goes with them.
  void Reset();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Slot {
    uint32_t page = kNone;
    bool dirty = false;
    bool used = false;   // asked for since the clock last passed
    bool ahead = false;  // read ahead and not asked for yet
  };

  std::byte* Bytes(uint32_t page, bool change) {
    // The page asked for last stays in its slot, marked used, until another one is asked for:
    // most asks, so they take no call.
    if (page == last_[0] && (lastDirty_ || !change)) [[likely]]
      return lastBytes_;
    return Ask(page, change);
  }
  // Bytes for a page other than the last asked for, or the last to be changed now.
  std::byte* Ask(uint32_t page, bool change);
  // Brings `page` into the window and makes it the last asked for.
  void Bring(uint32_t page);
  // Reads `page` from the file, with those after it that are out of the window.
  void Load(uint32_t page);
  // A slot for another page: a new one while the window has room, else one whose page leaves.
  uint32_t FreeSlot();
  // Writes the page in `slot` to the file; false when the file refuses it.
  bool WriteBack(uint32_t slot);
  // Writes the page in `slot`, which the file holds, with the changed pages after it.
  void WriteBackRun(uint32_t slot);

  size_t pageBytes_;
  size_t cachedPages_;
  std::vector<uint32_t> slotOf_;  // by page: its slot, or kNone while it is in the file only
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<std::byte[]>> memory_;  // by slot
  uint32_t hand_ = 0;
  // Pages a miss reads: more while pages read ahead are asked for, fewer while they leave unasked.
  uint32_t run_ = 2;
  uint32_t last_[2] = {kNone, kNone};  // the pages of the last two asks
  std::byte* lastBytes_ = nullptr;     // of last_[0]
  bool lastDirty_ = false;             // whether last_[0] is marked changed
  std::unique_ptr<SpillFile> file_;
  bool unbounded_ = false;  // the file refused a page
};

// SpillCells: cells of a plain type by number, in the pages of a SpillPages of 4 KB each: what
// PooledCells holds in memory, for what grows with a book. Cells are read and written by copy.
template <class T>
class SpillCells {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  static constexpr size_t kPageCells = 4096 / sizeof(T);

  explicit SpillCells(size_t cachedPages) : pages_(kPageCells * sizeof(T), cachedPages) {}
  size_t Size() const { return size_t{pages_.Count()} * kPageCells; }
  // Makes the cells up to `index`, each zero.
  void Reach(size_t index) {
    // Mostly made already: a cell is reached as it is added.
    if (index >= Size()) pages_.Reach(static_cast<uint32_t>(index / kPageCells));
  }
  T Get(size_t index) const {
    return pages_.Get<T>(static_cast<uint32_t>(index / kPageCells), index % kPageCells * sizeof(T));
  }
  void Set(size_t index, const T& value) {
    pages_.Put(static_cast<uint32_t>(index / kPageCells), index % kPageCells * sizeof(T), value);
  }
  // Forgets every cell.
  void Reset() { pages_.Reset(); }

 private:
  mutable SpillPages pages_;
};

}  // namespace surveycore
