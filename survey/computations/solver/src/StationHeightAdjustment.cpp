// The station height adjustment. Work arrays live in the module state (SolverState.h).
#include "survey/solver/StationHeightAdjustment.h"

#include <cmath>

#include "survey/solver/NormalEquations.h"
#include "survey/solver/SolverState.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {

namespace {

// Height differences share one sigma, so the helpers' per-equation sigmas go unread.
const EquationValues kNoEquationSigmas{};

// Computed height differences at the station height h0 (kUndefined without an equation) and
// the misclosures of the equations; answers their number.
int HeightMisclosures(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                      int16_t n, double h0, HeightWork& work) {
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (!HasHeightEquation(observations[i], tiePoints[i])) {
      work.computedDifferences[i] = kUndefined;
      continue;
    }
    // computedDifferences is indexed by tie point, misclosures by equation. If the middle one of
    // three points has no equation, misclosures 0 and 1 belong to points 0 and 2, and
    // ExpandResiduals later spreads them out again.
    work.computedDifferences[i] = tiePoints[i].height - h0;
    work.misclosures[k++] = observations[i].heightDifference - work.computedDifferences[i];
  }
  return k;
}

}  // namespace

int16_t VoteProvisionalHeight(const SolverObservation* observations,
                              const SolverTiePoint* tiePoints, int16_t n, double& height) {
  HeightWork& work = State().height;
  int tied = 0, fewestRejected = 0;
  for (int i = 0; i < n; ++i) {
    if (!HasHeightEquation(observations[i], tiePoints[i])) continue;
    const double proposal = tiePoints[i].height - observations[i].heightDifference;
    const int count = HeightMisclosures(observations, tiePoints, n, proposal, work);
    int rejected = 0;
    CountRejected(count, work.misclosures, 0.5, rejected, kNoEquationSigmas,
                  ObservationKind::kDistance);
    // A better proposal starts a new list of tied ones.
    if (tied == 0 || rejected < fewestRejected) {
      fewestRejected = rejected;
      tied = 0;
    }
    // Proposals are stored from index 1, as Median expects; tied is both the count and the last
    // index used.
    if (rejected == fewestRejected) work.proposals[++tied] = proposal;
  }
  if (tied == 0) return kNoProvisionalStation;
  height = tied == 1 ? work.proposals[1] : Median(work.proposals, static_cast<int16_t>(tied));
  return 0;
}

// equationCount must be the number of points that pass HasHeightEquation, because redundancy is
// derived from it. On every early return the height stays undefined and the residuals are not
// written.
int16_t AdjustStationHeight(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                            int16_t n, SolverValue& height, SolverResidual* residuals,
                            int equationCount, double sigma, bool robust) {
  HeightWork& work = State().height;
  work = HeightWork{};
  height.value = kUndefined;
  height.standardDeviation = kUndefined;
  if (equationCount < 1) return kTooFewObservations;

  double h0 = 0.0;
  if (const int16_t code = VoteProvisionalHeight(observations, tiePoints, n, h0)) return code;

  const int iterationLimit = robust ? 20 : 10;
  int iterations = 0;
  int count = 0;
  do {
    work.normals = {};
    work.rightSide = {};
    count = HeightMisclosures(observations, tiePoints, n, h0, work);
    // The computed difference is the point height less h0, so its derivative by h0 is -1. With a
    // point at 105, an observed difference of 3 and h0 = 100, the misclosure is -2 and the
    // increment +2, giving 102.
    for (int k = 0; k < count; ++k) work.design[k] = {-1.0, 0.0, 0.0, 0.0};
    ComputeWeights(count, robust, work.weights, sigma, kNoEquationSigmas, work.misclosures,
                   ObservationKind::kDistance);
    AccumulateNormals(count, work.design, work.weights, work.misclosures, work.normals,
                      work.rightSide);
    if (IsNearZero(work.normals[0][0])) return kSingularNormals;
    // Only element [0][0] is ever filled, so its reciprocal is the whole inverse; CholeskyInverse4
    // would reject the empty rows. The other three increments come out as exactly zero, which the
    // convergence test with limit 0.0 relies on.
    work.normals[0][0] = 1.0 / work.normals[0][0];
    SolveIncrement(work.increment, work.rightSide, work.normals);
    h0 += work.increment[0];
    // The limit holds even when this last step converged.
    if (++iterations >= iterationLimit) return kNotConverged;
  } while (NotConverged(work.increment, 0.0));

  // Statistics.
  const int redundancy = equationCount - 1;
  // h0 moved after the last misclosures were formed, so they and the weights are computed again
  // for the final height. normals[0][0] still holds the inverse from the last pass.
  count = HeightMisclosures(observations, tiePoints, n, h0, work);
  ComputeWeights(count, robust, work.weights, sigma, kNoEquationSigmas, work.misclosures,
                 ObservationKind::kDistance);
  double plainSum = 0.0, weightedSum = 0.0;
  WeightedSquareSum(plainSum, count, work.weights, 1.0 / (sigma * sigma), work.misclosures, false,
                    kNoEquationSigmas, ObservationKind::kDistance);
  WeightedSquareSum(weightedSum, count, work.weights, 0.0, work.misclosures, true,
                    kNoEquationSigmas, ObservationKind::kDistance);
  ExpandResiduals(residuals, work.computedDifferences, n, work.misclosures);
  const int flagged =
      FlagOutliers(residuals, sigma, n, kNoEquationSigmas, ObservationKind::kDistance);
  // The robust sum counts only while outliers are a minority: 2 flagged of 5 gives 0.4 and keeps
  // it, 3 of 5 falls back to the plain sum.
  double variance =
      robust && flagged < redundancy && static_cast<double>(flagged) / equationCount < 0.41
          ? weightedSum
          : plainSum;
  // A single equation leaves no redundancy, so the variance and the standard deviation become 0
  // instead of a division by zero.
  variance = redundancy >= 1 ? variance / redundancy : 0.0;
  height.value = h0;
  height.standardDeviation = std::sqrt(work.normals[0][0] * variance);
  return kSolved;
}

}  // namespace survey::StationSolver
