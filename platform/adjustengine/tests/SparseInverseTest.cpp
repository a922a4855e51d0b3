// The supernodal factorization and the elements of the inverse on the factor's pattern, against
// dense ones.
#include "SparseInverse.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>
#include <Eigen/Dense>

namespace adjustengine {
namespace {

// The lower triangle of a normal matrix of `rows` × `columns` nodes with two unknowns each,
// coupled to the four neighbours' unknowns: a grid orders by nested dissection into large
// separators (wide supernodes), a narrow band by minimum degree into small ones.
Eigen::SparseMatrix<double> GridNormalMatrix(int rows, int columns) {
  const int n = 2 * rows * columns;
  std::vector<Eigen::Triplet<double>> triplets;
  auto couple = [&](int a, int b, double value) {
    // Putting the larger index first keeps every entry in the lower triangle, whichever way round
    // the pair is given.
    triplets.emplace_back(std::max(a, b), std::min(a, b), value);
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int node = 2 * (r * columns + c);
      // In the grid sizes used here the diagonal exceeds the sum of the absolute couplings in its
      // row, at most about 6.3 against 9 or more for a first unknown, so the matrix is positive
      // definite.
      couple(node, node, 9 + 0.01 * node);
      couple(node + 1, node + 1, 8 + 0.02 * node);
      couple(node, node + 1, 0.5);
      // Looks only right and down, with -1 for a neighbour past the edge. Visiting a pair from
      // both ends would double its values, because setFromTriplets sums repeated positions.
      for (int next : {c + 1 < columns ? node + 2 : -1, r + 1 < rows ? node + 2 * columns : -1}) {
        if (next < 0) continue;
        couple(node, next, -1 - 0.001 * node);
        couple(node + 1, next + 1, -0.7);
        couple(node, next + 1, 0.3);
      }
    }
  }
  Eigen::SparseMatrix<double> lower(n, n);
  lower.setFromTriplets(triplets.begin(), triplets.end());
  return lower;
}

TEST(SparseInverseTest, the_supernodal_factor_rebuilds_the_matrix_and_solves_with_it) {
  for (auto [rows, columns] : {std::pair{12, 12}, std::pair{60, 2}}) {
    Eigen::SparseMatrix<double> lower = GridNormalMatrix(rows, columns);
    SparseInverse::Factor factor(lower);
    ASSERT_EQ(factor.info(), Eigen::Success);
    Eigen::MatrixXd full(lower);
    // The view mirrors the lower triangle into the upper one; toDenseMatrix returns a separate
    // matrix, so the assignment does not overwrite entries still to be read.
    full = full.selfadjointView<Eigen::Lower>().toDenseMatrix();
    Eigen::MatrixXd l = Eigen::MatrixXd(factor.matrixL().nestedExpression());
    // L has a unit diagonal by definition, so ones are set here instead of relying on what the
    // factor stores there.
    l.diagonal().setOnes();
    // The factor belongs to the reordered matrix, P A P⁻¹ = L D Lᵀ, so the permutations on the
    // outside bring the product back to the original numbering.
    Eigen::MatrixXd rebuilt = factor.permutationPinv() * l * factor.vectorD().asDiagonal() *
                              l.transpose() * factor.permutationP();
    EXPECT_LT((rebuilt - full).cwiseAbs().maxCoeff(), 1e-12 * full.cwiseAbs().maxCoeff()) << rows;
    Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(full.rows(), -1, 2);
    Eigen::VectorXd x = factor.solve(b);
    EXPECT_LT((full * x - b).norm(), 1e-12 * b.norm()) << rows;
  }
}

// An unknown nothing reaches leaves a zero pivot, which stops the factorization.
TEST(SparseInverseTest, a_zero_pivot_is_reported_as_a_numerical_issue) {
  Eigen::SparseMatrix<double> lower = GridNormalMatrix(4, 4);
  for (Eigen::Index k = 0; k < lower.outerSize(); ++k) {
    for (Eigen::SparseMatrix<double>::InnerIterator it(lower, k); it; ++it) {
      // Unknown 5 is the second one of node 2. In a lower triangle its couplings lie partly in row
      // 5 and partly in column 5, so both are cleared. The zeros stay stored, which leaves the
      // pattern unchanged.
      if (it.row() == 5 || it.col() == 5) it.valueRef() = 0;
    }
  }
  SparseInverse::Factor factor(lower);
  EXPECT_EQ(factor.info(), Eigen::NumericalIssue);
}

TEST(SparseInverseTest, matches_a_dense_inverse_on_the_factors_pattern) {
  for (auto [rows, columns] : {std::pair{12, 12}, std::pair{60, 2}}) {
    Eigen::SparseMatrix<double> lower = GridNormalMatrix(rows, columns);
    SparseInverse::Factor factor(lower);
    ASSERT_EQ(factor.info(), Eigen::Success);
    SparseInverse q(factor);
    Eigen::MatrixXd full(lower);
    Eigen::MatrixXd dense = full.selfadjointView<Eigen::Lower>().toDenseMatrix().inverse();

    const auto& l = factor.matrixL().nestedExpression();
    // Maps a row or column of the factor to the original unknown; both q and the dense inverse are
    // indexed by original numbers.
    const auto& original = factor.permutationPinv().indices();
    int compared = 0;
    for (int column = 0; column < l.cols(); ++column) {
      const int j = original(column);
      EXPECT_NEAR(q(j, j), dense(j, j), 1e-12 * dense(j, j)) << rows << " " << j;
      for (Eigen::SparseMatrix<double>::InnerIterator it(l, column); it; ++it) {
        const int i = original(int(it.index()));
        // In a positive definite inverse no element exceeds this geometric mean of its two
        // diagonal elements, so it gives a usable tolerance even where the element itself is close
        // to zero.
        const double scale = std::sqrt(dense(i, i) * dense(j, j));
        EXPECT_NEAR(q(i, j), dense(i, j), 1e-12 * scale) << rows << " " << i << " " << j;
        // Exact equality is meant: swapping the indices must give the same value, not merely a
        // close one.
        EXPECT_EQ(q(i, j), q(j, i));
        ++compared;
      }
    }
    // Ties the number of comparisons to the entries stored in L, so the test cannot pass by
    // skipping some of them.
    EXPECT_EQ(compared, l.nonZeros());
  }
}

}  // namespace
}  // namespace adjustengine
