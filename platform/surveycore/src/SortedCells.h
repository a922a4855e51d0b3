// SortedCells: cells of a plain type appended in rising order of a key, in the pages of a
// SpillCells behind a window, with the first key of each page kept in memory, so that a key is
// looked for in one page: what a million records or distances need to be found by, for a few
// bytes a page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

#include "surveycore/SpillPages.h"

namespace surveycore {

// `KeyOf()(cell)` gives a cell's key.
template <class T, class KeyOf>
class SortedCells {
  using Cells = SpillCells<T>;

 public:
  using Key = std::invoke_result_t<KeyOf, const T&>;

  explicit SortedCells(size_t windowPages) : cells_(windowPages) {}

  size_t Size() const { return size_; }
  // Reading and writing throw std::system_error when the temporary file fails.
  void Append(const T& cell) {
    cells_.Reach(size_);
    cells_.Set(size_, cell);
    if (size_ % Cells::kPageCells == 0) pageFirsts_.push_back(KeyOf()(cell));
    ++size_;
  }
  T Get(size_t index) const { return cells_.Get(index); }
  // Over a cell, with the same key.
  void Set(size_t index, const T& cell) { cells_.Set(index, cell); }

  // The place of the cell of `key`.
  std::optional<size_t> Find(const Key& key) const {
    auto page = std::upper_bound(pageFirsts_.begin(), pageFirsts_.end(), key);
    if (page == pageFirsts_.begin()) return std::nullopt;
    size_t low = static_cast<size_t>(page - 1 - pageFirsts_.begin()) * Cells::kPageCells;
    size_t high = std::min(size_, low + Cells::kPageCells);  // the cell sought is in [low, high)
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      const Key at = KeyOf()(cells_.Get(middle));
      if (at == key) return middle;
      if (at < key)
        low = middle + 1;
      else
        high = middle;
    }
    return std::nullopt;
  }

 private:
  Cells cells_;
  size_t size_ = 0;
  std::vector<Key> pageFirsts_;  // by page
};

}  // namespace surveycore
