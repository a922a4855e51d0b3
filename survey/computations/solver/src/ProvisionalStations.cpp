// Enumerators of tie point pairs and triples, and the provisional stations drawn from them.
#include "survey/solver/ProvisionalStations.h"

#include <algorithm>

#include "survey/solver/ClosedFormSolutions.h"
#include "survey/solver/SolverState.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {

namespace {

bool HasDirection(const SolverObservation& observation, const SolverTiePoint& point) {
  return !IsUndefined(observation.direction) && HasPosition(point);
}

// Moves the pair's second element on, and the first when the second has run through all
// entries. False at the end.
bool AdvancePair(PairEnumeratorState& pairs) {
  // The first element stays within the fullCount entries, so it always has a distance. With three
  // entries of which two are full, the walk from (0,1) goes (0,2), (1,0), (1,1), (1,2) and then
  // ends.
  if (pairs.second < pairs.count - 1) {
    ++pairs.second;
  } else if (pairs.first < pairs.fullCount - 1) {
    ++pairs.first;
    pairs.second = 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Answers 1 with a pair written, 2 for a position to be skipped with nothing written, and 0 at the
// end. The position is kept in the shared state between calls, so only one pair walk can be under
// way at a time, and the arrays must stay the same until the next restart.
int16_t NextPointPair(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                      int16_t n, SolverObservation* observationPair, SolverTiePoint* pointPair,
                      int16_t requiredDistances, bool restart) {
  PairEnumeratorState& pairs = State().pairs;
  n = std::min<int16_t>(n, kMaxTiePoints);
  if (restart) {
    pairs.count = 0;
    pairs.first = 0;
    pairs.second = 1;
    // Entries with a distance are listed first, then those with a direction only. If points 1 and
    // 3 have distances and points 0 and 2 do not, the list is 1, 3, 0, 2 and fullCount is 2.
    for (int i = 0; i < n; ++i) {
      if (HasDirection(observations[i], tiePoints[i]) && !IsUndefined(observations[i].distance))
        pairs.entries[pairs.count++] = static_cast<int16_t>(i);
    }
    pairs.fullCount = pairs.count;
    if (pairs.fullCount < requiredDistances) return 0;
    for (int i = 0; i < n; ++i) {
      if (HasDirection(observations[i], tiePoints[i]) && IsUndefined(observations[i].distance))
        pairs.entries[pairs.count++] = static_cast<int16_t>(i);
    }
    // One tie point alone makes no pair; the walk would read past its list.
    if (pairs.count < 2) return 0;
  } else {
    if (!AdvancePair(pairs)) return 0;
    // A step can land on the same entry twice, such as (1,1), which is no pair. One more step is
    // enough, because it moves the second element past the first or ends the walk.
    if (pairs.second == pairs.first && !AdvancePair(pairs)) return 0;
  }
  // When both distances are needed the order of the two points does not matter, so (1,0) would
  // only repeat (0,1). With one distance it does matter, since the first element supplies that
  // distance.
  if (requiredDistances > 1 && pairs.first > pairs.second) return 2;
  const int first = pairs.entries[pairs.first];
  const int second = pairs.entries[pairs.second];
  observationPair[0] = observations[first];
  observationPair[1] = observations[second];
  // The direction-only entries follow the full ones, so the first of them ends the walk.
  if (requiredDistances > 1 && IsUndefined(observationPair[1].distance)) return 0;
  pointPair[0] = tiePoints[first];
  pointPair[1] = tiePoints[second];
  return 1;
}

// Walks the triples with a < b < c, the last position moving fastest. Four entries give 012, 013,
// 023, 123 and then 0. There is no skip code here: 1 means a triple was written, 0 that none is
// left.
int16_t NextPointTriple(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                        int16_t n, SolverObservation* observationTriple,
                        SolverTiePoint* pointTriple, int16_t m, bool restart) {
  TripleEnumeratorState& triples = State().triples;
  n = std::min<int16_t>(n, kMaxTiePoints);
  if (restart) {
    triples.count = 0;
    triples.a = 0;
    triples.b = 1;
    triples.c = 2;
    for (int i = 0; i < n; ++i) {
      if (HasDirection(observations[i], tiePoints[i]))
        triples.entries[triples.count++] = static_cast<int16_t>(i);
    }
    // After this return the positions stay at 0, 1, 2, and with fewer than three entries no later
    // step can move them, so further calls also answer 0.
    if (triples.count < 3) return 0;
  } else {
    // m is the number of tie points with a direction and a position, which is the list's
    // length; a larger count would walk past the list.
    const int count = std::min<int>(m, triples.count);
    if (triples.c < count - 1) {
      ++triples.c;
    } else if (triples.b < count - 2) {
      ++triples.b;
      triples.c = triples.b + 1;
    } else if (triples.a < count - 3) {
      ++triples.a;
      triples.b = triples.a + 1;
      triples.c = triples.a + 2;
    } else {
      return 0;
    }
  }
  const int16_t positions[3] = {triples.a, triples.b, triples.c};
  for (int i = 0; i < 3; ++i) {
    observationTriple[i] = observations[triples.entries[positions[i]]];
    pointTriple[i] = tiePoints[triples.entries[positions[i]]];
  }
  return 1;
}

// Returns the next candidate station, trying pairs with two distances first, then pairs with one,
// then triples of directions. A restart flag is cleared once its walk has begun, so the caller
// keeps passing the same restarts object to continue. The three outputs are written only when the
// answer is 1.
int16_t NextProvisionalStation(const SolverObservation* observations,
                               const SolverTiePoint* tiePoints, int16_t n, double& easting,
                               double& northing, double& orientation, int16_t directionCount,
                               int16_t distanceCount, CandidateRestarts& restarts) {
  SolverState& state = State();
  if (restarts.twoDistances) state.twoDistanceKindActive = true;
  if (restarts.oneDistance) state.oneDistanceKindActive = true;
  const SolverObservation* firstObservation = nullptr;
  const SolverTiePoint* firstPoint = nullptr;
  double candidateNorthing = 0.0, candidateEasting = 0.0;

  if (distanceCount >= 2) {
    // Code 2 or a failed solution goes round again; only code 0 retires this kind. It has to be
    // finished before the next loop starts, because both kinds use the same pair enumerator and
    // the restart there overwrites this walk.
    while (state.twoDistanceKindActive && firstObservation == nullptr) {
      const int16_t result = NextPointPair(observations, tiePoints, n, state.pairObservations,
                                           state.pairPoints, 2, restarts.twoDistances);
      restarts.twoDistances = false;
      state.twoDistanceKindActive = result != 0;
      if (result == 1 && SolveTwoPointStation(state.pairObservations, state.pairPoints,
                                              candidateNorthing, candidateEasting) == 1) {
        firstObservation = &state.pairObservations[0];
        firstPoint = &state.pairPoints[0];
      }
    }
  }
  if (distanceCount >= 1) {
    while (state.oneDistanceKindActive && firstObservation == nullptr) {
      const int16_t result = NextPointPair(observations, tiePoints, n, state.pairObservations,
                                           state.pairPoints, 1, restarts.oneDistance);
      restarts.oneDistance = false;
      state.oneDistanceKindActive = result != 0;
      double secondNorthing = 0.0, secondEasting = 0.0;
      // Only a unique solution is accepted. A pair whose triangle fits two stations gives 2 and is
      // passed over, since nothing here could choose between them.
      if (result == 1 &&
          SolveDistanceAndAngle(state.pairObservations, state.pairPoints, candidateNorthing,
                                candidateEasting, secondNorthing, secondEasting) == 1) {
        firstObservation = &state.pairObservations[0];
        firstPoint = &state.pairPoints[0];
      }
    }
  }
  if (directionCount > 2) {
    // Unlike the pair kinds this kind is tried on every call; its enumerator stays at its end
    // once exhausted.
    state.threeDirectionKindActive = true;
    while (state.threeDirectionKindActive && firstObservation == nullptr) {
      const int16_t result =
          NextPointTriple(observations, tiePoints, n, state.tripleObservations, state.triplePoints,
                          directionCount, restarts.threeDirections);
      restarts.threeDirections = false;
      state.threeDirectionKindActive = result != 0;
      if (result == 1 && SolveCassiniResection(state.tripleObservations, state.triplePoints,
                                               candidateNorthing, candidateEasting) == 1) {
        firstObservation = &state.tripleObservations[0];
        firstPoint = &state.triplePoints[0];
      }
    }
  }
  if (firstObservation == nullptr) return 0;
  easting = candidateEasting;
  northing = candidateNorthing;
  // The orientation comes from the first point alone: its azimuth from the new station less the
  // direction observed to it. The observation and the point must therefore be the same element of
  // the pair or triple.
  orientation = OrientationOf(firstPoint->easting - easting, firstPoint->northing - northing,
                              firstObservation->direction);
  return 1;
}

}  // namespace survey::StationSolver
