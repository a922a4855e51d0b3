// PrivateDataParents: the parents the records of a generic data set hold, each with its role, in
// the order related. The records of a set hold few parents between them, each many times (an
// import relates a million measurements to a few thousand points and setups), so each pair of a
// parent and a role is kept once, with its identity and the count of its holders, and found
// through an open-addressed table. A record's first relation is a link to its pair kept by place,
// the others a chain of such links in one pool: eight bytes a relation, in pages of a file behind
// a bounded window (SpillCells), so that the links of a million records cost no memory to speak of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "PooledCells.h"
#include "PrivateDataObjectParents.h"
#include "SpillPages.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "surveycore/DataObject.h"

namespace surveycore {

class PrivateDataParents {
 public:
  // A parent in a role, as the records hold it.
  struct Relation {
    com::ComPtr<IDataObject> parent;  // null while no record holds the pair
    IUnknown* identity = nullptr;     // the parent's (PrivateDataIdentityOf); held with it
    int32_t role = 0;
    uint32_t holders = 0;  // the links to the pair
  };

  PrivateDataParents() = default;
  PrivateDataParents(const PrivateDataParents&) = delete;
  PrivateDataParents& operator=(const PrivateDataParents&) = delete;
  ~PrivateDataParents() { Reset(); }

  size_t Count(uint32_t place) const;
  // The relation at `index` of `place`; null beyond its last.
  const Relation* At(uint32_t place, size_t index) const;
  // Calls `visit` with each relation of `place`, in order.
  template <class Visit>
  void ForEach(uint32_t place, Visit visit) const {
    for (Link link = HeadOf(place); link.relation; link = link.next ? LinkAt(link.next) : Link{})
      visit(std::as_const(RelationAt(link.relation)));
  }
  // The number of the pair of `parent` (the very pointer) and `role`; 0 when no record holds it.
  uint32_t Find(IDataObject* parent, int32_t role);
  // The pair of `parent` and `role` is about to be found: its slot is sent for now, and the pair
  // itself when it is expected again or at the next Find of another one, when the slot has come.
  // A hint: nothing changes.
  void Expect(const IDataObject* parent, int32_t role);
  // The pair numbered `pair` (Find, MakePair).
  const Relation& PairAt(uint32_t pair) const { return RelationAt(pair); }
  // A pair no record holds yet, of `parent`, `role` and the parent's `identity`; its number.
  uint32_t MakePair(IDataObject* parent, int32_t role, IUnknown* identity);
  // Where the relations of a record end: Add puts the next one there.
  struct End {
    uint32_t head = 0;          // the pair of its first relation; 0 for none
    uint32_t headNext = 0;      // the link after the first
    uint32_t last = 0;          // its last link after the first; 0 for none
    uint32_t lastRelation = 0;  // the pair of that link
  };
  // The end of the relations of `place`, walked once; `held` tells whether one of them is in
  // `role` to the parent of `identity` (none when that is null).
  End EndOf(uint32_t place, int32_t role, const IUnknown* identity, bool* held) const;
  // Adds a relation to `pair` at `end`, the end of those of `place` (nothing changed since).
  void Add(uint32_t place, uint32_t pair, End end);
  // Removes the relations of `place` that `match` accepts, the others keeping their order; how
  // many went. Parents no record holds any longer are let go once the chain is whole again.
  template <class Match>
  size_t RemoveIf(uint32_t place, Match match) {
    std::vector<com::ComPtr<IDataObject>> released;
    Link head = HeadOf(place);
    if (!head.relation) return 0;
    size_t removed = 0;
    for (uint32_t before = 0, at = head.next; at;) {  // `before` 0: the head
      const Link link = LinkAt(at);
      if (!match(std::as_const(RelationAt(link.relation)))) {
        before = at;
        at = link.next;
        continue;
      }
      if (before) {
        SetLink(before, {LinkAt(before).relation, link.next});
      } else {
        head.next = link.next;
        heads_.Set(place, head);
      }
      FreeLink(at);
      Drop(link.relation, released);
      ++removed;
      at = link.next;
    }
    if (match(std::as_const(RelationAt(head.relation)))) {
      Drop(head.relation, released);
      PopHead(place);
      ++removed;
    }
    return removed;
  }
  // Moves the relations of `place` into `parents`, in order, leaving none.
  void MoveOut(uint32_t place, PrivateDataObjectParents& parents);
  // Lets go of the relations of `place`.
  void Clear(uint32_t place);
  // Lets go of every relation.
  void Reset();

 private:
  // A record's relation, or the next free link; 0 ends a chain. Links and pairs are numbered from
  // 1. A record's first link, kept by place, has no relation while the record holds none.
  struct Link {
    uint32_t relation = 0;
    uint32_t next = 0;
  };
  static constexpr uint32_t kRemovedSlot = UINT32_MAX;  // a pair let go; lookups pass over it

