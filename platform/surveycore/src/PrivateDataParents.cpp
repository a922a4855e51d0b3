#include "PrivateDataParents.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace surveycore {

size_t PrivateDataParents::Count(uint32_t place) const {
  size_t count = 0;
  ForEach(place, [&](const Relation&) { ++count; });
  return count;
}

const PrivateDataParents::Relation* PrivateDataParents::At(uint32_t place, size_t index) const {
  Link link = HeadOf(place);
  for (; index > 0 && link.relation; --index) link = link.next ? LinkAt(link.next) : Link{};
  return link.relation ? &RelationAt(link.relation) : nullptr;
}

size_t PrivateDataParents::SlotOf(const IDataObject* parent, int32_t role) const {
  // Objects are aligned and laid out at regular strides: the high bits of the product mix every
  // bit of the address.
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent)) ^
                       static_cast<uint64_t>(static_cast<uint32_t>(role)) << 3;
  const size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;;
       at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (!slot) return at;
    if (slot == kRemovedSlot) continue;
    const Relation& relation = RelationAt(slot);
    if (relation.parent.Get() == parent && relation.role == role) return at;
  }
}

void PrivateDataParents::Rehash() {
  size_t size = 64;
  while (size < 4 * (usedRelations_ - freeRelations_.size() + 1)) size *= 2;
  std::vector<uint32_t> old(size, 0);
  std::swap(old, slots_);
  filledSlots_ = 0;
  for (uint32_t slot : old)
    if (slot && slot != kRemovedSlot) {
      const Relation& relation = RelationAt(slot);
      slots_[SlotOf(relation.parent.Get(), relation.role)] = slot;
      ++filledSlots_;
    }
}

uint32_t PrivateDataParents::Find(IDataObject* parent, int32_t role) {
  uint32_t& recent = recent_[RecentOf(parent, role)];
  if (recent && RelationAt(recent).parent.Get() == parent && RelationAt(recent).role == role)
    return recent;
  if (slots_.empty()) return 0;
  const uint32_t found = slots_[SlotOf(parent, role)];
  if (found) recent = found;
  return found;
}

uint32_t PrivateDataParents::MakePair(IDataObject* parent, int32_t role, IUnknown* identity) {
  if ((filledSlots_ + 1) * 2 > slots_.size()) Rehash();
  uint32_t& slot = slots_[SlotOf(parent, role)];
  if (freeRelations_.empty()) {
    relations_.Reach(usedRelations_);
    slot = ++usedRelations_;
  } else {
    slot = freeRelations_.back();
    freeRelations_.pop_back();
  }
  ++filledSlots_;
  RelationAt(slot) = {parent, identity, role, 0};
  recent_[RecentOf(parent, role)] = slot;
  return slot;
}

void PrivateDataParents::Add(uint32_t place, uint32_t pair) {
  ++RelationAt(pair).holders;
  heads_.Reach(place);
  Link head = heads_.Get(place);
  if (!head.relation) {
    heads_.Set(place, {pair, 0});
    return;
  }
  uint32_t at = freeLink_;
  if (at) {
    freeLink_ = LinkAt(at).next;
  } else {
    links_.Reach(usedLinks_);
    at = ++usedLinks_;
  }
  SetLink(at, {pair, 0});
  if (!head.next) {
    heads_.Set(place, {head.relation, at});
    return;
  }
  uint32_t last = head.next;
  for (Link link = LinkAt(last); link.next; link = LinkAt(last)) last = link.next;
  SetLink(last, {LinkAt(last).relation, at});
}

void PrivateDataParents::FreeLink(uint32_t at) {
  SetLink(at, {0, freeLink_});
  freeLink_ = at;
}

void PrivateDataParents::Drop(uint32_t relation, std::vector<com::ComPtr<IDataObject>>& released) {
  Relation& pair = RelationAt(relation);
  if (--pair.holders) return;
  slots_[SlotOf(pair.parent.Get(), pair.role)] = kRemovedSlot;
  released.push_back(std::move(pair.parent));
  pair = {};
  freeRelations_.push_back(relation);
}

void PrivateDataParents::PopHead(uint32_t place) {
  const Link head = heads_.Get(place);
  if (!head.next) {
    heads_.Set(place, {});
    return;
  }
  heads_.Set(place, LinkAt(head.next));
  FreeLink(head.next);
}

void PrivateDataParents::MoveOut(uint32_t place, PrivateDataObjectParents& parents) {
  std::vector<com::ComPtr<IDataObject>> released;
  for (Link head = HeadOf(place); head.relation; head = heads_.Get(place)) {
    parents.Add(RelationAt(head.relation).parent, RelationAt(head.relation).role);
    Drop(head.relation, released);
    PopHead(place);
  }
}

void PrivateDataParents::Clear(uint32_t place) {
  RemoveIf(place, [](const Relation&) { return true; });
}

void PrivateDataParents::Reset() {
  // The parents go once the pairs are empty: one may be the last holder of an object of the set.
  PooledCells<Relation> relations;
  std::swap(relations, relations_);
  heads_.Reset();
  links_.Reset();
  usedLinks_ = 0;
  freeLink_ = 0;
  usedRelations_ = 0;
  freeRelations_ = {};
  slots_ = {};
  filledSlots_ = 0;
  std::fill(std::begin(recent_), std::end(recent_), 0);
}

}  // namespace surveycore
