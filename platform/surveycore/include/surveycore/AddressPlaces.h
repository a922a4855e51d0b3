// AddressPlaces: the places of objects, numbered from 0 in the order they are met, found by their
// addresses in an open table of places. A large book meets a million points, and a node of a map
// each would cost more than the rest of the point; the table holds 4 to 8 bytes an object.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace surveycore {

class AddressPlaces {
 public:
  // The place of the object at `address` among the `count` placed before, whose addresses
  // `addressAt(place)` gives; `count` when it is new, and the caller places it there next.
  template <class AddressAt>
  uint32_t PlaceOf(const void* address, uint32_t count, AddressAt&& addressAt) {
    if (size_t{count} * 2 >= slots_.size()) Grow(count, addressAt);
    const size_t mask = slots_.size() - 1;
    for (size_t at = Home(address);; at = (at + 1) & mask) {
      if (slots_[at] == kFree) return slots_[at] = count;
      if (addressAt(slots_[at]) == address) return slots_[at];
    }
  }
  // Lets the table go.
  void Forget() { slots_ = {}; }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;
  static constexpr size_t kLeast = 1024;

  size_t Home(const void* address) const {
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(address) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (slots_.size() - 1);
  }
  // Twice the room, the places put again.
  template <class AddressAt>
  void Grow(uint32_t count, AddressAt& addressAt) {
    slots_.assign(std::max(kLeast, slots_.size() * 2), kFree);
    const size_t mask = slots_.size() - 1;
    for (uint32_t place = 0; place < count; ++place) {
      size_t at = Home(addressAt(place));
      while (slots_[at] != kFree) at = (at + 1) & mask;
      slots_[at] = place;
    }
  }

  std::vector<uint32_t> slots_;  // a power of two, less than half full
};

}  // namespace surveycore
