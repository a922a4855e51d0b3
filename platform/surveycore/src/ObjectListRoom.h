// How the short lists of a generic data object (the values of its own record and the parents beyond
// the first, kept in place) grow: a set's objects mostly come to the same size, so an object makes
// room at once for as many entries as the set's latest object of more than one came to hold, and
// beyond that two at a time, keeping little unused room.
#pragma once

#include <algorithm>
#include <cstddef>

#include "ShortList.h"

namespace surveycore {

// The count of parents the set's latest object holding more than one came to; zero before any.
struct UsualObjectSizes {
  size_t parents = 0;
};

// Room in `more`, the entries beyond the first, for one more; `usual`, when given, is the count
// of entries the set's latest object of more than one came to hold.
template <class T>
void MakeRoomForOneMore(ShortList<T>& more, const size_t* usual) {
  if (more.size() < more.capacity()) return;
  const size_t usualMore = usual && *usual > 1 ? *usual - 1 : 0;
  more.reserve(std::max(usualMore, more.size() + (more.empty() ? 1 : 2)));
}

}  // namespace surveycore