  Link LinkAt(uint32_t at) const { return links_.Get(at - 1); }
  void SetLink(uint32_t at, Link link) { links_.Set(at - 1, link); }
  Relation& RelationAt(uint32_t at) { return relations_[at - 1]; }
  const Relation& RelationAt(uint32_t at) const { return relations_[at - 1]; }
  Link HeadOf(uint32_t place) const { return place < heads_.Size() ? heads_.Get(place) : Link{}; }
  // The link after the first takes its place; none is left when there is none.
  void PopHead(uint32_t place);
  // Puts the link `at` on the free list.
  void FreeLink(uint32_t at);
  // One holder fewer for the pair `relation`: one no record holds goes, its parent into
  // `released`.
  void Drop(uint32_t relation, std::vector<com::ComPtr<IDataObject>>& released);
  // Objects are aligned and laid out at regular strides: the product mixes every bit of the
  // address into its high bits, which pick the slot, and into the low ones, which check it.
  static uint64_t HashOf(const IDataObject* parent, int32_t role) {
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent)) ^
                         static_cast<uint64_t>(static_cast<uint32_t>(role)) << 3;
    return key * 0x9E3779B97F4A7C15ull;
  }
  // What the slot of `pair`, of key `hash`, holds.
  uint32_t SlotValue(uint32_t pair, uint64_t hash) const {
    return (static_cast<uint32_t>(hash) & ~pairMask_) | pair;
  }
  // The slot of the table that holds the pair, or the empty one where it would go.
  size_t SlotOf(const IDataObject* parent, int32_t role, uint64_t hash) const;
  // Sends for the pair the slots hold for the one expected, unless it is the one asked for now.
  void SendForExpected(const IDataObject* asked, int32_t role);
  // Sends for the pair the slots hold for `parent` and `role`, the first that may be it.
  void SendForPair(const IDataObject* parent, int32_t role);
  // Makes the table at least four times as long as its pairs, without the removed slots, and
  // leaves room in a slot for pair numbers up to twice those taken.
  void Rehash();

  SpillCells<Link> heads_{64};  // by place: each record's first link
  SpillCells<Link> links_{64};
  uint32_t usedLinks_ = 0;  // links ever taken
  uint32_t freeLink_ = 0;   // the first free link
  PooledCells<Relation> relations_;
  uint32_t usedRelations_ = 0;           // pairs ever taken
  std::vector<uint32_t> freeRelations_;  // of pairs let go
  // A power of two long: 0 empty, kRemovedSlot, else a pair's number in the bits of `pairMask_`
  // and bits of its key's hash above them: a lookup reads a pair only where those agree, as the
  // pairs passed over are mostly out of the cache.
  std::vector<uint32_t> slots_;
  uint32_t pairMask_ = 0;   // all ones: a pair number below it never makes kRemovedSlot
  size_t filledSlots_ = 0;  // pairs and removed slots
  // Pairs found lately, by a few bits of the parent's address and the role; each is checked
  // before it is taken, as it may be gone. The records read in turn mostly hold the same station
  // and setup.
  static constexpr size_t kRecent = 16;
  static size_t RecentOf(const IDataObject* parent, int32_t role) {
    return (reinterpret_cast<uintptr_t>(parent) / 8 ^ static_cast<uint32_t>(role)) % kRecent;
  }
  // Each with its key: a key of another pair is passed without reading that pair, mostly out of
  // the cache.
  struct Recent {
    const IDataObject* parent = nullptr;
    int32_t role = 0;
    uint32_t pair = 0;
  };
  Recent recent_[kRecent] = {};
  // The pair last expected and not found yet (Expect); a null parent for none.
  const IDataObject* expectedParent_ = nullptr;
  int32_t expectedRole_ = 0;
};

// Inline: an import relates every record it reads, two or three times.
inline size_t PrivateDataParents::SlotOf(const IDataObject* parent, int32_t role,
                                         uint64_t hash) const {
  const uint32_t check = SlotValue(0, hash);
  const size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>(hash >> 32) & mask;; at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (!slot) return at;
    if (slot == kRemovedSlot || (slot & ~pairMask_) != check) continue;
    const Relation& relation = RelationAt(slot & pairMask_);
    if (relation.parent.Get() == parent && relation.role == role) return at;
  }
}

inline uint32_t PrivateDataParents::Find(IDataObject* parent, int32_t role) {
  if (expectedParent_) SendForExpected(parent, role);
  Recent& recent = recent_[RecentOf(parent, role)];
  if (recent.parent == parent && recent.role == role && recent.pair &&
      RelationAt(recent.pair).parent.Get() == parent && RelationAt(recent.pair).role == role)
    return recent.pair;
  if (slots_.empty()) return 0;
  const uint32_t found = slots_[SlotOf(parent, role, HashOf(parent, role))] & pairMask_;
  if (found) recent = {parent, role, found};
  return found;
}

inline PrivateDataParents::End PrivateDataParents::EndOf(uint32_t place, int32_t role,
                                                         const IUnknown* identity,
                                                         bool* held) const {
  const Link head = HeadOf(place);
  End end{head.relation, head.next, 0, 0};
  auto check = [&](uint32_t pair) {
    const Relation& relation = RelationAt(pair);
    *held = *held || (identity && relation.role == role && relation.identity == identity);
  };
  *held = false;
  if (!head.relation) return end;
  check(head.relation);
  for (uint32_t at = head.next; at;) {
    const Link link = LinkAt(at);
    check(link.relation);
    end.last = at;
    end.lastRelation = link.relation;
    at = link.next;
  }
  return end;
}

inline void PrivateDataParents::Add(uint32_t place, uint32_t pair, End end) {
  ++RelationAt(pair).holders;
  if (!end.head) {
    if (place >= heads_.Size()) heads_.Reach(place);
    heads_.Set(place, {pair, 0});
    return;
  }
  uint32_t at = freeLink_;
  if (at) {
    freeLink_ = LinkAt(at).next;
  } else {
    if (usedLinks_ >= links_.Size()) links_.Reach(usedLinks_);
    at = ++usedLinks_;
  }
  SetLink(at, {pair, 0});
  if (end.last)
    SetLink(end.last, {end.lastRelation, at});
  else
    heads_.Set(place, {end.head, at});
}

}  // namespace surveycore
