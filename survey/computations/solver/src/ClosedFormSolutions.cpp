// Closed-form station solutions.
//
// Notation: (r0, s0) and (r1, s1) are the direction and distance to the first and second target,
// (E0, N0), (E1, N1) their known positions; azimuths are atan2(dE, dN), clockwise from north. In
// the triangle solution gamma is the angle at the station, f the baseline between the targets.
#include "survey/solver/ClosedFormSolutions.h"

#include <cmath>

#include "survey/solver/ProvisionalStations.h"
#include "survey/solver/SolverState.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {

int16_t SolveTwoPointStation(const SolverObservation* observations, const SolverTiePoint* points,
                             double& northing, double& easting) {
  const double r0 = observations[0].direction, s0 = observations[0].distance;
  const double r1 = observations[1].direction, s1 = observations[1].distance;
  // The vector between the targets in the instrument's frame, and in the known frame.
  const double x = s1 * std::cos(r1) - s0 * std::cos(r0);
  const double y = s1 * std::sin(r1) - s0 * std::sin(r0);
  const double measuredLength = std::sqrt(x * x + y * y);
  if (IsNearZero(measuredLength)) return 0;
  const double deltaNorthing = points[1].northing - points[0].northing;
  const double deltaEasting = points[1].easting - points[0].easting;
  const double knownLength = std::sqrt(deltaNorthing * deltaNorthing + deltaEasting * deltaEasting);
  const double rotation = std::atan2(deltaEasting, deltaNorthing) - std::atan2(y, x);
  const double scale = knownLength / measuredLength;
  northing = points[0].northing - std::cos(rotation + r0) * scale * s0;
  easting = points[0].easting - std::sin(rotation + r0) * scale * s0;
  return 1;
}

int16_t SolveDistanceAndAngle(const SolverObservation* observations, const SolverTiePoint* points,
                              double& northing, double& easting, double& secondNorthing,
                              double& secondEasting) {
  const double e0 = points[0].easting, n0 = points[0].northing;
  const double deltaEasting = points[1].easting - e0;
  const double deltaNorthing = points[1].northing - n0;
  const double baseline = std::sqrt(deltaEasting * deltaEasting + deltaNorthing * deltaNorthing);
  double azimuth = std::atan2(deltaEasting, deltaNorthing);
  const double s0 = observations[0].distance;
  const double s1 = observations[1].distance;

  // Case one: the second target lies clockwise of the first within half a circle.
  const double d = observations[1].direction - observations[0].direction;
  const bool clockwise = (-kFullCircle < d && d < -kPi) || (0.0 < d && d < kPi);
  double gamma = std::fabs(d);
  if (gamma > kPi) gamma = kFullCircle - gamma;

  auto place = [&](double bearing, double& outNorthing, double& outEasting) {
    outEasting = e0 + std::sin(bearing) * s0;
    outNorthing = n0 + std::cos(bearing) * s0;
  };
  auto single = [&](double bearing) -> int16_t {
    place(bearing, northing, easting);
    secondNorthing = kUndefined;
    secondEasting = kUndefined;
    return 1;
  };

  if (s0 >= baseline && gamma > kQuarterCircle) return 0;
  if (IsNearZero(gamma)) {
    // The targets lie in one line with the station; the second distance tells on which side.
    if (IsUndefined(s1)) return 0;
    if (s1 > s0) azimuth += kPi;
    return single(azimuth);
  }
  if (IsNearZero(gamma - kPi)) return single(azimuth);  // the station between the targets

  const double sinGamma = std::sin(gamma);
  if (baseline < s0 * sinGamma) return 0;
  // The angle at the second target by the law of sines; its obtuse twin gives the second
  // solution when the distance is longer than the baseline.
  const double atSecond = std::asin(s0 * sinGamma / baseline);
  const double atFirst = kPi - (atSecond + gamma);
  const double side = clockwise ? 1.0 : -1.0;
  if (baseline >= s0) return single(azimuth + side * atFirst);
  place(azimuth + side * atFirst, northing, easting);
  const double atFirstOther = kPi - ((kPi - atSecond) + gamma);
  place(azimuth + side * atFirstOther, secondNorthing, secondEasting);
  return 2;
}

