// A synthetic station and its exact observations to targets, computed with plain trigonometry:
// the reference data of the solver's tests.
#pragma once

#include <vector>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {
// Test tables write a value the solver has not set as U.
inline constexpr double U = kUndefined;
}  // namespace survey::StationSolver

namespace solver_test {

using survey::StationSolver::SolverObservation;
using survey::StationSolver::SolverTiePoint;

inline constexpr double kStationEasting = 1000.0;   // meters
inline constexpr double kStationNorthing = 2000.0;  // meters
inline constexpr double kStationHeight = 100.0;     // meters
inline constexpr double kOrientation = 0.3;         // radians

struct Target {
  double easting;
  double northing;
  double height;
};

// The target at `azimuth` (radians clockwise from north) and `distance` (meters) from the station.
Target TargetAt(double azimuth, double distance, double height = 120.0);

// The exact direction on the circle turned by `orientation`, in [0, 2*pi), the horizontal
// distance and the height difference from the station to `target`.
SolverObservation Observe(const Target& target, double orientation = kOrientation);

// Three targets on one circle with the station (radius 150 m, centred east of it): the
// resection's danger circle.
std::vector<Target> TargetsOnDangerCircle();

// Five targets spread around the station at various distances.
std::vector<Target> FiveTargets();

SolverTiePoint TiePointOf(const Target& target);

// Observations and tie points of several targets, in order.
struct TieData {
  std::vector<SolverObservation> observations;
  std::vector<SolverTiePoint> tiePoints;
};
TieData Observe(const std::vector<Target>& targets, double orientation = kOrientation);

}  // namespace solver_test
