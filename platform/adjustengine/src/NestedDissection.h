// NestedDissection: a fill-reducing ordering for the sparse factorizations, METIS's nested
// dissection of the matrix's graph. On a network spread over an area (a grid of stations) it
// keeps the factor near n·log n entries, where minimum degree fills far more; on a band it is
// about as good. Shaped as Eigen's ordering functors, whose interface it keeps.
#pragma once

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>

namespace adjustengine {

class NestedDissection {
 public:
  using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;

  // `matrix`: both triangles of a symmetric pattern; gives the inverse permutation, as Eigen's
  // orderings do. Falls back on approximate minimum degree where METIS fails.
  void operator()(const Eigen::SparseMatrix<double>& matrix, PermutationType& inverse) const;
};

}  // namespace adjustengine
