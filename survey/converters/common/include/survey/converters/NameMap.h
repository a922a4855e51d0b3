// NameMap: what a reader keeps by name (points, feature codes), found with the views of a line
// without making a string for each lookup.
//
// A book names thousands of points and looks one up for nearly every record, so the table is
// flat: open addressing with linear probing, each slot holding the name's hash beside the name
// and its value. A lookup touches one slot in the usual case, and a slot of another name is
// passed by its hash alone, without comparing text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "survey/converters/WordScan.h"

namespace survey::converters {

// A hash of a short name, read eight bytes at a time. Never 0: the table marks empty slots so.
inline uint64_t NameHash(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = (name.size() + 1) * kMultiplier;
  const char* bytes = name.data();
  size_t left = name.size();
  for (; left >= kWordSize; bytes += kWordSize, left -= kWordSize) {
    hash = (hash ^ LoadWord(bytes)) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (left) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, left);
    hash = (hash ^ word) * kMultiplier;
  }
  hash ^= hash >> 29;
  hash *= kMultiplier;
  hash ^= hash >> 32;
  return hash ? hash : 1;
}

template <class Value>
class NameMap {
 public:
  // The value kept for `name`, or null.
  Value* Find(std::string_view name) { return Find(name, NameHash(name)); }

  // Keeps `value` for `name` unless the name has one; the value the name has then.
  Value& Add(std::string_view name, Value value) {
    const uint64_t hash = NameHash(name);
    if (Value* known = Find(name, hash)) return *known;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[FreeSlot(hash)];
    slot.hash = hash;
    slot.name.assign(name);
    slot.value = std::move(value);
    ++count_;
    return slot.value;
  }

  size_t Size() const { return count_; }

  // Forgets every name and gives back the room.
  void Clear() {
    std::vector<Slot>().swap(slots_);
    count_ = 0;
  }

 private:
  struct Slot {
    uint64_t hash = 0;  // 0: empty
    std::string name;
    Value value{};
  };

  Value* Find(std::string_view name, uint64_t hash) {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
      Slot& slot = slots_[index];
      if (slot.hash == 0) return nullptr;
      if (slot.hash == hash && slot.name == name) return &slot.value;
    }
  }

  size_t FreeSlot(uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    size_t index = hash & mask;
    while (slots_[index].hash != 0) index = (index + 1) & mask;
    return index;
  }

  // Twice the slots (a power of two), the names moved to where their hashes now lead.
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old)
      if (slot.hash != 0) slots_[FreeSlot(slot.hash)] = std::move(slot);
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  size_t count_ = 0;
};

}  // namespace survey::converters
