// How the short lists of a generic data object (its values, its parents) grow: a set's objects
// mostly come to the same size, so a new object makes room at once for as many entries as the
// set's latest object came to hold, and beyond that two at a time, keeping little unused room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace surveycore {

// The sizes the latest object of a set came to; zero before any.
struct UsualObjectSizes {
  size_t values = 0;
  size_t parents = 0;
};

// Room in `items` for one more entry; `usual` is the size of the set's latest object (0 for
// none).
template <class T>
void MakeRoomForOne(std::vector<T>& items, size_t usual) {
  if (items.size() < items.capacity()) return;
  items.reserve(std::max(usual, items.size() + (items.empty() ? 1 : 2)));
}

}  // namespace surveycore
