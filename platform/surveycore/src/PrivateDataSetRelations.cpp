#include "PrivateDataSetRelations.h"

#include <utility>

namespace surveycore {

size_t PrivateDataSetRelations::SlotOf(IUnknown* parent) const {
  // Objects are aligned and laid out at regular strides: the high bits of the product mix every
  // bit of the address.
  const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent));
  const size_t mask = slots_.size() - 1;
  size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (slots_[at].parent && slots_[at].parent != parent) at = (at + 1) & mask;
  return at;
}

void PrivateDataSetRelations::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  for (const Slot& slot : old)
    if (slot.parent) slots_[SlotOf(slot.parent)] = slot;
}

void PrivateDataSetRelations::Add(IUnknown* parent, int32_t id, int32_t role) {
  if (!parent) return;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(parent)];
  if (!slot.parent) {
    slot.parent = parent;
    ++used_;
  }
  int32_t at = freeEntry_;
  if (at >= 0) {
    freeEntry_ = entries_.Get(static_cast<size_t>(at)).next;
  } else {
    at = usedEntries_++;
    entries_.Reach(static_cast<size_t>(at));
  }
  entries_.Set(static_cast<size_t>(at), {id, role, slot.head});
  slot.head = at;
}

void PrivateDataSetRelations::Remove(IUnknown* parent, int32_t id, int32_t role) {
  if (!parent || slots_.empty()) return;
  Slot& slot = slots_[SlotOf(parent)];
  // A parent whose chain empties keeps its slot: the key may come back, and the table is
  // cleared with the set.
  for (int32_t before = -1, at = slot.head; at >= 0;) {  // `before` -1: the slot
    const Entry entry = entries_.Get(static_cast<size_t>(at));
    if (entry.id != id || entry.role != role) {
      before = at;
      at = entry.next;
      continue;
    }
    if (before < 0) {
      slot.head = entry.next;
    } else {
      Entry previous = entries_.Get(static_cast<size_t>(before));
      previous.next = entry.next;
      entries_.Set(static_cast<size_t>(before), previous);
    }
    entries_.Set(static_cast<size_t>(at), {entry.id, entry.role, freeEntry_});
    freeEntry_ = at;
    return;
  }
}

std::vector<int32_t> PrivateDataSetRelations::Children(IUnknown* parent,
                                                       const int32_t* role) const {
  std::vector<int32_t> ids;
  if (!parent || slots_.empty()) return ids;
  for (int32_t at = slots_[SlotOf(parent)].head; at >= 0;) {
    const Entry entry = entries_.Get(static_cast<size_t>(at));
    if (!role || entry.role == *role) ids.push_back(entry.id);
    at = entry.next;
  }
  return ids;
}

void PrivateDataSetRelations::Clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  entries_.Reset();
  usedEntries_ = 0;
  used_ = 0;
  freeEntry_ = -1;
}

}  // namespace surveycore
