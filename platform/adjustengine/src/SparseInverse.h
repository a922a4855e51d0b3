// SparseInverse: the elements of the inverse of a sparse symmetric matrix N = Pᵀ·L·D·Lᵀ·P on
// the pattern of its factor L (and the diagonal), by Takahashi's recursion: for j from the
// last column down, Z_ij = −Σ_k L_kj·Z_ik and Z_jj = 1/D_j − Σ_k L_kj·Z_kj over the rows k > j
// of column j. Every element needed lies on the pattern (the rows below k of column j are rows
// of column k), so the cost is about Σ_j |column j|² and no dense matrix is formed. Enough for
// the cofactors of unknowns that share an observation.
// Reference: K. Takahashi, J. Fagan, M. Chen, Formation of a sparse bus impedance matrix and its
// application to short circuit study (1973); T. A. Davis, Direct Methods for Sparse Linear
// Systems (2006), ch. 4.
#pragma once

#include <vector>

#include <Eigen/SparseCholesky>

#include "FillReducingOrdering.h"

namespace adjustengine {

class SparseInverse {
 public:
  using Factor =
      Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, FillReducingOrdering>;
  // Reads the factor's pattern from `factor`, which must outlive this object.
  explicit SparseInverse(const Factor& factor);

  // (N⁻¹)_ij in the matrix's own indexes; throws std::out_of_range off the factor's pattern.
  double operator()(int i, int j) const;

 private:
  double Permuted(int row, int column) const;  // row >= column, permuted indexes

  const Eigen::SparseMatrix<double>& l_;  // strictly lower, rows ascending in each column
  std::vector<double> diagonal_;          // Z_jj, permuted indexes
  std::vector<double> below_;             // Z_ij (i > j), beside L's values
  Eigen::VectorXi position_;              // permuted position of each original index
};

}  // namespace adjustengine
