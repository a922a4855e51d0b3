// SparseInverse: the elements of the inverse of a sparse symmetric matrix N = Pᵀ·L·D·Lᵀ·P on
// the pattern of its factor L (and the diagonal), by Takahashi's recursion: for j from the
// last column down, Z_ij = −Σ_k L_kj·Z_ik and Z_jj = 1/D_j − Σ_k L_kj·Z_kj over the rows k > j
// of column j. Every element needed lies on the pattern (the rows below k of column j are rows
// of column k), so the cost is about Σ_j |column j|² and no dense matrix is formed. Enough for
// the cofactors of unknowns that share an observation.
// The columns are taken a supernode at a time (consecutive columns whose rows below the
// supernode are the same, R): with J the supernode's columns and Y = L_RJ·L_JJ⁻¹,
// Z_RJ = −Z_RR·Y and Z_JJ = L_JJ⁻ᵀ·D_J⁻¹·L_JJ⁻¹ − Yᵀ·Z_RJ, dense products over the large
// separators of a network spread over an area instead of one scalar walk per element.
// Reference: K. Takahashi, J. Fagan, M. Chen, Formation of a sparse bus impedance matrix and its
// application to short circuit study (1973); T. A. Davis, Direct Methods for Sparse Linear
// Systems (2006), ch. 4; L. Lin et al., SelInv: an algorithm for selected inversion of a sparse
// symmetric matrix (2011).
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
  // Rows of L below supernode `s` (those of its last column), ascending.
  const int* BelowBegin(int s) const;
  const int* BelowEnd(int s) const;
  int Size(int s) const { return first_[s + 1] - first_[s]; }
  int Height(int s) const { return Size(s) + int(BelowEnd(s) - BelowBegin(s)); }

  const Eigen::SparseMatrix<double>& l_;  // strictly lower, rows ascending in each column
  std::vector<int> first_;                // first column of each supernode, then n
  std::vector<int> supernodeOf_;          // per column
  // Per supernode, column-major, Height × Size: its columns' rows (J, then R) of Z.
  std::vector<double> z_;
  std::vector<std::size_t> offset_;  // of each supernode's block in z_
  Eigen::VectorXi position_;         // permuted position of each original index
};

}  // namespace adjustengine
