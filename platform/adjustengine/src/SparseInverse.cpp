// Notation: Z = P·N⁻¹·Pᵀ; column j of L holds the rows r_0 < r_1 < … below the diagonal, and
// Z takes the same places. Column j is found from the columns right of it: for each row
// k = r_b, one walk down column k of Z meets every Z(r_a, k) with a > b, which feeds both
// Z(r_a, j) (through L_kj) and Z(k, j) (through L_(r_a)j, by symmetry). A map from a row to its
// place in column j replaces any search.
#include "SparseInverse.h"

#include <algorithm>
#include <stdexcept>

namespace adjustengine {
namespace {

// Places [begin, end) of column j's rows and values in L.
struct LowerColumn {
  int begin, end;
};

LowerColumn ColumnOf(const Eigen::SparseMatrix<double>& l, int j) {
  int begin = l.outerIndexPtr()[j];
  int end = l.isCompressed() ? l.outerIndexPtr()[j + 1] : begin + l.innerNonZeroPtr()[j];
  return {begin, end};
}

}  // namespace

SparseInverse::SparseInverse(const Factor& factor)
    : l_(factor.matrixL().nestedExpression()), position_(factor.permutationP().indices()) {
  const Eigen::VectorXd& d = factor.vectorD();
  const int n = int(l_.cols());
  const int* rows = l_.innerIndexPtr();
  const double* lValues = l_.valuePtr();
  diagonal_.assign(n, 0.0);
  below_.assign(l_.data().size(), 0.0);

  std::vector<int> place(n, -1);  // row → its place in the current column, else −1
  std::vector<double> column;     // Z(r_a, j) being summed
  for (int j = n - 1; j >= 0; --j) {
    const auto [begin, end] = ColumnOf(l_, j);
    const int count = end - begin;
    column.assign(count, 0.0);
    for (int a = 0; a < count; ++a) place[rows[begin + a]] = a;
    const int lastRow = count > 0 ? rows[end - 1] : -1;
    for (int b = 0; b < count; ++b) {
      const int k = rows[begin + b];
      const double lkj = lValues[begin + b];
      column[b] -= lkj * diagonal_[k];
      const auto [kBegin, kEnd] = ColumnOf(l_, k);
      int met = 0;
      for (int p = kBegin; p < kEnd && rows[p] <= lastRow; ++p) {
        const int a = place[rows[p]];
        if (a < 0) continue;
        const double zak = below_[p];  // Z(r_a, k), r_a > k
        column[a] -= lkj * zak;
        column[b] -= lValues[begin + a] * zak;
        ++met;
      }
      // The rows of column j below k stand in column k (the fill of the factor).
      if (met != count - b - 1) throw std::logic_error("factor pattern without its fill");
    }
    double sum = 0;
    for (int a = 0; a < count; ++a) {
      below_[begin + a] = column[a];
      sum += lValues[begin + a] * column[a];
      place[rows[begin + a]] = -1;
    }
    diagonal_[j] = 1 / d(j) - sum;
  }
}

double SparseInverse::Permuted(int row, int column) const {
  if (row == column) return diagonal_[column];
  const auto [begin, end] = ColumnOf(l_, column);
  const int* rows = l_.innerIndexPtr();
  const int* found = std::lower_bound(rows + begin, rows + end, row);
  if (found == rows + end || *found != row) {
    throw std::out_of_range("element off the factor's pattern");
  }
  return below_[found - rows];
}

double SparseInverse::operator()(int i, int j) const {
  int a = position_(i), b = position_(j);
  return Permuted(std::max(a, b), std::min(a, b));
}

}  // namespace adjustengine
