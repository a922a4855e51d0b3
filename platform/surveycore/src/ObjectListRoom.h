// How the short lists of a generic data object (the values and parents beyond the first, kept in
// place) grow: a set's objects mostly come to the same size, so an object makes room at once for
// as many entries as the set's latest object of more than one came to hold, and beyond that two
// at a time, keeping little unused room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace surveycore {

// The counts of values and of parents the set's latest object holding more than one came to;
// zero before any.
struct UsualObjectSizes {
  size_t values = 0;
  size_t parents = 0;
};

// Room in `items` for one more entry; `usual` is the length the list usually comes to (0 when
// not known).
template <class T>
void MakeRoomForOne(std::vector<T>& items, size_t usual) {
  if (items.size() < items.capacity()) return;
  items.reserve(std::max(usual, items.size() + (items.empty() ? 1 : 2)));
}

}  // namespace surveycore
