// Supernodes: the runs of consecutive columns of a sparse factor L (strictly lower, rows
// ascending in each column) in which column j's rows are j + 1 and then column j + 1's, so
// that the run's columns share the rows below it (those of its last column) and its dense
// block can be worked with products of dense matrices. On a network spread over an area the
// separators of nested dissection become such runs of a few hundred columns.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/SparseCore>

namespace adjustengine {

// Places [begin, end) of column j's rows and values in `l`.
struct LowerColumn {
  int begin, end;
};
LowerColumn ColumnOf(const Eigen::SparseMatrix<double>& l, int j);

class Supernodes {
 public:
  // Reads the pattern of `l`, which must outlive this object and keep its pattern.
  explicit Supernodes(const Eigen::SparseMatrix<double>& l);

  int Count() const { return int(first_.size()) - 1; }
  int First(int s) const { return first_[s]; }
  int Size(int s) const { return first_[s + 1] - first_[s]; }
  int Of(int column) const { return of_[column]; }
  // The rows of L below supernode `s`, ascending.
  const int* BelowBegin(int s) const { return l_->innerIndexPtr() + below_[s].begin; }
  const int* BelowEnd(int s) const { return l_->innerIndexPtr() + below_[s].end; }
  int Below(int s) const { return below_[s].end - below_[s].begin; }
  // Rows of the supernode's dense block: its own columns, then those below.
  int Height(int s) const { return Size(s) + Below(s); }
  // Of the dense blocks (Height × Size, column-major) laid out one after the other.
  std::size_t Offset(int s) const { return offset_[s]; }
  std::size_t TotalSize() const { return offset_.back(); }
  int WidestSize() const { return widest_; }
  int DeepestBelow() const { return deepest_; }

 private:
  const Eigen::SparseMatrix<double>* l_;
  std::vector<int> first_;          // first column of each supernode, then the column count
  std::vector<int> of_;             // supernode of each column
  std::vector<LowerColumn> below_;  // per supernode, its last column's places in L
  std::vector<std::size_t> offset_;
  int widest_ = 0, deepest_ = 0;
};

}  // namespace adjustengine
