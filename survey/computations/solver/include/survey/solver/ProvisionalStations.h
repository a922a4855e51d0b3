// The provisional stations of the free station adjustment: candidates drawn one at a time from
// pairs and triples of tie points and solved in closed form (ClosedFormSolutions.h).
//
// Candidates come in this order: every pair of tie points with two distances, then every ordered
// pair whose first element has a distance (unique solutions only), then every triple of tie
// points with directions. The enumerators keep their positions in the process-wide state
// (SolverState.h) and fill its pair and triple buffers.
#pragma once

#include <cstdint>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {

// The next pair of tie points for a two-point solution, into observationPair[0..1] and
// pointPair[0..1]. The first element always has a direction, distance, Easting and Northing;
// the second any other tie point with a direction, Easting and Northing. With two required
// distances each unordered pair of full tie points comes once and the walk ends at the first
// second element without a distance. Answers 1 for a pair, 2 for a position skipped, 0 at the end.
int16_t NextPointPair(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                      int16_t n, SolverObservation* observationPair, SolverTiePoint* pointPair,
                      int16_t requiredDistances, bool restart);

// The next combination (in odometer order) of three of the m tie points with a direction, Easting
// and Northing, into observationTriple[0..2] and pointTriple[0..2]. 1 for a triple, 0 at the end.
int16_t NextPointTriple(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                        int16_t n, SolverObservation* observationTriple,
                        SolverTiePoint* pointTriple, int16_t m, bool restart);

// Which kinds of candidate start again from their first; each flag is cleared once its kind has
// started.
struct CandidateRestarts {
  bool twoDistances;
  bool oneDistance;
  bool threeDirections;
};

// The next provisional station (meters) with the orientation (radians) that its first tie point
// gives. directionCount and distanceCount are the numbers of tie points with a position and that
// observation. 1 with a candidate, 0 when none is left.
int16_t NextProvisionalStation(const SolverObservation* observations,
                               const SolverTiePoint* tiePoints, int16_t n, double& easting,
                               double& northing, double& orientation, int16_t directionCount,
                               int16_t distanceCount, CandidateRestarts& restarts);

}  // namespace survey::StationSolver
