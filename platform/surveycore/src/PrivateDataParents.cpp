#include "PrivateDataParents.h"

#include <utility>

namespace surveycore {

size_t PrivateDataParents::Count(uint32_t place) const {
  size_t count = 0;
  for (uint32_t at = Head(place); at; at = EntryAt(at).next) ++count;
  return count;
}

const PrivateDataParents::Relation& PrivateDataParents::At(uint32_t place, size_t index) const {
  uint32_t at = Head(place);
  for (; index > 0; --index) at = EntryAt(at).next;
  return EntryAt(at);
}

void PrivateDataParents::Add(uint32_t place, IDataObject* parent, int32_t role) {
  uint32_t at = free_;
  if (at) {
    free_ = EntryAt(at).next;
  } else {
    entries_.Reach(used_);
    at = ++used_;
  }
  EntryAt(at) = {parent, role, 0};
  heads_.Reach(place);
  uint32_t* link = &heads_[place];
  while (*link) link = &EntryAt(*link).next;
  *link = at;
}

uint32_t* PrivateDataParents::Unlink(uint32_t* link) {
  const uint32_t at = *link;
  Entry& entry = EntryAt(at);
  *link = entry.next;
  entry.role = 0;
  entry.next = free_;
  free_ = at;
  return link;
}

void PrivateDataParents::MoveOut(uint32_t place, PrivateDataObjectParents& parents) {
  for (uint32_t* link = HeadLink(place); link && *link;) {
    Entry& entry = EntryAt(*link);
    parents.Add(std::move(entry.parent), entry.role);
    link = Unlink(link);
  }
}

void PrivateDataParents::Clear(uint32_t place) {
  RemoveIf(place, [](const Relation&) { return true; });
}

void PrivateDataParents::Reset() {
  // The parents go once the pool is empty: one may be the last holder of an object of the set.
  PooledCells<Entry> entries;
  std::swap(entries, entries_);
  heads_.Reset();
  used_ = 0;
  free_ = 0;
}

}  // namespace surveycore
