// The station solver's records, angle constants, undefined-value marker and result codes.
//
// The solver works on small arrays of these records, one entry per tie point (at most
// kMaxTiePoints). Directions are clockwise angles in radians, distances and heights in meters. A
// double that holds kUndefined (-9999.0) is missing; counts are 16-bit as the callers keep them.
#pragma once

#include <cmath>
#include <cstdint>

namespace survey::StationSolver {

// The mean observations to one tie point.
struct SolverObservation {
  double direction;         // radians, the mean measured horizontal direction
  double distance;          // meters, horizontal
  double heightDifference;  // meters, from the station to the target point
};

// A tie point of known position.
struct SolverTiePoint {
  double easting;       // meters
  double northing;      // meters
  double height;        // meters; the solver tests this value itself, not heightKnown
  int32_t heightKnown;  // 1 or 0, kept for the callers
};

// One unknown of the station and its accuracy.
struct SolverValue {
  double value;
  double standardDeviation;
};

// One observation's residual (observed minus computed) and whether it was rejected.
struct SolverResidual {
  double residual;
  int16_t outlier;  // 1 rejected, 0 not
};

inline constexpr int kMaxTiePoints = 10;

// The marker of a missing double in every record.
inline constexpr double kUndefined = -9999.0;

// The angle constants. The full and quarter circle are the values the solver has always wrapped
// and compared with (not 2*pi and pi/2, which differ in the last digits); results near the wrap
// depend on them, so they stay.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kFullCircle = 6.28318530717958;
inline constexpr double kQuarterCircle = 1.570796326794895;

// Result codes.
inline constexpr int16_t kTooFewObservations = 1030;
// More than ten tie points; no pair of tie points for the two-point solution; a tie point at
// distance 0 from the station; or, with two tie points, a position too uncertain to accept.
inline constexpr int16_t kUnusableTiePoints = 1031;
inline constexpr int16_t kSolved = 1032;
inline constexpr int16_t kSolvedWithSecondSolution = 1033;
inline constexpr int16_t kNoProvisionalStation = 1042;
inline constexpr int16_t kSingularNormals = 1043;
inline constexpr int16_t kNotConverged = 1044;
inline constexpr int16_t kCoincidentTiePoints = 1045;
inline constexpr int16_t kStationOnTiePoint = 1046;

inline bool IsNearZero(double x) {
  return std::fabs(x) < 1e-12;
}

inline bool IsUndefined(double x) {
  return IsNearZero(x - kUndefined);
}

inline bool HasPosition(const SolverTiePoint& point) {
  return !IsUndefined(point.easting) && !IsUndefined(point.northing);
}

}  // namespace survey::StationSolver
