// PrivateDataSetRelations: which objects of a generic set hold a given parent, and in which
// role. The parents are told apart by identity (PrivateDataIdentity); each has a chain of its
// children's entries in one pool, found through an open-addressed table, so that a set of a
// million objects keeps no container per parent and never rehashes node by node. The pool lives
// in pages of a file behind a window (SpillCells). Entries wait in a bounded batch and go into
// the pool grouped by parent: a parent's children lie together, and walking them reads a few
// pages rather than one for each child.
#pragma once

#include <cstdint>
#include <vector>

#include "surveycore/SpillPages.h"

#include "PrivateDataObjectLink.h"

namespace surveycore {

class PrivateDataSetRelations {
 public:
  // The object `id` holds `parent` in `role`; a second holding is a second entry.
  void Add(PrivateDataIdentity parent, int32_t id, int32_t role);
  // One entry of `id` holding `parent` in `role` goes, if there is one.
  void Remove(PrivateDataIdentity parent, int32_t id, int32_t role);
  // The ids of the objects holding `parent`, in any role when `role` is null; the last added
  // first.
  std::vector<int32_t> Children(PrivateDataIdentity parent, const int32_t* role);
  void Clear();

 private:
  struct Slot {
    PrivateDataIdentity parent = 0;  // 0 for a free slot
    int32_t head = -1;               // first entry in the pool, -1 for none
    uint32_t waiting = 0;            // where its first waiting entry is, when it has one
  };
  struct Entry {
    int32_t id;
    int32_t role;
    int32_t next;  // the parent's next entry; -1 at the end
  };
  struct Waiting {
    uint32_t slot;
    int32_t id;
    int32_t role;
    uint32_t first;  // where its parent's first waiting entry is
  };
  // Entries waiting for the pool at most: a batch and its placing stay a few megabytes.
  static constexpr size_t kBatch = size_t{1} << 18;

  // The slot of `parent`, or the free slot where it would go; the table is never full.
  size_t SlotOf(PrivateDataIdentity parent) const;
  void Grow();
  // Puts the waiting entries into the pool, each parent's together and ahead of its older ones,
  // the parents in the order they came: a walk over the records in turn meets them so.
  void Settle();

  // A power of two long, at most three quarters used: a book of a million points is as many
  // parents of the measurements, and this table lives as long as the set.
  std::vector<Slot> slots_;
  size_t used_ = 0;
  SpillCells<Entry> entries_{128};
  int32_t usedEntries_ = 0;  // entries ever taken; one removed is not taken again
  std::vector<Waiting> waiting_;
};

}  // namespace surveycore
