// The station height from the height differences measured to tie points of known height.
//
// Model: one equation dH_i = H_i - H0 (meters) for each tie point whose height difference and
// Height are defined, all with the standard deviation sigma. A provisional height comes from a
// vote: each equation proposes H_i - dH_i, and the proposals that leave the fewest misclosures
// beyond 0.5 m are combined by their median. Then the one unknown is adjusted (at most 10
// iterations, or 20 in robust mode with 1/l^2 weights for misclosures beyond sigma); residuals
// beyond two sigma are flagged. Reference: Ghilani and Wolf, "Adjustment Computations".
#pragma once

#include <cstdint>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {

// Whether the tie point gives a height equation: its height difference and Height are defined.
inline bool HasHeightEquation(const SolverObservation& observation, const SolverTiePoint& point) {
  return !IsUndefined(observation.heightDifference) && !IsUndefined(point.height);
}

// The provisional station height (meters) by the vote: the median of the proposals that reject
// the fewest equations. 0, or kNoProvisionalStation when no tie point gives an equation.
int16_t VoteProvisionalHeight(const SolverObservation* observations,
                              const SolverTiePoint* tiePoints, int16_t n, double& height);

// Fills `height` (meters, kUndefined with its deviation until solved) and the residual table.
// equationCount is the number of equations, sigma (meters) their standard deviation. Answers
// kSolved, kTooFewObservations, kNoProvisionalStation, kSingularNormals or kNotConverged.
int16_t AdjustStationHeight(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                            int16_t n, SolverValue& height, SolverResidual* residuals,
                            int equationCount, double sigma, bool robust);

}  // namespace survey::StationSolver
