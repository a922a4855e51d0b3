// PrivateDataSetRelations: which objects of a generic set hold a given parent, and in which
// role. The parents are told apart by identity (their IUnknown); each has a chain of its
// children's entries in one pool, found through an open-addressed table, so that a set of a
// million objects keeps no container per parent and never rehashes node by node. The pool lives
// in pages of a file behind a window (SpillCells): a parent's children, mostly records read in
// turn, lie together.
#pragma once

#include <cstdint>
#include <vector>

#include "SpillPages.h"

#include "com/Unknown.h"

namespace surveycore {

class PrivateDataSetRelations {
 public:
  // The object `id` holds `parent` in `role`; a second holding is a second entry.
  void Add(IUnknown* parent, int32_t id, int32_t role);
  // One entry of `id` holding `parent` in `role` goes, if there is one.
  void Remove(IUnknown* parent, int32_t id, int32_t role);
  // The ids of the objects holding `parent`, in any role when `role` is null.
  std::vector<int32_t> Children(IUnknown* parent, const int32_t* role) const;
  void Clear();

 private:
  struct Slot {
    IUnknown* parent = nullptr;  // null for a free slot
    int32_t head = -1;           // first entry in the pool, -1 for none
  };
  struct Entry {
    int32_t id;
    int32_t role;
    int32_t next;  // the parent's next entry, or the next free one; -1 at the end
  };

  // The slot of `parent`, or the free slot where it would go; the table is never full.
  size_t SlotOf(IUnknown* parent) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two long, at most half used
  size_t used_ = 0;
  SpillCells<Entry> entries_{128};
  int32_t usedEntries_ = 0;  // entries ever taken
  int32_t freeEntry_ = -1;
};

}  // namespace surveycore
