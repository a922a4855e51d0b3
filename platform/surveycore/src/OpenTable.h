// OpenTable: entries found by a 32-bit key in one open-addressed table, for what holds a few
// entries of many at a time (the objects presenting a data set's records by place, the objects a
// survey dataset handed out by id). The key sits in the slot, so a search reads nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace surveycore {

class OpenTable {
 public:
  // The entry of `place`; 0 for none.
  uintptr_t At(uint32_t place) const;
  // Sets the entry of `place`; 0 takes it away.
  void Set(uint32_t place, uintptr_t entry);
  size_t size() const { return used_; }
  // Forgets every entry.
  void Reset();

 private:
  struct Slot {
    uint32_t place = 0;
    uintptr_t entry = 0;  // 0 for a free slot
  };
  // The slot of `place`, or the free one where it would go; the table is never full.
  size_t SlotOf(uint32_t place) const;
  size_t Home(uint32_t place) const;
  static constexpr size_t kLeast = 64;
  // Places the entries in a table of `size` slots, a power of two above twice their count.
  void Resize(size_t size);
  // Frees the slot `at`, moving up the entries after it that would not be found across a gap.
  void Free(size_t at);

  // A power of two long, at most half used and, but for the shortest, at least an eighth.
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace surveycore
