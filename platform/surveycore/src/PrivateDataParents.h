// PrivateDataParents: the parents the records of a generic data set hold, each with its role, in
// the order related. The records of a set hold few parents between them, each many times (an
// import relates a million measurements to a few thousand points and setups), so each pair of a
// parent and a role is kept once, with its identity and the count of its holders, and found
// through an open-addressed table. A record's first relation is a link to its pair kept by place,
// the others a chain of such links in one pool: eight bytes a relation, in pages of a file behind
// a bounded window (SpillCells), so that the links of a million records cost no memory to speak of.
//
// A parent that presents a record of another generic set is held as that record, not as an
// object, and in the link alone: the record's id, and the set and role as one of a few kinds. A
// book's million records relate to as many points: an object, or a pair, for each would stay in
// memory as long as the set. Such a parent is made again whenever it is asked for and none
// presents the record. The set of the records tells the parents holding them before a record
// leaves it (HandOver), and they hold the record's object, in a pair, from then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "PooledCells.h"
#include "PrivateDataObjectLink.h"
#include "PrivateDataObjectParents.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "surveycore/DataObject.h"
#include "surveycore/SpillPages.h"

namespace surveycore {

class PrivateDataSet;

class PrivateDataParents {
 public:
  // A parent in a role, as the records hold it: an object, or the record `id` of `set`.
  struct Relation {
    com::ComPtr<IDataObject> parent;   // null while no record holds the pair, or for a record
    PrivateDataSet* set = nullptr;     // not counted: it hands its records over before it goes
    PrivateDataIdentity identity = 0;  // the parent's (PrivateDataObject::IdentityOf)
    int32_t id = 0;                    // of the record in `set`
    int32_t role = 0;
    uint32_t holders = 0;  // the links to the pair of an object
  };
  // The parent of `relation`, made again when it names a record none presents.
  static HRESULT ParentOf(const Relation& relation, com::ComPtr<IDataObject>* parent);
  // The parent of `relation` while an object is alive for it, not counted; else null.
  static IDataObject* PeekParent(const Relation& relation);

  PrivateDataParents() = default;
  PrivateDataParents(const PrivateDataParents&) = delete;
  PrivateDataParents& operator=(const PrivateDataParents&) = delete;
  ~PrivateDataParents() { Reset(); }

  size_t Count(uint32_t place) const;
  // The relation at `index` of `place` into `relation`; false beyond its last.
  bool At(uint32_t place, size_t index, Relation* relation) const;
  // Calls `visit` with each relation of `place`, in order.
  template <class Visit>
  void ForEach(uint32_t place, Visit visit) const {
    for (Link link = HeadOf(place); link.relation; link = link.next ? LinkAt(link.next) : Link{}) {
      if (link.record) {
        const Relation record = RecordRelation(link);
        visit(record);
      } else {
        visit(std::as_const(RelationAt(link.relation)));
      }
    }
  }
  // The number of the pair of the parent of `identity` and `role`; 0 when no record holds it.
  uint32_t Find(PrivateDataIdentity identity, int32_t role);
  // A pair no record holds yet, of `parent`, `role` and the parent's `identity`; its number.
  uint32_t MakePair(IDataObject* parent, int32_t role, PrivateDataIdentity identity);
  // What `set` tells before its record `id` leaves it, or every one of them (id 0): the links
  // holding them hold their objects, in pairs, from now on.
  void HandOver(PrivateDataSet* set, int32_t id);

 private:
  // A record's relation, or the next free link; 0 ends a chain. Links, pairs and kinds are
  // numbered from 1. A record's first link, kept by place, has no relation while the record holds
  // none. A link to a record of another set names its kind in `relation` and its id in `record`;
  // else `record` is 0 and `relation` the pair.
  struct Link {
    uint32_t relation = 0;
    uint32_t next = 0;
    int32_t record = 0;
  };

