// StationSolver: the numerical core of the free station and the resection, as plain functions.
//
// Model: a station at (Easting E0, Northing N0) observes up to ten tie points of known position
// with a horizontal direction r (clockwise radians on a circle turned by the orientation o), a
// horizontal distance s (meters, up to a scale) and a height difference dH (meters):
//   r_i = atan2(E_i - E0, N_i - N0) - o,   s_i = |P_i - P0| / scale,   dH_i = H_i - H0.
// The closed-form solutions (ClosedFormSolutions.h) give stations from two or three tie points;
// the least-squares adjustments refine them. Reference: the free station (Helmert similarity and
// least squares with a scale) and Cassini's resection as in standard surveying texts, e.g.
// Ghilani and Wolf, "Elementary Surveying" and "Adjustment Computations".
//
// Every answer is a result code of SolverRecords.h; nothing throws. The a-priori standard
// deviations live in the process-wide state (SolverState.h) and keep their values between calls.
#pragma once

#include <cstdint>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {

// The free station (FreeStationAdjustment.h) from n tie points (1 to 10). The Easting, Northing,
// orientation and scale records whose values are defined are given, the others solved (an
// undefined scale starts at 1, an undefined orientation at 0); the second records receive the
// other solution of two tie points. distanceSigma (meters) is the caller's share of a distance's
// standard deviation, added to the module's; it also sets the scale's convergence limit. Two tie
// points are never adjusted robustly. Answers a result code; kSolved when solved.
int16_t SolveFreeStation(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                         int16_t n, SolverValue& easting, SolverValue& northing,
                         SolverValue& orientation, SolverValue& secondEasting,
                         SolverValue& secondNorthing, SolverValue& secondOrientation,
                         SolverValue& scale, SolverResidual* directionResiduals,
                         SolverResidual* distanceResiduals, double distanceSigma, bool robust);

// The station height (StationHeightAdjustment.h) from the height differences to n tie points (1 to
// 10), each with the standard deviation sqrt(module's^2 + heightDifferenceSigma^2) (meters).
// Two tie points are never adjusted robustly. Answers a result code; kSolved when solved.
int16_t SolveStationHeight(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                           int16_t n, SolverValue& height, SolverResidual* residuals,
                           double heightDifferenceSigma, bool robust);

// The height-difference standard deviation of a fresh process (meters).
inline constexpr double kInitialHeightDifferenceSigma = 0.008;

// A-priori standard deviations: of a direction (radians), of a horizontal distance (meters) and
// of a height difference (meters). Initially 7.9e-05, 0.005 and 0.008.
void SetDirectionSigma(double sigma);
void SetDistanceSigma(double sigma);
void SetHeightDifferenceSigma(double sigma);
double GetDistanceSigma();
double GetHeightDifferenceSigma();

// The azimuth of (y, x) clockwise from north when y is an Easting difference and x a Northing
// difference, in [0, kFullCircle); 0 for a zero vector.
double FullCircleAzimuth(double y, double x);

// The orientation of the direction circle that makes `direction` (radians) point along
// (deltaEasting, deltaNorthing) (meters): the azimuth minus the direction, in [0, kFullCircle).
double OrientationOf(double deltaEasting, double deltaNorthing, double direction);

// The median of values[1] to values[count] (the array is 1-based); sorts them ascending in place.
// kUndefined for a count below 1.
double Median(double* values, int16_t count);

// kStationOnTiePoint when the given station (both values defined) lies on a tie point,
// kCoincidentTiePoints when two tie points with defined coordinates share their position, else 0.
// Positions within 1e-12 m count as one.
int16_t CheckCoincidentPoints(const SolverTiePoint* tiePoints, double easting, double northing,
                              int16_t n);

// What the tie points with defined Easting and Northing offer.
struct TieObservationCounts {
  int16_t directions;      // with a defined direction
  int16_t distances;       // with a defined distance
  int16_t both;            // with both
  double longestDistance;  // meters, the longest defined distance; 0 when there is none
};

TieObservationCounts CountTieObservations(const SolverObservation* observations,
                                          const SolverTiePoint* tiePoints, int16_t n);

}  // namespace survey::StationSolver
