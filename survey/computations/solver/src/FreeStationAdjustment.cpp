// The least-squares free station.
//
// Notation: E0, N0 the station, o the orientation, s the scale; for tie point i dE, dN its
// differences from the station, d its distance; l = observed - computed (for distances
// observed - s * computed). Unknowns in the order Easting, Northing, orientation, scale. Work
// arrays live in the module state (SolverState.h), so nothing is allocated.
#include "survey/solver/FreeStationAdjustment.h"

#include <cmath>

#include "survey/solver/ClosedFormSolutions.h"
#include "survey/solver/NormalEquations.h"
#include "survey/solver/ProvisionalStations.h"
#include "survey/solver/SolverState.h"

namespace survey::StationSolver {

namespace {

// Finds a station from directions and distances to known points in two stages. A provisional
// station comes from a vote among candidates or, at a given position, a median orientation;
// Gauss-Newton steps then refine it until the increment is small or the iteration limit is
// reached. ComputeStationValues has to run before the equation builders and DirectionSigmas, which
// read the differences, computed values and distances it leaves in the shared work state.
// Directions and distances use the same design, weight and misclosure arrays, so one kind must be
// fully consumed before the other is built. The constants index the unknowns in normals and
// increment.
constexpr int kEasting = 0, kNorthing = 1, kOrientation = 2, kScale = 3;

// Makes the angles values[1..count] continuous around the first, so that a median of angles on
// either side of the zero direction lies near them.
void MakeContinuous(double* values, int count) {
  // For 0.1 and 6.2 the difference is -6.1, so 6.2 becomes about -0.083 and the median falls near
  // zero instead of near 3.15. Values may therefore leave [0, kFullCircle); AdjustFreeStation
  // brings the final orientation back.
  for (int i = 2; i <= count; ++i) {
    const double difference = values[1] - values[i];
    if (difference > kPi) {
      values[i] += kFullCircle;
    } else if (difference < -kPi) {
      values[i] -= kFullCircle;
    }
  }
}

// The misclosures (and with `design` the design rows) of the direction equations; the number
// of equations, or -1 when a tie point lies on the station.
int DirectionEquations(const FreeStationProblem& problem, FreeStationWork& work, bool design) {
  // Equations are packed: k advances past defined tie points alone, so equation k need not belong
  // to tie point k. ExpandResiduals later gets the computed values, whose kUndefined entries mark
  // the gaps.
  int k = 0;
  for (int i = 0; i < problem.n; ++i) {
    if (IsUndefined(work.computedDirections[i])) continue;
    if (design) {
      // The row holds the derivatives of atan2(dE, dN) - o. For a tie point 100 m due north it is
      // {-0.01, 0, -1, 0}: a station 1 m further east sees the direction 0.01 rad smaller.
      const double q = work.deltaEasting[i] * work.deltaEasting[i] +
                       work.deltaNorthing[i] * work.deltaNorthing[i];
      if (IsNearZero(q)) return -1;
      work.design[k] = {-work.deltaNorthing[i] / q, work.deltaEasting[i] / q, -1.0, 0.0};
    }
    work.misclosures[k] = problem.observations[i].direction - work.computedDirections[i];
    // Sigmas are stored per tie point but used per equation, so they are packed in step with the
    // misclosures.
    work.equationSigmas[k] = work.directionSigmas[i];
    ++k;
  }
  return k;
}

// The same for the distance equations.
int DistanceEquations(const FreeStationProblem& problem, FreeStationWork& work, bool design) {
  const double s = problem.scale->value;
  int k = 0;
  for (int i = 0; i < problem.n; ++i) {
    if (IsUndefined(work.computedDistances[i])) continue;
    if (design) {
      const double d = std::sqrt(work.deltaEasting[i] * work.deltaEasting[i] +
                                 work.deltaNorthing[i] * work.deltaNorthing[i]);
      if (IsNearZero(d)) return -1;
      work.design[k] = {-work.deltaEasting[i] / (d * s), -work.deltaNorthing[i] / (d * s), 0.0,
                        d / (s * s)};
    }
    work.misclosures[k] = problem.observations[i].distance - s * work.computedDistances[i];
    ++k;
  }
  return k;
}

// Screens the candidates of NextProvisionalStation against all observations and writes the
// provisional station into the free position records and the orientation record.
int16_t SearchProvisionalStation(const FreeStationProblem& problem, int half) {
  // The class counts must be zero on entry; AdjustFreeStation ensures this by resetting the whole
  // work area first.
  SolverState& state = State();
  FreeStationWork& work = state.freeStation;
  CandidateRestarts restarts{true, true, true};
  int candidates = 0, fewestRejected = 0;
  bool sigmasComputed = false;
  double bestEasting = 0.0, bestNorthing = 0.0;
  double easting = 0.0, northing = 0.0, orientation = 0.0;
  while (NextProvisionalStation(problem.observations, problem.tiePoints, problem.n, easting,
                                northing, orientation, problem.counts.directions,
                                problem.counts.distances, restarts) == 1) {
    ++candidates;
    // This overwrites the work arrays for the current candidate. After the loop they describe the
    // last candidate, not the chosen one, so AdjustFreeStation computes them again.
    ComputeStationValues(problem, easting, northing, orientation);
    // The sigmas depend on the distances only loosely; the first usable candidate's serve all.
    if (!IsNearZero(work.meanPointDistance) && !sigmasComputed) {
      DirectionSigmas(problem);
      sigmasComputed = true;
    }
    int rejected = 0;
    // Without design rows the builders skip the test for a zero distance, so the count cannot be
    // -1 here. The directions must be counted before the distance misclosures replace them in the
    // shared array.
    const int directions = DirectionEquations(problem, work, false);
    CountRejected(directions, work.misclosures, 0.0, rejected, work.equationSigmas,
                  ObservationKind::kDirection);
    const int distances = DistanceEquations(problem, work, false);
    CountRejected(distances, work.misclosures, 3.0 * problem.effectiveDistanceSigma, rejected,
                  work.equationSigmas, ObservationKind::kDistance);
    // The first candidate is taken unconditionally, so a best one exists even if it rejects a lot;
    // on a tie the earlier candidate stays. The orientation goes straight into the caller's
    // record, even a given one, which AdjustFreeStation restores afterwards.
    if (candidates == 1 || rejected < fewestRejected) {
      fewestRejected = rejected;
      bestEasting = easting;
      bestNorthing = northing;
      problem.orientation->value = orientation;
    }
    if (rejected <= half) {
      CandidateClass& group = work.classes[rejected];
      ++group.count;
      group.northing[group.count] = northing;
      group.easting[group.count] = easting;
      group.orientation[group.count] = orientation;
      // A full class ends the whole search, since one more candidate would be written past its
      // arrays.
      if (group.count >= CandidateClass::kCapacity) break;
    }
  }
  if (candidates == 0) return kNoProvisionalStation;

  // A single candidate, or a best one rejecting more than half, is used as it stands. Otherwise
  // classes[fewestRejected] holds at least one candidate, so the chosen class is not empty and the
  // division below is defined.
  if (candidates > 1 && fewestRejected <= half) {
    // The most populous class, unless the best one holds at least half as many candidates.
    int chosen = 0;
    // The strict comparison favors the class with fewer rejections when counts are equal.
    for (int v = 1; v <= half; ++v) {
      if (work.classes[v].count > work.classes[chosen].count) chosen = v;
    }
    // With 5 candidates in the best class and 12 in the largest, 0.42 keeps the largest; with 6
    // the ratio is 0.5 and the best class wins. The cast prevents integer division.
    if (static_cast<double>(work.classes[fewestRejected].count) / work.classes[chosen].count >= 0.5)
      chosen = fewestRejected;
    CandidateClass& group = work.classes[chosen];
    if (group.count > 1) {
      // The angles must be made continuous before Median sorts them. The three medians are
      // independent, so the resulting station need not equal any one candidate.
      MakeContinuous(group.orientation, group.count);
      problem.orientation->value = Median(group.orientation, group.count);
      bestEasting = Median(group.easting, group.count);
      bestNorthing = Median(group.northing, group.count);
    } else {
      problem.orientation->value = group.orientation[1];
      bestEasting = group.easting[1];
      bestNorthing = group.northing[1];
    }
  }
  // A given coordinate keeps its value, even though the candidates were judged with their own
  // coordinates.
  if (!state.northingFixed) problem.northing->value = bestNorthing;
  if (!state.eastingFixed) problem.easting->value = bestEasting;
  return 0;
}

// The orientation at a given position: the median of the tie points' estimates.
int16_t EstimateOrientation(const FreeStationProblem& problem) {
  // Median reads from position 1, hence the extra element and the increment before storing.
  double estimates[kMaxTiePoints + 1];
  int count = 0;
  for (int i = 0; i < problem.n; ++i) {
    const SolverTiePoint& point = problem.tiePoints[i];
    if (!HasPosition(point) || IsUndefined(problem.observations[i].direction)) continue;
    estimates[++count] =
        OrientationOf(point.easting - problem.easting->value,
                      point.northing - problem.northing->value, problem.observations[i].direction);
  }
  if (count == 0) return kNoProvisionalStation;
  if (count == 1) {
    problem.orientation->value = estimates[1];
  } else {
    MakeContinuous(estimates, count);
    problem.orientation->value = Median(estimates, static_cast<int16_t>(count));
  }
  return 0;
}

}  // namespace

// Fills the per-tie-point arrays for one trial station. The kUndefined marks set here decide which
// tie points the equation builders use.
void ComputeStationValues(const FreeStationProblem& problem, double easting, double northing,
                          double orientation) {
  FreeStationWork& work = State().freeStation;
  double distanceSum = 0.0;
  int positions = 0;
  for (int i = 0; i < problem.n; ++i) {
    const SolverTiePoint& point = problem.tiePoints[i];
    const SolverObservation& observation = problem.observations[i];
    if (!HasPosition(point)) {
      work.deltaEasting[i] = work.deltaNorthing[i] = kUndefined;
      work.computedDirections[i] = work.computedDistances[i] = kUndefined;
      continue;
    }
    const double dE = point.easting - easting, dN = point.northing - northing;
    const double distance = std::sqrt(dE * dE + dN * dN);
    work.deltaEasting[i] = dE;
    work.deltaNorthing[i] = dN;
    if (IsUndefined(observation.direction)) {
      work.computedDirections[i] = kUndefined;
    } else {
      double direction = std::atan2(dE, dN) - orientation;
      while (direction > kFullCircle) direction -= kFullCircle;
      while (direction < 0.0) direction += kFullCircle;
      work.computedDirections[i] = direction;
    }
    work.computedDistances[i] = IsUndefined(observation.distance) ? kUndefined : distance;
    // Kept even when no distance was observed, because DirectionSigmas needs the range of tie
    // points that have a direction alone.
    work.pointDistances[i] = distance;
    distanceSum += distance;
    ++positions;
  }
  work.meanPointDistance = positions > 0 ? distanceSum / positions : 0.0;
  if (problem.counts.directions < 1) return;
  // A direction near the zero of the circle may have been computed on the other side of it.
  for (int i = 0; i < problem.n; ++i) {
    if (IsUndefined(work.computedDirections[i])) continue;
    // Observed 0.01 against computed 6.28 differs by -6.27, so the computed value becomes about
    // -0.003 and the misclosure about 0.013 rather than nearly a full circle.
    const double difference = problem.observations[i].direction - work.computedDirections[i];
    if (difference > kPi) {
      work.computedDirections[i] += kFullCircle;
    } else if (difference < -kPi) {
      work.computedDirections[i] -= kFullCircle;
    }
  }
}

// Adds the caller's distance sigma, seen as an angle from the tie point's distance, to the
// direction sigma in quadrature. With 7.9e-05 rad and 0.005 m at 50 m, the second part is 1e-04
// and the result about 1.27e-04 rad. Short sights thus weigh less.
void DirectionSigmas(const FreeStationProblem& problem) {
  SolverState& state = State();
  FreeStationWork& work = state.freeStation;
  for (int i = 0; i < problem.n; ++i) {
    // Tie points without a position have no direction equation and no point distance.
    if (!HasPosition(problem.tiePoints[i])) continue;
    const double centring = problem.callerDistanceSigma / work.pointDistances[i];
    work.directionSigmas[i] =
        std::sqrt(state.directionSigma * state.directionSigma + centring * centring);
  }
}

int16_t AdjustFreeStation(const FreeStationProblem& problem) {
  SolverState& state = State();
  FreeStationWork& work = state.freeStation;
  // Clears the candidate classes and all arrays of the previous computation.
  work = FreeStationWork{};
  const int directionCount = problem.counts.directions;
  const int distanceCount = problem.counts.distances;
  // The largest number of rejections a candidate may have to enter a class: 4 directions and 3
  // distances give 3. Ten of both give 9, the last index of the classes array.
  const int half = (directionCount + distanceCount - 1) / 2;
  for (SolverValue* value :
       {problem.easting, problem.northing, problem.orientation, problem.secondEasting,
        problem.secondNorthing, problem.secondOrientation, problem.scale})
    value->standardDeviation = 0.0;
  const int iterationLimit = problem.robust ? 20 : 10;
  const int minimumRedundancy = !state.scaleFixed && distanceCount > 0 ? 0 : 1;
  // Saved because the provisional search overwrites the orientation record.
  const double givenOrientation = problem.orientation->value;

  if (!state.eastingFixed || !state.northingFixed) {
    if (directionCount < 2 || (directionCount == 2 && problem.counts.both < 1))
      return kTooFewObservations;
    // The closed form fits exactly, so no iteration follows and the standard deviations stay at
    // the zeros set above.
    if (directionCount == 2 && problem.counts.both == 1) {
      return SolveTwoTiePoints(problem.observations, problem.tiePoints, problem.n, *problem.easting,
                               *problem.northing, *problem.orientation, *problem.secondEasting,
                               *problem.secondNorthing, *problem.secondOrientation,
                               problem.directionResiduals, problem.distanceResiduals);
    }
  }
  if (!state.orientationFixed && directionCount < 1) return kTooFewObservations;

  if (problem.positionUnknown) {
    if (const int16_t code = SearchProvisionalStation(problem, half)) return code;
  } else if (!state.orientationFixed) {
    if (const int16_t code = EstimateOrientation(problem)) return code;
  }
  if (state.orientationFixed) problem.orientation->value = givenOrientation;
  // These references update the caller's records directly, so a return with kSingularNormals or
  // kNotConverged leaves the latest iterate there.
  double& easting = problem.easting->value;
  double& northing = problem.northing->value;
  double& orientation = problem.orientation->value;
  double& scale = problem.scale->value;
  // The sigmas are taken at the provisional station and stay fixed during the iterations; the
  // computed values are renewed after each step.
  ComputeStationValues(problem, easting, northing, orientation);
  DirectionSigmas(problem);

  int unknowns = 4;
  if (state.scaleFixed || distanceCount < 1) {
    --unknowns;
    // Without distances nothing determines the scale, and its normal equation would be singular.
    // The flag lives in the process-wide state and outlasts this call.
    state.scaleFixed = 1;
  }
  if (state.orientationFixed || directionCount == 0) {
    --unknowns;
    state.orientationFixed = 1;
  }
  if (state.northingFixed) --unknowns;
  if (state.eastingFixed) --unknowns;

  int iterations = 0;
  do {
    // Both kinds of equation accumulate into these, and after a pass the normals hold an inverse,
    // so each pass must start from zero.
    work.normals = {};
    work.rightSide = {};
    if (directionCount > 0) {
      const int count = DirectionEquations(problem, work, true);
      if (count < 0) return kUnusableTiePoints;
      ComputeWeights(count, problem.robust, work.weights, 0.0, work.equationSigmas,
                     work.misclosures, ObservationKind::kDirection);
      AccumulateNormals(count, work.design, work.weights, work.misclosures, work.normals,
                        work.rightSide);
    }
    if (distanceCount > 0) {
      const int count = DistanceEquations(problem, work, true);
      if (count < 0) return kUnusableTiePoints;
      ComputeWeights(count, problem.robust, work.weights, problem.effectiveDistanceSigma,
                     work.equationSigmas, work.misclosures, ObservationKind::kDistance);
      AccumulateNormals(count, work.design, work.weights, work.misclosures, work.normals,
                        work.rightSide);
    }
    // Given unknowns are fixed after both kinds are accumulated and before the inversion.
    if (state.scaleFixed) FixUnknown(kScale, work.rightSide, work.normals);
    if (state.orientationFixed) FixUnknown(kOrientation, work.rightSide, work.normals);
    if (state.northingFixed) FixUnknown(kNorthing, work.rightSide, work.normals);
    if (state.eastingFixed) FixUnknown(kEasting, work.rightSide, work.normals);
    // The inverse replaces the normals and, after the last pass, supplies the cofactors for the
    // standard deviations.
    if (CholeskyInverse4(work.normals) != 0) return kSingularNormals;
    SolveIncrement(work.increment, work.rightSide, work.normals);
    easting += work.increment[kEasting];
    northing += work.increment[kNorthing];
    orientation += work.increment[kOrientation];
    scale += work.increment[kScale];
    ComputeStationValues(problem, easting, northing, orientation);
    // The limit holds even when this last step converged.
    if (++iterations >= iterationLimit) return kNotConverged;
  } while (NotConverged(work.increment, problem.scaleLimit));

  if (orientation >= kFullCircle) {
    orientation -= kFullCircle;
  } else if (orientation < 0.0) {
    orientation += kFullCircle;
  }

  // Statistics.
  const int redundancy = distanceCount + directionCount - unknowns;
  double plainSum = 0.0, weightedSum = 0.0;
  double plainDirectionSum = 0.0, weightedDirectionSum = 0.0;
  if (directionCount > 0) {
    // Misclosures and weights are rebuilt at the final station; those left from the loop precede
    // its last increment.
    const int count = DirectionEquations(problem, work, false);
    ComputeWeights(count, problem.robust, work.weights, 0.0, work.equationSigmas, work.misclosures,
                   ObservationKind::kDirection);
    WeightedSquareSum(plainDirectionSum, count, work.weights, 0.0, work.misclosures, false,
                      work.equationSigmas, ObservationKind::kDirection);
    WeightedSquareSum(weightedDirectionSum, count, work.weights, 0.0, work.misclosures, true,
                      work.equationSigmas, ObservationKind::kDirection);
    plainSum += plainDirectionSum;
    weightedSum += weightedDirectionSum;
  }
  // Without equations of a kind the table gets kUndefined throughout, so that no flag below
  // comes from values the caller left in it.
  ExpandResiduals(problem.directionResiduals, work.computedDirections, problem.n, work.misclosures);
  if (distanceCount > 0) {
    const int count = DistanceEquations(problem, work, false);
    const double sigma = problem.effectiveDistanceSigma;
    ComputeWeights(count, problem.robust, work.weights, sigma, work.equationSigmas,
                   work.misclosures, ObservationKind::kDistance);
    WeightedSquareSum(plainSum, count, work.weights, 1.0 / (sigma * sigma), work.misclosures, false,
                      work.equationSigmas, ObservationKind::kDistance);
    WeightedSquareSum(weightedSum, count, work.weights, 0.0, work.misclosures, true,
                      work.equationSigmas, ObservationKind::kDistance);
  }
  ExpandResiduals(problem.distanceResiduals, work.computedDistances, problem.n, work.misclosures);
  const int flagged = FlagOutliers(problem.directionResiduals, 0.0, problem.n, work.directionSigmas,
                                   ObservationKind::kDirection) +
                      FlagOutliers(problem.distanceResiduals, problem.effectiveDistanceSigma,
                                   problem.n, work.directionSigmas, ObservationKind::kDistance);

  // The weighted sums need enough redundancy after discounting flagged observations, and fewer
  // than 41 percent flagged. Of 7 observations, 2 flagged (0.29) pass this share, 3 (0.43) do not.
  const bool weighted = problem.robust && redundancy - flagged >= minimumRedundancy &&
                        static_cast<double>(flagged) / (distanceCount + directionCount) < 0.41;
  double variance = 0.0, directionVariance = 0.0;
  // Without redundancy the variances stay 0, so the deviations come out as 0 instead of dividing
  // by zero.
  if (redundancy >= 1) {
    variance = (weighted ? weightedSum : plainSum) / redundancy;
    directionVariance = (weighted ? weightedDirectionSum : plainDirectionSum) / redundancy;
  }
  const Matrix4& cofactors = work.normals;
  // A cofactor of 4e-06 and a variance of 2.25 give 0.003. Given unknowns get 0.
  auto deviation = [&](int16_t fixed, int k, double factor) {
    return fixed ? 0.0 : std::sqrt(cofactors[k][k] * factor);
  };
  problem.easting->standardDeviation = deviation(state.eastingFixed, kEasting, variance);
  problem.northing->standardDeviation = deviation(state.northingFixed, kNorthing, variance);
  // The orientation is scaled by the variance from the direction residuals alone, still divided by
  // the total redundancy.
  problem.orientation->standardDeviation =
      deviation(state.orientationFixed, kOrientation, directionVariance);
  problem.scale->standardDeviation = deviation(state.scaleFixed, kScale, variance);

  // Two tie points leave little to check a position by: with two or more observations flagged
  // it is accepted only when precise enough.
  if (problem.positionUnknown && problem.n == 2 && flagged >= 2) {
    const double positionDeviation =
        std::hypot(problem.easting->standardDeviation, problem.northing->standardDeviation);
    // A caller's sigma of 0.005 m gives a limit of 0.255 m. On rejection the records still hold
    // the computed station.
    if (positionDeviation > (problem.callerDistanceSigma + 0.0001) * 50.0)
      return kUnusableTiePoints;
  }
  return kSolved;
}

}  // namespace survey::StationSolver
