/*
 * Keeps a chain of links for each place, where a link names either a counted pair or a record of
 * another set. New pairs enter the hash table through MakePair, and links to records go through
 * AddRecord, which also registers this with their set. HandOver later turns such links into links
 * to pairs without moving them in their chains. Removal drops the holder count and frees the link,
 * while the parent references wait in a list until the caller is done.
 */
#include "PrivateDataParents.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "PrivateDataSet.h"

namespace surveycore {

HRESULT PrivateDataParents::ParentOf(const Relation& relation, com::ComPtr<IDataObject>* parent) {
  if (!relation.set) {
    *parent = relation.parent;
    // A pair can have no object, when HandOver could not get one for its record.
    return *parent ? S_OK : E_FAIL;
  }
  return relation.set->RecordObject(relation.id, parent->ReleaseAndGetAddressOf());
}

IDataObject* PrivateDataParents::PeekParent(const Relation& relation) {
  return relation.set ? relation.set->LiveObject(relation.id) : relation.parent.Get();
}

PrivateDataParents::Relation PrivateDataParents::RecordRelation(const Link& link) const {
  // Needs a kind whose set is not yet null. On a 64-bit platform, serial 2 and id 5 give the
  // identity 2 << 33 | 5 << 1 | 1, or 17179869195.
  const RecordKind& kind = kinds_[link.relation - 1];
  return {nullptr,     kind.set,  PrivateDataRecordIdentity(kind.set->Serial(), link.record),
          link.record, kind.role, 0};
}

size_t PrivateDataParents::Count(uint32_t place) const {
  size_t count = 0;
  for (Link link = HeadOf(place); link.relation; link = link.next ? LinkAt(link.next) : Link{})
    ++count;
  return count;
}

bool PrivateDataParents::At(uint32_t place, size_t index, Relation* relation) const {
  Link link = HeadOf(place);
  for (; index > 0 && link.relation; --index) link = link.next ? LinkAt(link.next) : Link{};
  if (!link.relation) return false;
  *relation = link.record ? RecordRelation(link) : RelationAt(link.relation);
  return true;
}

void PrivateDataParents::Rehash() {
  // Counts the live pairs and the one about to be made: 100 live pairs need 404 slots, so the
  // table gets 512.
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
      // Old slots were packed with the old mask, so the pair number must be read with that one,
      // not with the new `pairMask_`.
      const uint32_t pair = slot & oldMask;
      const Relation& relation = RelationAt(pair);
      const uint64_t hash = HashOf(relation.identity, relation.role);
      slots_[SlotOf(relation.identity, relation.role, hash)] = SlotValue(pair, hash);
      ++filledSlots_;
    }
}

uint32_t PrivateDataParents::MakePair(IDataObject* parent, int32_t role,
                                      PrivateDataIdentity identity) {
  // Keeping half the slots empty lets every probe in SlotOf end. The first call also comes through
  // here, as SlotOf cannot work on a table of no slots.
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
  // Holders start at 0; Add or HandOver counts each link that takes the pair.
  RelationAt(pair) = {parent, nullptr, identity, 0, role, 0};
  recent_[RecentOf(identity, role)] = {identity, role, pair};
  return pair;
}

void PrivateDataParents::AddRecord(uint32_t place, PrivateDataSet* set, int32_t role, int32_t id,
                                   uint32_t recordPlace, End end) {
  auto kind = std::find_if(kinds_.begin(), kinds_.end(), [&](const RecordKind& known) {
    return known.set == set && known.role == role;
  });
  if (kind == kinds_.end()) {
    // A set is told once, even when its records are held in several roles.
    if (std::none_of(kinds_.begin(), kinds_.end(),
                     [&](const RecordKind& known) { return known.set == set; }))
      set->AddDependent(this);
    kinds_.push_back({set, role});
    kind = kinds_.end() - 1;
  }
  set->HeldAsParent(recordPlace);
  // `id` must not be 0, since a link whose record is 0 is read as naming a pair.
  Append(place, {static_cast<uint32_t>(kind - kinds_.begin()) + 1, 0, id}, end);
}

