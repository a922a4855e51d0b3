#include "OpenTable.h"

#include <utility>

namespace surveycore {

size_t OpenTable::Home(uint32_t place) const {
  // Places are numbered in turn and mostly visited in turn: eight neighbours share a block of
  // eight slots (two cache lines), so that a walk over a large table misses the cache once for
  // eight of them, while the high bits of the product spread the blocks apart.
  constexpr uint32_t kBlockBits = 3;
  const uint64_t block = (uint64_t{place >> kBlockBits} * 0x9E3779B97F4A7C15ull) >> 32;
  const uint64_t slot = (block << kBlockBits) | (place & ((1u << kBlockBits) - 1));
  return static_cast<size_t>(slot) & (slots_.size() - 1);
}

size_t OpenTable::SlotOf(uint32_t place) const {
  const size_t mask = slots_.size() - 1;
  size_t at = Home(place);
  while (slots_[at].entry && slots_[at].place != place) at = (at + 1) & mask;
  return at;
}

uintptr_t OpenTable::At(uint32_t place) const {
  return slots_.empty() ? 0 : slots_[SlotOf(place)].entry;
}

void OpenTable::Resize(size_t size) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(size, Slot{});
  for (const Slot& slot : old)
    if (slot.entry) slots_[SlotOf(slot.place)] = slot;
}

void OpenTable::Set(uint32_t place, uintptr_t entry) {
  if (!entry) {
    if (slots_.empty()) return;
    if (const size_t at = SlotOf(place); slots_[at].entry) Free(at);
    return;
  }
  if ((used_ + 1) * 2 > slots_.size()) Resize(slots_.empty() ? kLeast : slots_.size() * 2);
  Slot& slot = slots_[SlotOf(place)];
  if (!slot.entry) ++used_;
  slot = {place, entry};
}

void OpenTable::Free(size_t at) {
  const size_t mask = slots_.size() - 1;
  size_t gap = at;
  for (size_t next = (gap + 1) & mask; slots_[next].entry; next = (next + 1) & mask) {
    // An entry may fill the gap when the gap lies between its home and where it is.
    if (((next - Home(slots_[next].place)) & mask) >= ((next - gap) & mask)) {
      slots_[gap] = slots_[next];
      gap = next;
    }
  }
  slots_[gap] = {};
  // A step that held many objects at once gives the room back as they go.
  if (--used_ * 8 < slots_.size() && slots_.size() > kLeast) Resize(slots_.size() / 2);
}

void OpenTable::Reset() {
  slots_ = std::vector<Slot>();
  used_ = 0;
}

}  // namespace surveycore
