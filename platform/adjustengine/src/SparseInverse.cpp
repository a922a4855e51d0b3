#include "SparseInverse.h"

#include <algorithm>
#include <stdexcept>

namespace adjustengine {

SparseInverse::SparseInverse(const Factor& factor) {
  const Eigen::SparseMatrix<double>& l = factor.matrixL().nestedExpression();
  const Eigen::VectorXd& d = factor.vectorD();
  int n = int(l.cols());
  position_ = factor.permutationP().indices();
  // Z takes L's pattern with the diagonal first in each column, rows ascending.
  std::vector<Eigen::Triplet<double>> pattern;
  pattern.reserve(l.nonZeros() + n);
  for (int j = 0; j < n; ++j) {
    pattern.emplace_back(j, j, 0.0);
    for (Eigen::SparseMatrix<double>::InnerIterator it(l, j); it; ++it) {
      if (it.row() > j) pattern.emplace_back(it.row(), j, 0.0);
    }
  }
  z_.resize(n, n);
  z_.setFromTriplets(pattern.begin(), pattern.end());
  z_.makeCompressed();

  std::vector<std::pair<int, double>> column;  // rows k > j of L's column j with L_kj
  for (int j = n - 1; j >= 0; --j) {
    column.clear();
    for (Eigen::SparseMatrix<double>::InnerIterator it(l, j); it; ++it) {
      if (it.row() > j) column.emplace_back(int(it.row()), it.value());
    }
    // Off-diagonal elements first (from the bottom), since the diagonal needs them.
    double* values = z_.valuePtr();
    const int* rows = z_.innerIndexPtr();
    int begin = z_.outerIndexPtr()[j], end = z_.outerIndexPtr()[j + 1];
    for (int p = end - 1; p > begin; --p) {
      int i = rows[p];
      double sum = 0;
      for (auto [k, lkj] : column) sum += lkj * Permuted(std::max(i, k), std::min(i, k));
      values[p] = -sum;
    }
    double sum = 0;
    for (auto [k, lkj] : column) sum += lkj * Permuted(k, j);
    values[begin] = 1 / d(j) - sum;
  }
}

double SparseInverse::Permuted(int row, int column) const {
  const int* rows = z_.innerIndexPtr();
  const int* begin = rows + z_.outerIndexPtr()[column];
  const int* end = rows + z_.outerIndexPtr()[column + 1];
  const int* found = std::lower_bound(begin, end, row);
  if (found == end || *found != row) throw std::out_of_range("element off the factor's pattern");
  return z_.valuePtr()[found - rows];
}

double SparseInverse::operator()(int i, int j) const {
  int a = position_(i), b = position_(j);
  return Permuted(std::max(a, b), std::min(a, b));
}

}  // namespace adjustengine