namespace {

// The working copy of Cassini's three targets.
struct CassiniTriple {
  double direction[3];
  double easting[3];
  double northing[3];
};

// Whether x lies within 1e-12 of an integer.
bool NearInteger(double x) {
  return std::fabs(x - std::ceil(x)) < 1e-12 || std::fabs(x - std::floor(x)) < 1e-12;
}

// Cassini's auxiliary quantities: the lines through the outer targets and the auxiliary points
// on the circles through the station, the middle target and each outer target.
struct CassiniTerms {
  double i, j, k, l;
};

CassiniTerms ComputeCassiniTerms(const CassiniTriple& t) {
  const double alpha = t.direction[2] - t.direction[1];
  const double beta = t.direction[0] - t.direction[1];
  const double cotAlpha = 1.0 / std::tan(alpha);
  const double cotBeta = 1.0 / std::tan(beta);
  const double e1 = t.easting[1], n1 = t.northing[1];
  return CassiniTerms{
      (t.northing[0] - n1) - cotBeta * (t.easting[0] - e1),
      (t.northing[2] - n1) - cotAlpha * (t.easting[2] - e1),
      (t.easting[2] - e1) + cotAlpha * (t.northing[2] - n1),
      (t.easting[0] - e1) + cotBeta * (t.northing[0] - n1),
  };
}

}  // namespace

int16_t SolveCassiniResection(const SolverObservation* observations, const SolverTiePoint* points,
                              double& northing, double& easting) {
  CassiniTriple t{};
  for (int i = 0; i < 3; ++i) {
    t.direction[i] = observations[i].direction;
    t.easting[i] = points[i].easting;
    t.northing[i] = points[i].northing;
  }
  // A cotangent of a multiple of the quarter circle is infinite or zero; a tiny turn of the
  // middle direction keeps the terms finite at a cost far below a millimeter.
  if (NearInteger((t.direction[2] - t.direction[1]) / kQuarterCircle) ||
      NearInteger((t.direction[0] - t.direction[1]) / kQuarterCircle))
    t.direction[1] += 5e-8;
  CassiniTerms c = ComputeCassiniTerms(t);
  if (IsNearZero(c.i - c.j)) {
    // Try the targets in the other cyclic order: the third first.
    t = CassiniTriple{{t.direction[2], t.direction[0], t.direction[1]},
                      {t.easting[2], t.easting[0], t.easting[1]},
                      {t.northing[2], t.northing[0], t.northing[1]}};
    c = ComputeCassiniTerms(t);
    if (IsNearZero(c.i - c.j)) return 0;
  }
  // Both auxiliary points nearly coincide: the station lies on the danger circle.
  if (std::fabs(c.l - c.k) < 0.01 && std::fabs(c.i - c.j) < 0.01) return 0;
  const double m = (c.l - c.k) / (c.i - c.j);
  easting = (c.k - c.j * m) / (m * m + 1.0) + t.easting[1];
  northing = -m * (easting - t.easting[1]) + t.northing[1];
  return 1;
}

int16_t SolveTwoTiePoints(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                          int16_t n, SolverValue& easting, SolverValue& northing,
                          SolverValue& orientation, SolverValue& secondEasting,
                          SolverValue& secondNorthing, SolverValue& secondOrientation,
                          SolverResidual* directionResiduals, SolverResidual* distanceResiduals) {
  SolverState& state = State();
  if (NextPointPair(observations, tiePoints, n, state.pairObservations, state.pairPoints, 1,
                    true) != 1)
    return kUnusableTiePoints;
  const int16_t solutions =
      SolveDistanceAndAngle(state.pairObservations, state.pairPoints, northing.value, easting.value,
                            secondNorthing.value, secondEasting.value);
  if (solutions == 0) return kTooFewObservations;
  // The solution fits its observations exactly.
  for (int i = 0; i < n; ++i) {
    directionResiduals[i] = {IsUndefined(observations[i].direction) ? kUndefined : 0.0, 0};
    distanceResiduals[i] = {IsUndefined(observations[i].distance) ? kUndefined : 0.0, 0};
  }
  auto orientationAt = [&](double stationEasting, double stationNorthing) {
    double value = std::atan2(state.pairPoints[0].easting - stationEasting,
                              state.pairPoints[0].northing - stationNorthing) -
                   state.pairObservations[0].direction;
    while (value < 0.0) value += kFullCircle;
    return value;
  };
  orientation.value = orientationAt(easting.value, northing.value);
  if (solutions == 1) return kSolved;
  secondOrientation.value = orientationAt(secondEasting.value, secondNorthing.value);
  return kSolvedWithSecondSolution;
}

}  // namespace survey::StationSolver
