// The order of sorted lists, tree levels and list views: alphabetical ignoring case, equal texts
// in the order they came. `textOf` is anything std::invoke applies to an item to give its text
// (a member pointer, a lambda).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

#include "win/Text.h"

namespace ui {

// Negative, zero or positive as `a` sorts before, with or after `b`.
inline int CompareText(std::string_view a, std::string_view b) {
  return win::CompareNoCase(a, b);
}

// A strict weak ordering of items by their texts; `descending` reverses it.
template <class TextOf>
auto ByText(TextOf textOf, bool descending = false) {
  return [textOf, descending](const auto& a, const auto& b) {
    int order = CompareText(std::invoke(textOf, a), std::invoke(textOf, b));
    return descending ? order > 0 : order < 0;
  };
}

// Sorts a sequence of items by their texts, keeping equal ones in their order.
template <class Items, class TextOf>
void SortByText(Items& items, TextOf textOf) {
  std::stable_sort(items.begin(), items.end(), ByText(textOf));
}

// Where an item of `text` goes in a sorted sequence: after the last item not greater, that is
// after equal texts, and at a defined place also when inserts at a position or renames left
// the sequence out of order.
template <class Items, class TextOf>
std::size_t SortedPlace(const Items& items, std::string_view text, TextOf textOf) {
  std::size_t at = items.size();
  while (at > 0 && CompareText(std::invoke(textOf, items[at - 1]), text) > 0) --at;
  return at;
}

}  // namespace ui
