#include "survey/solver/StationHeightAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "survey/solver/SolverState.h"
#include "survey/solver/StationSolver.h"

#include "SyntheticStation.h"

namespace survey::StationSolver {
namespace {

class StationHeightAdjustmentTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSolverState(); }
  void TearDown() override { ResetSolverState(); }

  // Tie points of the given heights with the given height differences (each proposes
  // height - difference).
  void Add(double height, double difference) {
    tiePoints_.push_back({500.0 + 10.0 * tiePoints_.size(), 600.0, height, 1});
    observations_.push_back({0.1, 50.0, difference});
  }

  int16_t Solve(double sigma, bool robust) {
    for (SolverResidual& residual : residuals_) residual = {123.0, 1};
    return SolveStationHeight(observations_.data(), tiePoints_.data(),
                              static_cast<int16_t>(tiePoints_.size()), height_, residuals_, sigma,
                              robust);
  }

  std::vector<SolverTiePoint> tiePoints_;
  std::vector<SolverObservation> observations_;
  SolverValue height_{0.0, 0.0};
  SolverResidual residuals_[kMaxTiePoints]{};
};

TEST_F(StationHeightAdjustmentTest, one_tie_point_gives_its_height_less_the_difference) {
  Add(150.0, 20.25);
  ASSERT_EQ(Solve(0.001, true), kSolved);
  EXPECT_NEAR(height_.value, 129.75, 1e-9);
  EXPECT_EQ(height_.standardDeviation, 0.0);
  EXPECT_NEAR(residuals_[0].residual, 0.0, 1e-9);
  EXPECT_EQ(residuals_[0].outlier, 0);
}

TEST_F(StationHeightAdjustmentTest, three_proposals_give_their_mean_and_plain_deviation) {
  // Proposals 100.00, 100.02 and 100.04: residuals (H0 - proposal) 0.02, 0, -0.02, and the
  // deviation sqrt((sum v^2 / sigma^2) / 2 * sigma^2 / 3) = sqrt(0.0008 / 6).
  Add(130.0, 30.0);
  Add(110.0, 9.98);
  Add(95.0, -5.04);
  ASSERT_EQ(Solve(0.001, false), kSolved);
  EXPECT_NEAR(height_.value, 100.02, 1e-9);
  EXPECT_NEAR(height_.standardDeviation, std::sqrt(0.0008 / 6.0), 1e-9);
  EXPECT_NEAR(height_.standardDeviation, 0.011547, 1e-6);
  EXPECT_NEAR(residuals_[0].residual, 0.02, 1e-9);
  EXPECT_NEAR(residuals_[1].residual, 0.0, 1e-9);
  EXPECT_NEAR(residuals_[2].residual, -0.02, 1e-9);
  // sigma = sqrt(0.008^2 + 0.001^2): 0.02 lies beyond two sigma.
  EXPECT_EQ(residuals_[0].outlier, 1);
  EXPECT_EQ(residuals_[1].outlier, 0);
  EXPECT_EQ(residuals_[2].outlier, 1);

  // Passing the module's own sigma doubles its variance: two sigma become 0.0226 m.
  ASSERT_EQ(Solve(GetHeightDifferenceSigma(), false), kSolved);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(residuals_[i].outlier, 0) << i;

  // The module's sigma set once serves every later call.
  SetHeightDifferenceSigma(0.02);
  ASSERT_EQ(Solve(0.001, false), kSolved);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(residuals_[i].outlier, 0) << i;
  ASSERT_EQ(Solve(0.001, false), kSolved);
  EXPECT_EQ(residuals_[0].outlier, 0);
}

TEST_F(StationHeightAdjustmentTest, robust_mode_outvotes_a_gross_error) {
  Add(130.0, 30.0);  // proposes 100.00
  Add(110.0, 9.99);  // 100.01
  Add(95.0, -7.0);   // 102.00
  ASSERT_EQ(Solve(0.001, true), kSolved);
  EXPECT_NEAR(height_.value, 100.005, 1e-3);
  EXPECT_EQ(residuals_[0].outlier, 0);
  EXPECT_EQ(residuals_[1].outlier, 0);
  EXPECT_EQ(residuals_[2].outlier, 1);
  EXPECT_NEAR(residuals_[2].residual, -2.0, 1e-2);
}

TEST_F(StationHeightAdjustmentTest, tied_proposals_start_from_their_median) {
  Add(130.0, 30.0);  // proposes 100.00
  Add(110.0, 9.97);  // 100.03
  double provisional = 0.0;
  ASSERT_EQ(VoteProvisionalHeight(observations_.data(), tiePoints_.data(), 2, provisional), 0);
  EXPECT_NEAR(provisional, 100.015, 1e-9);
  // A proposal that rejects fewer starts a new list: 100.30, 100.35 and 100.40 reject none,
  // 100.00 and 100.03 reject 100.60 (beyond 0.5 m), 100.60 rejects both of them.
  Add(100.3, 0.0);
  Add(100.35, 0.0);
  Add(100.4, 0.0);
  Add(100.6, 0.0);
  ASSERT_EQ(VoteProvisionalHeight(observations_.data(), tiePoints_.data(), 6, provisional), 0);
  EXPECT_NEAR(provisional, 100.35, 1e-9);
}

TEST_F(StationHeightAdjustmentTest, tie_points_without_an_equation_get_no_residual) {
  Add(130.0, 30.0);
  Add(110.0, U);  // a height but no height difference
  Add(U, 5.0);    // a height difference but no height
  Add(95.0, -5.0);
  ASSERT_EQ(Solve(0.001, false), kSolved);
  EXPECT_NEAR(height_.value, 100.0, 1e-9);
  EXPECT_EQ(residuals_[1].residual, kUndefined);
  EXPECT_EQ(residuals_[2].residual, kUndefined);
  EXPECT_EQ(residuals_[1].outlier, 0);
  EXPECT_NEAR(residuals_[3].residual, 0.0, 1e-9);
}

TEST_F(StationHeightAdjustmentTest, no_usable_tie_point_leaves_the_height_undefined) {
  Add(110.0, U);
  Add(U, 5.0);
  height_ = {42.0, 1.0};
  EXPECT_EQ(Solve(0.001, false), kTooFewObservations);
  EXPECT_EQ(height_.value, kUndefined);
  EXPECT_EQ(height_.standardDeviation, kUndefined);

  tiePoints_.clear();
  observations_.clear();
  EXPECT_EQ(Solve(0.001, false), kTooFewObservations);
  for (int i = 0; i < 11; ++i) Add(100.0, 1.0);
  EXPECT_EQ(Solve(0.001, false), kUnusableTiePoints);
}

}  // namespace
}  // namespace survey::StationSolver
