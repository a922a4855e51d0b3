#include "WaitingRelations.h"

#include <algorithm>

namespace surveycore {

WaitingRelations::Entry::Entry(size_t index, const SurveyObjectCore::Relation& relation)
    : bits_(static_cast<uint32_t>(index << kShift) | (relation.point ? kPointBit : 0)),
      id_(relation.id),
      role_(relation.role) {}

std::vector<WaitingRelations::Entry>::const_iterator WaitingRelations::First(size_t index) const {
  // The points are mostly asked for in the order of their indexes: the search starts where the
  // last one asked for ended.
  const size_t at = next_;
  if (at <= entries_.size() && (at == 0 || entries_[at - 1].Index() < index) &&
      (at == entries_.size() || entries_[at].Index() >= index))
    return entries_.begin() + static_cast<ptrdiff_t>(at);
  return std::partition_point(entries_.begin(), entries_.end(),
                              [index](const Entry& entry) { return entry.Index() < index; });
}

void WaitingRelations::Put(size_t index, std::span<const SurveyObjectCore::Relation> relations) {
  auto at = entries_.end();
  if (!entries_.empty() && entries_.back().Index() >= index) {
    Erase(index);
    // After the entries of `index` erased before: in their place where they have the room, as a
    // point made again and waiting again with its relations has.
    auto first = entries_.begin() + (First(index) - entries_.cbegin());
    at = first;
    while (at != entries_.end() && at->Index() == index) ++at;
    if (static_cast<size_t>(at - first) >= relations.size()) {
      at -= static_cast<ptrdiff_t>(relations.size());
      erased_ -= relations.size();
      for (const SurveyObjectCore::Relation& relation : relations) *at++ = Entry(index, relation);
      return;
    }
  }
  if (relations.empty()) return;
  at = entries_.insert(at, relations.size(), Entry());
  for (const SurveyObjectCore::Relation& relation : relations) *at++ = Entry(index, relation);
}

std::span<const WaitingRelations::Entry> WaitingRelations::Of(size_t index) const {
  auto first = First(index);
  while (first != entries_.end() && first->Index() == index && first->Erased()) ++first;
  auto last = first;
  while (last != entries_.end() && last->Index() == index) ++last;
  next_ = static_cast<size_t>(last - entries_.begin());
  return {first, last};
}

size_t WaitingRelations::Erase(size_t index) noexcept {
  const std::span<const Entry> held = Of(index);
  if (held.empty()) return 0;
  const auto first = entries_.begin() + (held.data() - entries_.data());
  for (auto entry = first; entry != first + static_cast<ptrdiff_t>(held.size()); ++entry)
    entry->bits_ |= Entry::kErasedBit;
  erased_ += held.size();
  if (2 * erased_ > entries_.size()) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.Erased(); });
    erased_ = 0;
  }
  return held.size();
}

}  // namespace surveycore