void PrivateDataParents::HandOver(PrivateDataSet* set, int32_t id) {
  // Each record handed over is presented by one object, which a pair of each role holds.
  std::unordered_map<int32_t, com::ComPtr<IDataObject>> objects;
  auto handOver = [&](Link& link) {
    if (!link.record || kinds_[link.relation - 1].set != set || (id && link.record != id))
      return false;
    const Relation record = RecordRelation(link);
    com::ComPtr<IDataObject>& object = objects[link.record];
    // A record that cannot be presented leaves its holders with no object for it.
    if (!object) set->RecordObject(link.record, object.ReleaseAndGetAddressOf());
    // The pair keeps the record's identity as its key, so lookups by that identity still match
    // after the handover.
    uint32_t pair = Find(record.identity, record.role);
    if (!pair) pair = MakePair(object.Get(), record.role, record.identity);
    ++RelationAt(pair).holders;
    link = {pair, link.next, 0};
    return true;
  };
  for (uint32_t place = 0; place < heads_.Size(); ++place) {
    Link head = heads_.Get(place);
    if (head.record && handOver(head)) heads_.Set(place, head);
  }
  // This walks free links too; FreeLink left their record 0, so they are passed over.
  for (uint32_t at = 1; at <= usedLinks_; ++at) {
    Link link = LinkAt(at);
    if (link.record && handOver(link)) SetLink(at, link);
  }
  // The kinds are emptied below, not erased, because links number them by position.
  if (id) return;
  // Its kinds name no record any longer, and a set made later in its place is another.
  for (RecordKind& kind : kinds_)
    if (kind.set == set) kind.set = nullptr;
}

void PrivateDataParents::ForgetSources() {
  std::vector<PrivateDataSet*> told;
  for (const RecordKind& kind : std::exchange(kinds_, {}))
    if (kind.set && std::find(told.begin(), told.end(), kind.set) == told.end()) {
      told.push_back(kind.set);
      kind.set->RemoveDependent(this);
    }
}

void PrivateDataParents::FreeLink(uint32_t at) {
  SetLink(at, {0, freeLink_});
  freeLink_ = at;
}

void PrivateDataParents::Drop(const Link& link, std::vector<com::ComPtr<IDataObject>>& released) {
  if (link.record) return;
  const uint32_t relation = link.relation;
  Relation& pair = RelationAt(relation);
  if (--pair.holders) return;
  // Writing 0 here would end the probe early for pairs placed further on. The slot must be found
  // before the pair is cleared, as SlotOf compares its identity and role.
  slots_[SlotOf(pair.identity, pair.role, HashOf(pair.identity, pair.role))] = kRemovedSlot;
  released.push_back(std::move(pair.parent));
  // Clearing the key also makes an entry for this pair in `recent_` fail the check in Find.
  pair = {};
  freeRelations_.push_back(relation);
}

void PrivateDataParents::PopHead(uint32_t place) {
  const Link head = heads_.Get(place);
  if (!head.next) {
    heads_.Set(place, {});
    return;
  }
  // With a chain of head, 7, 9, the contents of link 7 move into the head, which then points to 9,
  // and cell 7 becomes free.
  heads_.Set(place, LinkAt(head.next));
  FreeLink(head.next);
}

void PrivateDataParents::MoveOut(uint32_t place, PrivateDataObjectParents& parents) {
  std::vector<com::ComPtr<IDataObject>> released;
  for (Link head = HeadOf(place); head.relation; head = heads_.Get(place)) {
    // A copy, because Drop may clear the pair while its parent is still needed. A parent that
    // cannot be had is left out of `parents`, but its link goes all the same.
    const Relation relation = head.record ? RecordRelation(head) : RelationAt(head.relation);
    com::ComPtr<IDataObject> parent;
    if (SUCCEEDED(ParentOf(relation, &parent))) parents.Add(std::move(parent), relation.role);
    Drop(head, released);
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
  freeRelations_ = std::vector<uint32_t>();
  slots_ = std::vector<uint32_t>();
  pairMask_ = 0;
  filledSlots_ = 0;
  // Find reads the pair of a recent entry before it looks at the table, so entries left here would
  // name pairs that are gone.
  std::fill(std::begin(recent_), std::end(recent_), Recent{});
}

}  // namespace surveycore
