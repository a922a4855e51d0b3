#include "FillReducingOrdering.h"

#include <metis.h>

#include <vector>

namespace adjustengine {
namespace {

// METIS's nested dissection; false where METIS fails.
bool NestedDissectionOrder(const Eigen::SparseMatrix<double>& matrix,
                           FillReducingOrdering::PermutationType& inverse) {
  idx_t n = idx_t(matrix.cols());
  // METIS wants the adjacency without the diagonal.
  std::vector<idx_t> start(n + 1, 0), adjacent;
  adjacent.reserve(matrix.nonZeros());
  for (idx_t j = 0; j < n; ++j) {
    for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, j); it; ++it) {
      if (it.index() != j) adjacent.push_back(idx_t(it.index()));
    }
    start[j + 1] = idx_t(adjacent.size());
  }
  std::vector<idx_t> order(n), position(n);
  if (adjacent.empty() || METIS_NodeND(&n, start.data(), adjacent.data(), nullptr, nullptr,
                                       order.data(), position.data()) != METIS_OK) {
    return false;
  }
  inverse.resize(n);
  for (idx_t k = 0; k < n; ++k) inverse.indices()(k) = int(order[k]);  // the index at place k
  return true;
}

// Σ of the squared column counts of the factor in the order `inverse`: for each row k of the
// factor, the walks up the elimination tree from the row's entries in the matrix meet its
// entries in the factor.
double FactorWork(const Eigen::SparseMatrix<double>& matrix,
                  const FillReducingOrdering::PermutationType& inverse) {
  const int n = int(matrix.cols());
  std::vector<int> position(n), parent(n, -1), mark(n, -1), count(n, 0);
  for (int k = 0; k < n; ++k) position[inverse.indices()(k)] = k;
  for (int k = 0; k < n; ++k) {
    mark[k] = k;
    for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, inverse.indices()(k)); it; ++it) {
      for (int i = position[it.index()]; i < k && mark[i] != k; i = parent[i]) {
        if (parent[i] < 0) parent[i] = k;
        mark[i] = k;
        ++count[i];
      }
    }
  }
  double work = 0;
  for (int c : count) work += double(c) * c;
  return work;
}

}  // namespace

void FillReducingOrdering::operator()(const Eigen::SparseMatrix<double>& matrix,
                                      PermutationType& inverse) const {
  Eigen::AMDOrdering<int>()(matrix, inverse);
  PermutationType dissection;
  if (NestedDissectionOrder(matrix, dissection) &&
      FactorWork(matrix, dissection) < FactorWork(matrix, inverse)) {
    inverse = dissection;
  }
}

}  // namespace adjustengine
