// FillReducingOrdering: the elimination order of the sparse factorizations, whichever of METIS's
// nested dissection and approximate minimum degree leaves the less work (Σ of the squared
// column counts of the factor, which both the factorization and the sparse inverse cost). On a
// network spread over an area (a grid of stations) nested dissection keeps the factor near
// n·log n entries, where minimum degree fills far more; on a band minimum degree is the better.
// Shaped as Eigen's ordering functors, whose interface it keeps.
#pragma once

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>

namespace adjustengine {

class FillReducingOrdering {
 public:
  using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;

  // `matrix`: both triangles of a symmetric pattern; gives the inverse permutation, as Eigen's
  // orderings do.
  void operator()(const Eigen::SparseMatrix<double>& matrix, PermutationType& inverse) const;
};

}  // namespace adjustengine
