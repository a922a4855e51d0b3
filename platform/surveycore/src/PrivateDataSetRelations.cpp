#include "PrivateDataSetRelations.h"

#include <algorithm>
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
  // The waiting entries name slots of the table that goes.
  Settle();
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  for (const Slot& slot : old)
    if (slot.parent) slots_[SlotOf(slot.parent)] = slot;
}

void PrivateDataSetRelations::Add(IUnknown* parent, int32_t id, int32_t role) {
  if (!parent) return;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const size_t at = SlotOf(parent);
  Slot& slot = slots_[at];
  if (!slot.parent) {
    slot.parent = parent;
    ++used_;
  }
  if (waiting_.size() == kBatch) Settle();
  if (slot.waiting >= waiting_.size() || waiting_[slot.waiting].slot != at)
    slot.waiting = static_cast<uint32_t>(waiting_.size());
  waiting_.push_back({static_cast<uint32_t>(at), id, role});
}

void PrivateDataSetRelations::Settle() {
  if (waiting_.empty()) return;
  // By parent, as the parents came, and each parent's last added first, as its chain reads.
  std::vector<uint64_t> order(waiting_.size());
  for (size_t i = 0; i < waiting_.size(); ++i)
    order[i] = uint64_t{slots_[waiting_[i].slot].waiting} << 32 | (waiting_.size() - 1 - i);
  std::sort(order.begin(), order.end());
  for (size_t begin = 0; begin < order.size();) {
    const uint32_t slot = waiting_[waiting_.size() - 1 - (order[begin] & 0xFFFFFFFFu)].slot;
    size_t end = begin;
    while (end < order.size() && order[end] >> 32 == order[begin] >> 32) ++end;
    const int32_t first = usedEntries_;
    entries_.Reach(static_cast<size_t>(first) + (end - begin) - 1);
    for (size_t i = begin; i < end; ++i) {
      const Waiting& entry = waiting_[waiting_.size() - 1 - (order[i] & 0xFFFFFFFFu)];
      const int32_t next = i + 1 < end ? usedEntries_ + 1 : slots_[slot].head;
      entries_.Set(static_cast<size_t>(usedEntries_++), {entry.id, entry.role, next});
    }
    slots_[slot].head = first;
    begin = end;
  }
  // A set indexed once holds no batch for the rest of its life.
  std::vector<Waiting>().swap(waiting_);
}

void PrivateDataSetRelations::Remove(IUnknown* parent, int32_t id, int32_t role) {
  if (!parent || slots_.empty()) return;
  Settle();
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
    return;
  }
}

std::vector<int32_t> PrivateDataSetRelations::Children(IUnknown* parent, const int32_t* role) {
  std::vector<int32_t> ids;
  if (!parent || slots_.empty()) return ids;
  Settle();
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
  std::vector<Waiting>().swap(waiting_);
}

}  // namespace surveycore
