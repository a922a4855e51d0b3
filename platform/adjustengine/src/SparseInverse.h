// SparseInverse: the elements of the inverse of a sparse symmetric matrix N = Pᵀ·L·D·Lᵀ·P on
// the pattern of its factor L (and the diagonal), by Takahashi's recursion: for j from the
// last column down, Z_ij = −Σ_k L_kj·Z_ik and Z_jj = 1/D_j − Σ_k L_kj·Z_kj over the rows k > j
// of column j. Every element needed lies on the pattern (the rows below k of column j are rows
// of column k), so the cost is about Σ_j |column j|² and no dense inverse is formed. Enough for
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

#include "SupernodalLdlt.h"
#include "Supernodes.h"

namespace adjustengine {

class SparseInverse {
 public:
  using Factor = SupernodalLdlt;
  // Reads the factor's pattern from `factor`, which must outlive this object.
  explicit SparseInverse(const Factor& factor);

  // (N⁻¹)_ij in the matrix's own indexes; throws std::out_of_range off the factor's pattern.
  double operator()(int i, int j) const;

 private:
  double Permuted(int row, int column) const;  // row >= column, permuted indexes

  Supernodes supernodes_;
  std::vector<double> z_;     // per supernode its dense block of Z (Supernodes::Offset)
  Eigen::VectorXi position_;  // permuted position of each original index
};

}  // namespace adjustengine
