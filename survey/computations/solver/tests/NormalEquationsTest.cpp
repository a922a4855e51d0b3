/*
 * Checks the linear algebra and the statistics of the adjustment on small systems with results
 * worked out by hand. The functions are tested in roughly the order an iteration needs them:
 * weights and design rows form the normals, an unknown may be fixed, the matrix is inverted in
 * place, and the inverse times the right side gives the increment. Convergence, rejection counts
 * and residual flags follow from the misclosures. No state is shared between the tests.
 */
#include "survey/solver/NormalEquations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticStation.h"

namespace survey::StationSolver {
namespace {

// N = L L' with L = [2 0 0 0; 1 3 0 0; -1 2 1 0; 0 1 -2 2]; its inverse worked out exactly with
// Python's fractions (Gauss-Jordan on rationals).
constexpr Matrix4 kNormals = {{{4, 2, -2, 0}, {2, 10, 5, 3}, {-2, 5, 6, 0}, {0, 3, 0, 9}}};
// A quick check of the first row against the first column of kNormals: 4 * 29/16 - 2 * 11/8 - 2 *
// 7/4 = 1.
constexpr Matrix4 kInverse = {{{29.0 / 16, -11.0 / 8, 7.0 / 4, 11.0 / 24},
                               {-11.0 / 8, 5.0 / 4, -3.0 / 2, -5.0 / 12},
                               {7.0 / 4, -3.0 / 2, 2.0, 1.0 / 2},
                               {11.0 / 24, -5.0 / 12, 1.0 / 2, 1.0 / 4}}};

TEST(NormalEquationsTest, cholesky_inverse_matches_the_exact_inverse) {
  // Also scaled as normals of a station are (D N D with D = diag(1e4, 1e4, 1e3, 10), whose
  // inverse is D^-1 N^-1 D^-1).
  for (const Vector4 scales : {Vector4{1, 1, 1, 1}, Vector4{1e4, 1e4, 1e3, 10}}) {
    // The inverse overwrites its input, so each scaling builds its own matrix.
    Matrix4 normals{};
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) normals[i][j] = kNormals[i][j] * scales[i] * scales[j];
    }
    ASSERT_EQ(CholeskyInverse4(normals), 0);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const double expected = kInverse[i][j] / (scales[i] * scales[j]);
        // The tolerance is relative because the scaled inverse spans many magnitudes: its first
        // entry is 1.8125e-8, for which an absolute 1e-12 would be a weak test.
        EXPECT_NEAR(normals[i][j], expected, 1e-12 * std::fabs(expected)) << i << j;
      }
    }
  }
}

TEST(NormalEquationsTest, cholesky_inverse_refuses_singular_matrices) {
  Matrix4 zeroColumn = kNormals;
  // Clearing row and column keeps the matrix symmetric. The first two pivots, 4 and 9, are still
  // good, so the failure comes after the factorisation has begun, and the input must be unchanged
  // even then.
  for (int i = 0; i < 4; ++i) zeroColumn[i][2] = zeroColumn[2][i] = 0.0;
  const Matrix4 before = zeroColumn;
  EXPECT_NE(CholeskyInverse4(zeroColumn), 0);
  EXPECT_EQ(zeroColumn, before);

  Matrix4 tinyFirst = kNormals;
  // The pivot is positive but tiny, so a test for zero or negative pivots alone would not refuse
  // it.
  tinyFirst[0][0] = 5e-13;
  EXPECT_EQ(CholeskyInverse4(tinyFirst), 1);
}

TEST(NormalEquationsTest, a_fixed_unknown_keeps_its_place_in_the_system) {
  Matrix4 normals = kNormals;
  Vector4 rightSide{1, 2, 3, 4};
  // Clears row and column 1, puts one on the diagonal and zero on the right side. The one keeps
  // the matrix invertible; a row of zeros would make it singular.
  FixUnknown(1, rightSide, normals);
  EXPECT_EQ(rightSide, (Vector4{1, 0, 3, 4}));
  EXPECT_EQ(normals[1], (Vector4{0, 1, 0, 0}));
  EXPECT_EQ(normals[3][1], 0.0);
  ASSERT_EQ(CholeskyInverse4(normals), 0);
  Vector4 increment{};
  // By now normals holds the inverse, so the call order fix, invert, multiply matters. Row 1 of
  // the inverse meets a zero right side, which makes the increment exactly zero.
  SolveIncrement(increment, rightSide, normals);
  EXPECT_EQ(increment[1], 0.0);
}

TEST(NormalEquationsTest, normals_accumulate_weighted_rows) {
  DesignRows design{};
  design[0] = {1, 2, 0, 0};
  design[1] = {0, 1, -1, 3};
  const EquationValues weights{2, 0.5};
  const EquationValues misclosures{0.1, -0.4};
  Matrix4 normals{};
  Vector4 rightSide{};
  AccumulateNormals(2, design, weights, misclosures, normals, rightSide);
  // By hand: N = 2 a0'a0 + 0.5 a1'a1, b = 2*0.1 a0 - 0.5*0.4 a1.
  const Matrix4 expected = {
      {{2, 4, 0, 0}, {4, 8.5, -0.5, 1.5}, {0, -0.5, 0.5, -1.5}, {0, 1.5, -1.5, 4.5}}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(normals[i][j], expected[i][j]) << i << j;
  }
  EXPECT_DOUBLE_EQ(rightSide[0], 0.2);
  // Both rows contribute here: 0.2 * 2 - 0.2 * 1 = 0.2.
  EXPECT_DOUBLE_EQ(rightSide[1], 0.2);
  EXPECT_DOUBLE_EQ(rightSide[2], 0.2);
  EXPECT_DOUBLE_EQ(rightSide[3], -0.6);
}

