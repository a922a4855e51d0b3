#include "PrivateDataSetRelations.h"

#include <utility>

namespace surveycore {

size_t PrivateDataSetRelations::SlotOf(PrivateDataIdentity parent) const {
  // Objects are aligned and laid out at regular strides, records numbered in turn: the high bits
  // of the product mix every bit of the identity.
  const auto key = static_cast<uint64_t>(parent);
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

void PrivateDataSetRelations::Add(PrivateDataIdentity parent, int32_t id, int32_t role) {
  if (!parent) return;
  if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
  const size_t at = SlotOf(parent);
  Slot& slot = slots_[at];
  if (!slot.parent) {
    slot.parent = parent;
    ++used_;
  }
  if (waiting_.size() == kBatch) Settle();
  if (slot.waiting >= waiting_.size() || waiting_[slot.waiting].slot != at)
    slot.waiting = static_cast<uint32_t>(waiting_.size());
  waiting_.push_back({static_cast<uint32_t>(at), id, role, slot.waiting});
}

void PrivateDataSetRelations::Settle() {
  if (waiting_.empty()) return;
  // By parent, as the parents came, and each parent's last added first, as its chain reads: the
  // entries are counted by their parent's first one, then placed from the last, in two walks
  // rather than a sort, and without going back to the parents' slots.
  const size_t count = waiting_.size();
  std::vector<uint32_t> begin(count + 1, 0);  // of the group led by each first entry
  for (const Waiting& entry : waiting_) ++begin[entry.first + 1];
  for (size_t i = 1; i <= count; ++i) begin[i] += begin[i - 1];
  std::vector<uint32_t> order(count);
  for (size_t i = count; i-- > 0;) order[begin[waiting_[i].first]++] = static_cast<uint32_t>(i);
  for (size_t start = 0; start < count;) {
    const Waiting& leader = waiting_[order[start]];
    size_t end = start;
    while (end < count && waiting_[order[end]].first == leader.first) ++end;
    const int32_t first = usedEntries_;
    entries_.Reach(static_cast<size_t>(first) + (end - start) - 1);
    for (size_t i = start; i < end; ++i) {
      const Waiting& entry = waiting_[order[i]];
      const int32_t next = i + 1 < end ? usedEntries_ + 1 : slots_[leader.slot].head;
      entries_.Set(static_cast<size_t>(usedEntries_++), {entry.id, entry.role, next});
    }
    slots_[leader.slot].head = first;
    start = end;
  }
  // A set indexed once holds no batch for the rest of its life.
  std::vector<Waiting>().swap(waiting_);
}

void PrivateDataSetRelations::Remove(PrivateDataIdentity parent, int32_t id, int32_t role) {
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

std::vector<int32_t> PrivateDataSetRelations::Children(PrivateDataIdentity parent,
                                                       const int32_t* role) {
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
