/*
 * Splits a factor's columns in one pass into runs that share their rows, then lays out one dense
 * block per run.
 */
#include "Supernodes.h"

#include <algorithm>

namespace adjustengine {

LowerColumn ColumnOf(const Eigen::SparseMatrix<double>& l, int j) {
  int begin = l.outerIndexPtr()[j];
  int end = l.isCompressed() ? l.outerIndexPtr()[j + 1] : begin + l.innerNonZeroPtr()[j];
  return {begin, end};
}

Supernodes::Supernodes(const Eigen::SparseMatrix<double>& l) : l_(&l) {
  const int n = int(l.cols());
  const int* rows = l.innerIndexPtr();
  of_.resize(n);
  for (int j = 0; j < n; ++j) {
    if (j > 0) {
      const auto [begin, end] = ColumnOf(l, j - 1);
      const auto [jBegin, jEnd] = ColumnOf(l, j);
      // The shared rows ascend, so with the factor's fill in place the count and first row
      // suffice: column 4 with rows 5, 7, 9 joins column 5 with rows 7, 9; with rows 5, 7 it would
      // not.
      if (end - begin == jEnd - jBegin + 1 && rows[begin] == j) {
        of_[j] = of_[j - 1];
        continue;
      }
    }
    of_[j] = int(first_.size());
    first_.push_back(j);
  }
  first_.push_back(n);
  for (int s = 0; s < Count(); ++s) below_.push_back(ColumnOf(l, first_[s + 1] - 1));
  offset_.assign(first_.size(), 0);
  for (int s = 0; s < Count(); ++s) {
    offset_[s + 1] = offset_[s] + std::size_t(Height(s)) * Size(s);
    widest_ = std::max(widest_, Size(s));
    deepest_ = std::max(deepest_, Below(s));
  }
}

}  // namespace adjustengine
