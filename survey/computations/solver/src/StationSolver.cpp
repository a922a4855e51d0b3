// StationSolver: the module's settings and the helpers its solutions share.
#include "survey/solver/StationSolver.h"

#include <algorithm>
#include <cmath>

#include "survey/solver/FreeStationAdjustment.h"
#include "survey/solver/SolverState.h"
#include "survey/solver/StationHeightAdjustment.h"

namespace survey::StationSolver {

// The station values are both input and output: a value defined on entry is held fixed, an
// undefined one is solved for. A caller repeating a solution must therefore reset the unknowns to
// undefined, or the earlier results would be taken as fixed.
int16_t SolveFreeStation(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                         int16_t n, SolverValue& easting, SolverValue& northing,
                         SolverValue& orientation, SolverValue& secondEasting,
                         SolverValue& secondNorthing, SolverValue& secondOrientation,
                         SolverValue& scale, SolverResidual* directionResiduals,
                         SolverResidual* distanceResiduals, double distanceSigma, bool robust) {
  if (n < 1) return kTooFewObservations;
  if (n > kMaxTiePoints) return kUnusableTiePoints;
  if (const int16_t code = CheckCoincidentPoints(tiePoints, easting.value, northing.value, n))
    return code;
  // Two tie points cannot outvote each other.
  if (n == 2) robust = false;
  const TieObservationCounts counts = CountTieObservations(observations, tiePoints, n);
  // This is the scale change that shifts the longest distance by one sigma. A sigma of 0.002 over
  // 100 gives 2e-5; over 5000 it would give 4e-7, which the floor raises to 1e-6. Without
  // distances the floor applies as well.
  double scaleLimit = counts.longestDistance > 0.0 ? distanceSigma / counts.longestDistance : 0.0;
  if (scaleLimit < 1e-6) scaleLimit = 1e-6;
  SolverState& state = State();
  // The module's sigma and the caller's are independent parts and add in quadrature: 0.003 and
  // 0.004 give 0.005.
  const double effectiveDistanceSigma =
      std::sqrt(state.distanceSigma * state.distanceSigma + distanceSigma * distanceSigma);

  // Each flag must be taken before its start value is written, since 1.0 or 0.0 would otherwise
  // look like a value fixed by the caller.
  state.scaleFixed = IsUndefined(scale.value) ? 0 : 1;
  if (!state.scaleFixed) scale.value = 1.0;
  state.orientationFixed = IsUndefined(orientation.value) ? 0 : 1;
  if (!state.orientationFixed) orientation.value = 0.0;
  state.eastingFixed = IsUndefined(easting.value) ? 0 : 1;
  state.northingFixed = IsUndefined(northing.value) ? 0 : 1;

  // The initializers are matched to the members by position, so their order must follow the
  // declaration of FreeStationProblem. The flag after robust is true unless both coordinates are
  // fixed.
  return AdjustFreeStation(FreeStationProblem{
      observations, tiePoints, n, &easting, &northing, &orientation, &secondEasting,
      &secondNorthing, &secondOrientation, &scale, directionResiduals, distanceResiduals, counts,
      robust, !state.eastingFixed || !state.northingFixed, scaleLimit, effectiveDistanceSigma,
      distanceSigma});
}

// The two checks on n return with height as it was. With valid n but no usable height equation,
// the call still goes on, and AdjustStationHeight sets the height undefined and reports too few
// observations.
int16_t SolveStationHeight(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                           int16_t n, SolverValue& height, SolverResidual* residuals,
                           double heightDifferenceSigma, bool robust) {
  if (n < 1) return kTooFewObservations;
  if (n > kMaxTiePoints) return kUnusableTiePoints;
  if (n == 2) robust = false;
  const double moduleSigma = State().heightDifferenceSigma;
  const double sigma =
      std::sqrt(moduleSigma * moduleSigma + heightDifferenceSigma * heightDifferenceSigma);
  int equations = 0;
  for (int i = 0; i < n; ++i) {
    if (HasHeightEquation(observations[i], tiePoints[i])) ++equations;
  }
  return AdjustStationHeight(observations, tiePoints, n, height, residuals, equations, sigma,
                             robust);
}

void SetDirectionSigma(double sigma) {
  State().directionSigma = sigma;
}

// The setting lasts for the whole process until it is changed or the state is reset. It is
// combined with the sigma passed to each solution and does not replace it.
void SetDistanceSigma(double sigma) {
  State().distanceSigma = sigma;
}

void SetHeightDifferenceSigma(double sigma) {
  State().heightDifferenceSigma = sigma;
}

double GetDistanceSigma() {
  return State().distanceSigma;
}

double GetHeightDifferenceSigma() {
  return State().heightDifferenceSigma;
}

// With the easting difference as y and the northing difference as x, the angle runs clockwise from
// north. A point due west gives -pi/2, which is lifted to three quarters of the circle. Coincident
// points give 0.0.
double FullCircleAzimuth(double y, double x) {
  if (std::fabs(x) < 1e-12 && std::fabs(y) < 1e-12) return 0.0;
  const double azimuth = std::atan2(y, x);
  return azimuth < 0.0 ? azimuth + kFullCircle : azimuth;
}

double OrientationOf(double deltaEasting, double deltaNorthing, double direction) {
  const double orientation = FullCircleAzimuth(deltaEasting, deltaNorthing) - direction;
  return orientation < 0.0 ? orientation + kFullCircle : orientation;
}

// The values occupy indices 1 to count; values[0] is not read. The array is sorted in place, so
// its former order is lost. Of 5 values the answer is values[3], of 4 the mean of values[2] and
// values[3].
double Median(double* values, int16_t count) {
  if (count < 1) return kUndefined;
  // A heap sort, as the solver's medians have always been taken.
  std::make_heap(values + 1, values + 1 + count);
  std::sort_heap(values + 1, values + 1 + count);
  const int half = count / 2;
  return count % 2 == 1 ? values[half + 1] : (values[half] + values[half + 1]) / 2.0;
}

namespace {
bool SamePosition(double e1, double n1, double e2, double n2) {
  return std::fabs(e1 - e2) < 1e-12 && std::fabs(n1 - n2) < 1e-12;
}
}  // namespace

// The station is compared only when both its coordinates are known, and that test comes first, so
// its code wins when tie points coincide too. Tie points without a position are left out of the
// comparison among themselves.
int16_t CheckCoincidentPoints(const SolverTiePoint* tiePoints, double easting, double northing,
                              int16_t n) {
  if (!IsUndefined(easting) && !IsUndefined(northing)) {
    for (int i = 0; i < n; ++i) {
      if (SamePosition(tiePoints[i].easting, tiePoints[i].northing, easting, northing))
        return kStationOnTiePoint;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (!HasPosition(tiePoints[i])) continue;
    for (int j = i + 1; j < n; ++j) {
      if (HasPosition(tiePoints[j]) && SamePosition(tiePoints[i].easting, tiePoints[i].northing,
                                                    tiePoints[j].easting, tiePoints[j].northing))
        return kCoincidentTiePoints;
    }
  }
  return 0;
}

// Observations to a point without a position are not counted. A point with both kinds raises all
// three counts. longestDistance stays 0.0 when there is no distance, which SolveFreeStation checks
// before dividing.
TieObservationCounts CountTieObservations(const SolverObservation* observations,
                                          const SolverTiePoint* tiePoints, int16_t n) {
  TieObservationCounts counts{0, 0, 0, 0.0};
  for (int i = 0; i < n; ++i) {
    if (!HasPosition(tiePoints[i])) continue;
    const bool direction = !IsUndefined(observations[i].direction);
    const bool distance = !IsUndefined(observations[i].distance);
    if (direction) ++counts.directions;
    if (distance) {
      ++counts.distances;
      counts.longestDistance = std::max(counts.longestDistance, observations[i].distance);
    }
    if (direction && distance) ++counts.both;
  }
  return counts;
}

}  // namespace survey::StationSolver
