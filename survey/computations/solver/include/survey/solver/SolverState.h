// The station solver's process-wide state: the a-priori standard deviations, which keep their
// values between calls for the life of the process, and the buffers and enumerator positions that
// one computation works in.
//
// Everything has a fixed size, so a computation allocates nothing. The state is not re-entrant:
// two computations must not overlap in one process.
#pragma once

#include <cstdint>

#include "survey/solver/NormalEquations.h"
#include "survey/solver/SolverRecords.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {

// Walks the pairs of tie points for the two-point solutions: first the full entries (direction,
// distance, Easting and Northing), then those with a direction but no distance.
struct PairEnumeratorState {
  int16_t entries[kMaxTiePoints];  // tie point indices
  int16_t fullCount;
  int16_t count;
  int16_t first;   // position of the pair's first element, always a full entry
  int16_t second;  // position of its second element
};

// Walks the combinations of three tie points that have a direction, Easting and Northing.
struct TripleEnumeratorState {
  int16_t entries[kMaxTiePoints];
  int16_t count;
  int16_t a, b, c;  // positions, a < b < c
};

// The candidates of the provisional station search with one number of rejected observations, at
// 1-based positions.
struct CandidateClass {
  static constexpr int kCapacity = 40;
  int16_t count;
  double northing[kCapacity + 1];
  double easting[kCapacity + 1];
  double orientation[kCapacity + 1];
};

// The free station adjustment's arrays: per tie point (the computed values kUndefined where the
// tie point has no such equation) and per equation of the kind being added.
struct FreeStationWork {
  EquationValues deltaNorthing;
  EquationValues deltaEasting;
  EquationValues computedDirections;
  EquationValues computedDistances;
  EquationValues pointDistances;
  double meanPointDistance;
  EquationValues directionSigmas;  // per tie point
  EquationValues equationSigmas;   // per direction equation
  DesignRows design;
  EquationValues weights;
  EquationValues misclosures;
  Matrix4 normals;  // the inverse once the system is solved
  Vector4 rightSide;
  Vector4 increment;
  CandidateClass classes[kMaxTiePoints];  // by rejection count
};

// The station height adjustment's arrays.
struct HeightWork {
  EquationValues computedDifferences;  // per tie point
  EquationValues misclosures;
  EquationValues weights;
  DesignRows design;
  Matrix4 normals;
  Vector4 rightSide;
  Vector4 increment;
  double proposals[kMaxTiePoints + 1];  // tied provisional heights, 1-based
};

struct SolverState {
  double directionSigma = 7.9e-05;                               // radians
  double distanceSigma = 0.005;                                  // meters
  double heightDifferenceSigma = kInitialHeightDifferenceSigma;  // meters

  // Which unknowns of the free station are given rather than solved.
  int16_t eastingFixed = 0;
  int16_t northingFixed = 0;
  int16_t orientationFixed = 0;
  int16_t scaleFixed = 0;

  PairEnumeratorState pairs{};
  TripleEnumeratorState triples{};
  // Whether each kind of provisional station (two distances, one distance, three directions)
  // still has candidates to give.
  bool twoDistanceKindActive = false;
  bool oneDistanceKindActive = false;
  bool threeDirectionKindActive = false;

  SolverObservation pairObservations[2]{};
  SolverTiePoint pairPoints[2]{};
  SolverObservation tripleObservations[3]{};
  SolverTiePoint triplePoints[3]{};

  FreeStationWork freeStation{};
  HeightWork height{};
};

// The one state of the process.
SolverState& State();

// Back to the state of a fresh process (the initial standard deviations included).
void ResetSolverState();

}  // namespace survey::StationSolver
