// PrivateDataViews: what a generic data set keeps of the objects presenting its records, by the
// records' places. Few records have an object at a time (an import lets go of each object once
// its record is read), so the entries are found through an open-addressed table rather than kept
// in a cell for every record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace surveycore {

class PrivateDataViews {
 public:
  // The entry of `place`; 0 for none.
  uintptr_t At(uint32_t place) const;
  // Sets the entry of `place`; 0 takes it away.
  void Set(uint32_t place, uintptr_t entry);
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
