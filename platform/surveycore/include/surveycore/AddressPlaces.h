// KeyPlaces: the places of keys, numbered from 0 in the order they are met, found by their keys in
// an open table of places; the caller keeps the keys. A large book meets a million points, and a
// node of a map each would cost more than the rest of the point; the table holds 4 to 8 bytes a
// key. AddressPlaces keys objects by their addresses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace surveycore {

// `Hash` gives a key's slot in its low bits.
template <class Key, class Hash>
class KeyPlaces {
 public:
  // The place of `key` among the `count` placed before, whose keys `keyAt(place)` gives; `count`
  // when it is new, and the caller places it there next.
  template <class KeyAt>
  uint32_t PlaceOf(const Key& key, uint32_t count, KeyAt&& keyAt) {
    if (size_t{count} * 2 >= slots_.size()) Grow(count, keyAt);
    const size_t mask = slots_.size() - 1;
    for (size_t at = Hash()(key) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == kFree) return slots_[at] = count;
      if (keyAt(slots_[at]) == key) return slots_[at];
    }
  }
  // Lets the table go.
  void Forget() { slots_ = std::vector<uint32_t>(); }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;
  static constexpr size_t kLeast = 1024;

  // Twice the room, the places put again.
  template <class KeyAt>
  void Grow(uint32_t count, KeyAt& keyAt) {
    slots_.assign(std::max(kLeast, slots_.size() * 2), kFree);
    const size_t mask = slots_.size() - 1;
    for (uint32_t place = 0; place < count; ++place) {
      size_t at = Hash()(keyAt(place)) & mask;
      while (slots_[at] != kFree) at = (at + 1) & mask;
      slots_[at] = place;
    }
  }

  std::vector<uint32_t> slots_;  // a power of two, less than half full
};

// Neighbours in memory share most of their address bits: they are mixed into the low ones.
struct AddressHash {
  size_t operator()(const void* address) const {
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(address) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32);
  }
};

using AddressPlaces = KeyPlaces<const void*, AddressHash>;

}  // namespace surveycore