 public:
  // Where the relations of a record end: Add puts the next one there.
  struct End {
    Link head;      // its first relation; none when `head.relation` is 0
    uint32_t last;  // its last link after the first; 0 for none
    Link lastLink;  // that link
  };
  // The end of the relations of `place`, walked once; `held` tells whether one of them is in
  // `role` to the parent of `identity` (none when that is null).
  End EndOf(uint32_t place, int32_t role, PrivateDataIdentity identity, bool* held) const;
  // Adds a relation to `pair` at `end`, the end of those of `place` (nothing changed since).
  void Add(uint32_t place, uint32_t pair, End end) {
    ++RelationAt(pair).holders;
    Append(place, {pair, 0, 0}, end);
  }
  // Adds a relation to the record `id`, at `recordPlace`, of `set` (another set) in `role` at
  // `end`.
  void AddRecord(uint32_t place, PrivateDataSet* set, int32_t role, int32_t id,
                 uint32_t recordPlace, End end);
  // Removes the relations of `place` that `match` accepts, the others keeping their order; how
  // many went. Parents no record holds any longer are let go once the chain is whole again.
  template <class Match>
  size_t RemoveIf(uint32_t place, Match match) {
    std::vector<com::ComPtr<IDataObject>> released;
    Link head = HeadOf(place);
    if (!head.relation) return 0;
    auto matches = [&](const Link& link) {
      if (!link.record) return match(std::as_const(RelationAt(link.relation)));
      const Relation record = RecordRelation(link);
      return match(record);
    };
    size_t removed = 0;
    for (uint32_t before = 0, at = head.next; at;) {  // `before` 0: the head
      const Link link = LinkAt(at);
      if (!matches(link)) {
        before = at;
        at = link.next;
        continue;
      }
      if (before) {
        Link previous = LinkAt(before);
        previous.next = link.next;
        SetLink(before, previous);
      } else {
        head.next = link.next;
        heads_.Set(place, head);
      }
      FreeLink(at);
      Drop(link, released);
      ++removed;
      at = link.next;
    }
    if (matches(head)) {
      Drop(head, released);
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
  // A parent's set and role, as links to records name them.
  struct RecordKind {
    PrivateDataSet* set;  // null once the set handed its records over
    int32_t role;
  };
  // The relation a link to a record names.
  Relation RecordRelation(const Link& link) const;
  // Puts `link` after the last relation of `place`, at `end`.
  void Append(uint32_t place, Link link, End end);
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
  // One holder fewer for the pair of `link`, when it names one: one no record holds goes, its
  // parent into `released`.
  void Drop(const Link& link, std::vector<com::ComPtr<IDataObject>>& released);
  // Objects are aligned and laid out at regular strides, records numbered in turn: the product
  // mixes every bit of the identity into its high bits, which pick the slot, and into the low
  // ones, which check it.
  static uint64_t HashOf(PrivateDataIdentity identity, int32_t role) {
    const uint64_t key =
        static_cast<uint64_t>(identity) ^ static_cast<uint64_t>(static_cast<uint32_t>(role)) << 3;
    return key * 0x9E3779B97F4A7C15ull;
  }
  // What the slot of `pair`, of key `hash`, holds.
  uint32_t SlotValue(uint32_t pair, uint64_t hash) const {
    return (static_cast<uint32_t>(hash) & ~pairMask_) | pair;
  }
  // The slot of the table that holds the pair, or the empty one where it would go.
  size_t SlotOf(PrivateDataIdentity identity, int32_t role, uint64_t hash) const;
  // The sets whose records links hold (`kinds_`), each told of this once
  // (PrivateDataSet::AddDependent); each forgets this when it goes, or this forgets them.
  void ForgetSources();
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
  static size_t RecentOf(PrivateDataIdentity identity, int32_t role) {
    return (identity / 8 ^ identity / 2 ^ static_cast<uint32_t>(role)) % kRecent;
  }
  // Each with its key: a key of another pair is passed without reading that pair, mostly out of
  // the cache.
  struct Recent {
    PrivateDataIdentity identity = 0;
    int32_t role = 0;
    uint32_t pair = 0;
  };
  Recent recent_[kRecent] = {};
  std::vector<RecordKind> kinds_;
};

// Inline: an import relates every record it reads, two or three times.
inline size_t PrivateDataParents::SlotOf(PrivateDataIdentity identity, int32_t role,
                                         uint64_t hash) const {
  const uint32_t check = SlotValue(0, hash);
  const size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>(hash >> 32) & mask;; at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (!slot) return at;
    if (slot == kRemovedSlot || (slot & ~pairMask_) != check) continue;
    const Relation& relation = RelationAt(slot & pairMask_);
    if (relation.identity == identity && relation.role == role) return at;
  }
}

inline uint32_t PrivateDataParents::Find(PrivateDataIdentity identity, int32_t role) {
  Recent& recent = recent_[RecentOf(identity, role)];
  if (recent.identity == identity && recent.role == role && recent.pair &&
      RelationAt(recent.pair).identity == identity && RelationAt(recent.pair).role == role)
    return recent.pair;
  if (slots_.empty()) return 0;
  const uint32_t found = slots_[SlotOf(identity, role, HashOf(identity, role))] & pairMask_;
  if (found) recent = {identity, role, found};
  return found;
}

inline PrivateDataParents::End PrivateDataParents::EndOf(uint32_t place, int32_t role,
                                                         PrivateDataIdentity identity,
                                                         bool* held) const {
  const Link head = HeadOf(place);
  End end{head, 0, {}};
  auto check = [&](const Link& link) {
    if (!identity || *held) return;
    if (link.record) {
      const RecordKind& kind = kinds_[link.relation - 1];
      *held = kind.role == role && kind.set && RecordRelation(link).identity == identity;
    } else {
      const Relation& relation = RelationAt(link.relation);
      *held = relation.role == role && relation.identity == identity;
    }
  };
  *held = false;
  if (!head.relation) return end;
  check(head);
  for (uint32_t at = head.next; at;) {
    const Link link = LinkAt(at);
    check(link);
    end.last = at;
    end.lastLink = link;
    at = link.next;
  }
  return end;
}

inline void PrivateDataParents::Append(uint32_t place, Link link, End end) {
  if (!end.head.relation) {
    if (place >= heads_.Size()) heads_.Reach(place);
    heads_.Set(place, link);
    return;
  }
  uint32_t at = freeLink_;
  if (at) {
    freeLink_ = LinkAt(at).next;
  } else {
    if (usedLinks_ >= links_.Size()) links_.Reach(usedLinks_);
    at = ++usedLinks_;
  }
  SetLink(at, link);
  if (end.last) {
    end.lastLink.next = at;
    SetLink(end.last, end.lastLink);
  } else {
    end.head.next = at;
    heads_.Set(place, end.head);
  }
}

}  // namespace surveycore