TEST(NormalEquationsTest, weights_are_plain_or_robust) {
  const EquationValues sigmas{0.01, 0.02};
  const EquationValues misclosures{0.005, -0.05};
  EquationValues weights{};
  // Plain weights are 1/sigma^2, so 0.01 gives 1e4 and 0.02 gives 2500, whatever the misclosures.
  ComputeWeights(2, false, weights, 0.0, sigmas, misclosures, ObservationKind::kDirection);
  EXPECT_DOUBLE_EQ(weights[0], 1e4);
  EXPECT_DOUBLE_EQ(weights[1], 2500.0);
  ComputeWeights(2, true, weights, 0.0, sigmas, misclosures, ObservationKind::kDirection);
  EXPECT_DOUBLE_EQ(weights[0], 1e4);
  EXPECT_DOUBLE_EQ(weights[1], 400.0);  // 1/l^2 beyond sigma
  // For distances the single sigma of 0.1 replaces the per-equation sigmas. Both misclosures lie
  // within it, so robust mode keeps the plain weight 1/0.01 = 100.
  ComputeWeights(2, true, weights, 0.1, sigmas, misclosures, ObservationKind::kDistance);
  EXPECT_DOUBLE_EQ(weights[0], 100.0);
  EXPECT_DOUBLE_EQ(weights[1], 100.0);
}

TEST(NormalEquationsTest, convergence_limits_per_unknown) {
  struct Case {
    Vector4 increment;
    bool notConverged;
  };
  // The cases bracket each limit from both sides and use negative values to show that magnitudes
  // count. The limit for the last unknown is the argument 2e-6: 1e-6 passes, 2.1e-6 does not.
  const Case cases[] = {
      {{0.0004, -0.0004, 9e-6, 1e-6}, false},
      {{0.0006, 0, 0, 0}, true},
      {{0, -0.0006, 0, 0}, true},
      {{0, 0, -1.1e-5, 0}, true},
      {{0, 0, 0, 2.1e-6}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(NotConverged(c.increment, 2e-6), c.notConverged);
}

TEST(NormalEquationsTest, rejections_squares_residuals_and_flags) {
  const EquationValues sigmas{0.001, 0.002, 0.003};
  const EquationValues misclosures{0.004, -0.005, 0.0095};
  int rejected = 1;
  CountRejected(3, misclosures, 0.0, rejected, sigmas, ObservationKind::kDirection);
  EXPECT_EQ(rejected, 3);  // added: beyond 3 sigma are 0.004 and 0.0095
  rejected = 0;
  // Here the given 0.0045 is itself the limit, without a factor of three: 0.005 and 0.0095 exceed
  // it, 0.004 does not.
  CountRejected(3, misclosures, 0.0045, rejected, sigmas, ObservationKind::kDistance);
  EXPECT_EQ(rejected, 2);

  double sum = 0.0;
  WeightedSquareSum(sum, 2, EquationValues{10, 20}, 0.0, misclosures, true, sigmas,
                    ObservationKind::kDirection);
  EXPECT_DOUBLE_EQ(sum, 10 * 0.004 * 0.004 + 20 * 0.005 * 0.005);
  sum = 0.0;
  // Without the robust flag the sum uses misclosure over sigma, (0.004/0.001)^2 = 16 and
  // (0.005/0.002)^2 = 6.25. The zero weights show that they are not read.
  WeightedSquareSum(sum, 2, EquationValues{}, 0.0, misclosures, false, sigmas,
                    ObservationKind::kDirection);
  EXPECT_DOUBLE_EQ(sum, 16.0 + 6.25);

  // Tie point 1 has no equation; its flag is cleared, its residual undefined.
  SolverResidual residuals[4] = {{0, 1}, {0, 1}, {0, 0}, {0, 0}};
  const EquationValues computed{1.0, U, 2.0, 3.0};
  // Misclosures are packed by equation, residuals are stored by tie point. The U at point 1 uses
  // up no misclosure, so point 2 receives the second one, -0.005.
  ExpandResiduals(residuals, computed, 4, misclosures);
  EXPECT_EQ(residuals[0].residual, 0.004);
  EXPECT_EQ(residuals[1].residual, kUndefined);
  EXPECT_EQ(residuals[2].residual, -0.005);
  EXPECT_EQ(residuals[3].residual, 0.0095);
  EXPECT_EQ(residuals[1].outlier, 1);  // flags untouched
  const EquationValues pointSigmas{0.001, 0.1, 0.003, 0.004};
  // These sigmas go by tie point, not by equation. Point 3 is flagged at 0.0095/0.004, about 2.4
  // sigma, and point 2 is not at about 1.7, so the limit is tighter than the one for rejection.
  // The undefined residual loses its old flag.
  EXPECT_EQ(FlagOutliers(residuals, 0.0, 4, pointSigmas, ObservationKind::kDirection), 2);
  EXPECT_EQ(residuals[0].outlier, 1);
  EXPECT_EQ(residuals[1].outlier, 0);
  EXPECT_EQ(residuals[2].outlier, 0);
  EXPECT_EQ(residuals[3].outlier, 1);
  EXPECT_EQ(FlagOutliers(residuals, 0.003, 4, pointSigmas, ObservationKind::kDistance), 1);
}

}  // namespace
}  // namespace survey::StationSolver
