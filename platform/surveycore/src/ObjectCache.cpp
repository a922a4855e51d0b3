#include "ObjectCache.h"

#include <utility>

#include "SurveyObject.h"

namespace surveycore {

size_t ObjectCache::HomeOf(int32_t id) const {
  // Fibonacci hashing: ids one after another spread over the table rather than fill a run.
  return static_cast<size_t>((uint64_t{static_cast<uint32_t>(id)} * 0x9E3779B97F4A7C15ull) >>
                             shift_);
}

size_t ObjectCache::SlotOf(int32_t id) const {
  const size_t mask = slots_.size() - 1;
  size_t slot = HomeOf(id);
  while (slots_[slot] && slots_[slot]->Oid() != id) slot = (slot + 1) & mask;
  return slot;
}

SurveyObjectCore* ObjectCache::Find(int32_t id) const {
  return slots_.empty() ? nullptr : slots_[SlotOf(id)];
}

void ObjectCache::Put(SurveyObjectCore* object) {
  // At most three quarters full, so that a search meets an empty slot soon.
  if (4 * (count_ + 1) > 3 * slots_.size()) Grow();
  SurveyObjectCore*& slot = slots_[SlotOf(object->Oid())];
  if (!slot) ++count_;
  slot = object;
}

void ObjectCache::Forget(const SurveyObjectCore* object) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t hole = SlotOf(object->Oid());
  if (slots_[hole] != object) return;
  slots_[hole] = nullptr;
  --count_;
  // Moves back the objects after the hole that a search would no longer reach past it.
  for (size_t next = (hole + 1) & mask; slots_[next]; next = (next + 1) & mask) {
    const size_t home = HomeOf(slots_[next]->Oid());
    const bool reachesHole = hole <= next ? (home <= hole || home > next)  //
                                          : (home <= hole && home > next);
    if (!reachesHole) continue;
    slots_[hole] = std::exchange(slots_[next], nullptr);
    hole = next;
  }
}

void ObjectCache::Grow() {
  std::vector<SurveyObjectCore*> old = std::exchange(slots_, {});
  const size_t size = old.empty() ? 64 : 2 * old.size();
  slots_.assign(size, nullptr);
  shift_ = 64 - __builtin_ctzll(size);
  for (SurveyObjectCore* object : old)
    if (object) slots_[SlotOf(object->Oid())] = object;
}

}  // namespace surveycore
