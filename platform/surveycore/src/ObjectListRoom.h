// How the short lists of a generic data object's own record (its values, and its parents beyond
// the first) grow: one entry, then two at a time, keeping little unused room.
#pragma once

#include <cstddef>

#include "ShortList.h"

namespace surveycore {

// Room in `more`, the entries beyond the first, for one more.
template <class T>
void MakeRoomForOneMore(ShortList<T>& more) {
  if (more.size() < more.capacity()) return;
  more.reserve(more.size() + (more.empty() ? 1 : 2));
}

}  // namespace surveycore
