#include "PrivateDataParents.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "PrivateDataSet.h"

namespace surveycore {

HRESULT PrivateDataParents::ParentOf(const Relation& relation, com::ComPtr<IDataObject>* parent) {
  if (!relation.set) {
    *parent = relation.parent;
    return *parent ? S_OK : E_FAIL;
  }
  return relation.set->RecordObject(relation.id, parent->ReleaseAndGetAddressOf());
}

IDataObject* PrivateDataParents::PeekParent(const Relation& relation) {
  return relation.set ? relation.set->LiveObject(relation.id) : relation.parent.Get();
}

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

void PrivateDataParents::Rehash() {
  size_t size = 64;
  while (size < 4 * (usedRelations_ - freeRelations_.size() + 1)) size *= 2;
  std::vector<uint32_t> old(size, 0);
  std::swap(old, slots_);
  const uint32_t oldMask = pairMask_;
  const uint64_t room = std::bit_ceil(std::max<uint64_t>(uint64_t{usedRelations_} * 2 + 4, 256));
  pairMask_ = static_cast<uint32_t>(std::min<uint64_t>(room, uint64_t{1} << 32) - 1);
  filledSlots_ = 0;
  for (uint32_t slot : old)
    if (slot && slot != kRemovedSlot) {
      const uint32_t pair = slot & oldMask;
      const Relation& relation = RelationAt(pair);
      const uint64_t hash = HashOf(relation.identity, relation.role);
      slots_[SlotOf(relation.identity, relation.role, hash)] = SlotValue(pair, hash);
      ++filledSlots_;
    }
}

void PrivateDataParents::Expect(PrivateDataIdentity identity, int32_t role) {
  if (slots_.empty() || !identity) return;
  if (expectedIdentity_ == identity && expectedRole_ == role) {
    // Expected again: its slot has come by now.
    expectedIdentity_ = 0;
    SendForPair(identity, role);
    return;
  }
  __builtin_prefetch(
      &slots_[static_cast<size_t>(HashOf(identity, role) >> 32) & (slots_.size() - 1)]);
  expectedIdentity_ = identity;
  expectedRole_ = role;
}

void PrivateDataParents::SendForExpected(PrivateDataIdentity asked, int32_t role) {
  const PrivateDataIdentity expected = std::exchange(expectedIdentity_, 0);
  if (expected != asked || expectedRole_ != role) SendForPair(expected, expectedRole_);
}

void PrivateDataParents::SendForPair(PrivateDataIdentity identity, int32_t role) {
  if (slots_.empty()) return;
  const uint64_t hash = HashOf(identity, role);
  const uint32_t check = SlotValue(0, hash);
  const size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>(hash >> 32) & mask;; at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (!slot) return;
    if (slot == kRemovedSlot || (slot & ~pairMask_) != check) continue;
    __builtin_prefetch(&RelationAt(slot & pairMask_));  // the first likely one
    return;
  }
}

uint32_t PrivateDataParents::MakePair(IDataObject* parent, int32_t role,
                                      PrivateDataIdentity identity, PrivateDataSet* recordSet,
                                      int32_t recordId) {
  if ((filledSlots_ + 1) * 2 > slots_.size() || usedRelations_ + 1 >= pairMask_) Rehash();
  const uint64_t hash = HashOf(identity, role);
  uint32_t& slot = slots_[SlotOf(identity, role, hash)];
  uint32_t pair = 0;
  if (freeRelations_.empty()) {
    relations_.Reach(usedRelations_);
    pair = ++usedRelations_;
  } else {
    pair = freeRelations_.back();
    freeRelations_.pop_back();
  }
  slot = SlotValue(pair, hash);
  ++filledSlots_;
  if (recordSet) {
    if (std::find(sources_.begin(), sources_.end(), recordSet) == sources_.end()) {
      sources_.push_back(recordSet);
      recordSet->AddDependent(this);
    }
    recordSet->HeldAsParent(recordId);
    RelationAt(pair) = {nullptr, recordSet, identity, recordId, role, 0};
  } else {
    RelationAt(pair) = {parent, nullptr, identity, 0, role, 0};
  }
  recent_[RecentOf(identity, role)] = {identity, role, pair};
  return pair;
}

void PrivateDataParents::HandOver(PrivateDataSet* set, int32_t id) {
  for (uint32_t pair = 1; pair <= usedRelations_; ++pair) {
    Relation& relation = RelationAt(pair);
    if (relation.set != set || (id && relation.id != id)) continue;
    com::ComPtr<IDataObject> object;
    // A record that cannot be presented leaves its holders with no object for it.
    set->RecordObject(relation.id, object.ReleaseAndGetAddressOf());
    relation.parent = std::move(object);
    relation.set = nullptr;
  }
  if (!id) sources_.erase(std::remove(sources_.begin(), sources_.end(), set), sources_.end());
}

void PrivateDataParents::ForgetSources() {
  for (PrivateDataSet* source : std::exchange(sources_, {})) source->RemoveDependent(this);
}

void PrivateDataParents::FreeLink(uint32_t at) {
  SetLink(at, {0, freeLink_});
  freeLink_ = at;
}

void PrivateDataParents::Drop(uint32_t relation, std::vector<com::ComPtr<IDataObject>>& released) {
  Relation& pair = RelationAt(relation);
  if (--pair.holders) return;
  slots_[SlotOf(pair.identity, pair.role, HashOf(pair.identity, pair.role))] = kRemovedSlot;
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
    com::ComPtr<IDataObject> parent;
    if (SUCCEEDED(ParentOf(RelationAt(head.relation), &parent)))
      parents.Add(std::move(parent), RelationAt(head.relation).role);
    Drop(head.relation, released);
    PopHead(place);
  }
}

void PrivateDataParents::Clear(uint32_t place) {
  RemoveIf(place, [](const Relation&) { return true; });
}

void PrivateDataParents::Reset() {
  // The parents go once the pairs are empty: one may be the last holder of an object of the set.
  ForgetSources();
  PooledCells<Relation> relations;
  std::swap(relations, relations_);
  heads_.Reset();
  links_.Reset();
  usedLinks_ = 0;
  freeLink_ = 0;
  usedRelations_ = 0;
  freeRelations_ = {};
  slots_ = {};
  pairMask_ = 0;
  filledSlots_ = 0;
  std::fill(std::begin(recent_), std::end(recent_), Recent{});
  expectedIdentity_ = 0;
}

}  // namespace surveycore
