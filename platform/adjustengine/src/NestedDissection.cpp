/*
 * Turns the matrix's sparsity pattern into compressed adjacency lists, has METIS order that graph
 * and hands the order to Eigen as a permutation.
 */
#include "NestedDissection.h"

#include <metis.h>

#include <vector>

namespace adjustengine {

void NestedDissection::operator()(const Eigen::SparseMatrix<double>& matrix,
                                  PermutationType& inverse) const {
  idx_t n = idx_t(matrix.cols());
  // METIS wants the adjacency without the diagonal.
  std::vector<idx_t> start(n + 1, 0), adjacent;
  adjacent.reserve(matrix.nonZeros());
  for (idx_t j = 0; j < n; ++j) {
    for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, j); it; ++it) {
      if (it.index() != j) adjacent.push_back(idx_t(it.index()));
    }
    // Column j's neighbours lie from start[j] up to, but not including, start[j + 1].
    start[j + 1] = idx_t(adjacent.size());
  }
  std::vector<idx_t> order(n), position(n);
  // A diagonal or empty matrix has no neighbours and goes straight to minimum degree.
  if (adjacent.empty() || METIS_NodeND(&n, start.data(), adjacent.data(), nullptr, nullptr,
                                       order.data(), position.data()) != METIS_OK) {
    Eigen::AMDOrdering<int>()(matrix, inverse);
    return;
  }
  inverse.resize(n);
  for (idx_t k = 0; k < n; ++k)
    inverse.indices()(k) = int(order[k]);  // the original index at place k
}

}  // namespace adjustengine
