// SupernodalLdlt: the LDLᵀ factorization of the normal equations in the elimination order of
// FillReducingOrdering, as Eigen's SimplicialLDLT (whose solves, factor and pivots it keeps),
// with the numeric factorization taken a supernode at a time (Supernodes): left-looking, each
// supernode's dense block gathers the updates of the supernodes below it as products of dense
// matrices and is then factored in place. On a network spread over an area the separators of
// nested dissection hold most of the work, which the scalar up-looking factorization did an
// element at a time through the elimination tree.
// Reference: T. A. Davis, Direct Methods for Sparse Linear Systems (2006), ch. 4 and 9;
// E. Ng, B. Peyton, Block sparse Cholesky algorithms on advanced uniprocessor computers (1993).
#pragma once

#include <optional>
#include <vector>

#include <Eigen/SparseCholesky>

#include "FillReducingOrdering.h"
#include "Supernodes.h"

namespace adjustengine {

class SupernodalLdlt : public Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower,
                                                    FillReducingOrdering> {
 public:
  using Simplicial =
      Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, FillReducingOrdering>;

  SupernodalLdlt() = default;
  // `lower`: the lower triangle of a symmetric matrix.
  explicit SupernodalLdlt(const Eigen::SparseMatrix<double>& lower) { compute(lower); }
  SupernodalLdlt(const SupernodalLdlt&) = delete;
  SupernodalLdlt& operator=(const SupernodalLdlt&) = delete;

  SupernodalLdlt& compute(const Eigen::SparseMatrix<double>& lower);
  // The ordering, the factor's pattern and its supernodes.
  void analyzePattern(const Eigen::SparseMatrix<double>& lower);
  // On the pattern of the last analysis (no shift: setShift is not taken). A zero pivot stops
  // it with Eigen::NumericalIssue.
  void factorize(const Eigen::SparseMatrix<double>& lower);

 private:
  std::optional<Supernodes> supernodes_;
  std::vector<double> blocks_;  // per supernode its dense block of L (unit diagonal holds D)
  // P·A·Pᵀ, lower triangle; kept so that its room serves every factorization.
  Eigen::SparseMatrix<double> permuted_;
};

}  // namespace adjustengine
