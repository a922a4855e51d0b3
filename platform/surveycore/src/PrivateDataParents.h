// PrivateDataParents: the parents the records of a generic data set hold, each with its role, in
// the order related. A record's relations are a chain through one pool of entries, which grows a
// chunk at a time and never moves what it holds (PooledCells): a record takes four bytes for its
// chain and sixteen a parent, and no block of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PooledCells.h"
#include "PrivateDataObjectParents.h"
#include "com/ComPtr.h"
#include "surveycore/DataObject.h"

namespace surveycore {

class PrivateDataParents {
 public:
  using Relation = PrivateDataObjectParents::Relation;

  PrivateDataParents() = default;
  PrivateDataParents(const PrivateDataParents&) = delete;
  PrivateDataParents& operator=(const PrivateDataParents&) = delete;

  size_t Count(uint32_t place) const;
  // The relation at `index` of `place`; `index` below Count.
  const Relation& At(uint32_t place, size_t index) const;
  // Calls `visit` with each relation of `place`, in order.
  template <class Visit>
  void ForEach(uint32_t place, Visit visit) const {
    for (uint32_t at = Head(place); at; at = EntryAt(at).next) visit(std::as_const(EntryAt(at)));
  }

  // Adds a relation at the end of those of `place`.
  void Add(uint32_t place, IDataObject* parent, int32_t role);
  // Removes the relations of `place` that `match` accepts, the others keeping their order; how
  // many went. The parents are let go once the chain is whole again.
  template <class Match>
  size_t RemoveIf(uint32_t place, Match match) {
    std::vector<com::ComPtr<IDataObject>> removed;
    for (uint32_t* link = HeadLink(place); link && *link;) {
      Entry& entry = EntryAt(*link);
      if (!match(std::as_const(entry))) {
        link = &entry.next;
        continue;
      }
      removed.push_back(std::move(entry.parent));
      link = Unlink(link);
    }
    return removed.size();
  }
  // Moves the relations of `place` into `parents`, in order, leaving none.
  void MoveOut(uint32_t place, PrivateDataObjectParents& parents);
  // Lets go of the relations of `place`.
  void Clear(uint32_t place);
  // Lets go of every relation.
  void Reset();

 private:
  // A relation with the next of its chain, or the next free one; 0 at the end.
  using Entry = Relation;
  static_assert(sizeof(Entry) == 2 * sizeof(void*));
  // Entries are numbered from 1: 0 ends a chain.
  Entry& EntryAt(uint32_t at) { return entries_[at - 1]; }
  const Entry& EntryAt(uint32_t at) const { return entries_[at - 1]; }
  uint32_t Head(uint32_t place) const { return place < heads_.Size() ? heads_[place] : 0; }
  uint32_t* HeadLink(uint32_t place) { return place < heads_.Size() ? &heads_[place] : nullptr; }
  // Takes the entry `*link` names out of its chain onto the free list; the link then names the
  // entry that followed it, which is returned.
  uint32_t* Unlink(uint32_t* link);

  PooledCells<uint32_t> heads_;  // by place: each record's first entry
  PooledCells<Entry> entries_;
  uint32_t used_ = 0;  // entries ever taken
  uint32_t free_ = 0;  // the first free entry
};

}  // namespace surveycore
