/*
 * Builds exact observations by placing targets around a fixed station and computing back the
 * direction, distance and height difference to them. Targets become tie points and observations in
 * the same order, so equal indexes belong together.
 */
#include "SyntheticStation.h"

#include <cmath>
#include <numbers>

namespace solver_test {

Target TargetAt(double azimuth, double distance, double height) {
  return Target{kStationEasting + distance * std::sin(azimuth),
                kStationNorthing + distance * std::cos(azimuth), height};
}

SolverObservation Observe(const Target& target, double orientation) {
  const double dE = target.easting - kStationEasting;
  const double dN = target.northing - kStationNorthing;
  // Adding two full turns keeps the dividend positive, since fmod keeps its sign. Azimuth 4.0
  // comes from atan2 as about -2.283; less 0.3 and raised by 4*pi it is about 9.983, which fmod
  // reduces to 3.7.
  const double direction =
      std::fmod(std::atan2(dE, dN) - orientation + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
  return SolverObservation{direction, std::hypot(dE, dN), target.height - kStationHeight};
}

std::vector<Target> FiveTargets() {
  return {TargetAt(0.4, 120.0), TargetAt(1.5, 300.0), TargetAt(2.6, 60.0), TargetAt(4.0, 250.0),
          TargetAt(5.3, 180.0)};
}

std::vector<Target> TargetsOnDangerCircle() {
  std::vector<Target> targets;
  for (double angle : {0.5, 2.0, 4.0}) {
    // An angle of 3/2 pi on this circle would give the station itself.
    targets.push_back({kStationEasting + 150.0 + 150.0 * std::sin(angle),
                       kStationNorthing + 150.0 * std::cos(angle), 0.0});
  }
  return targets;
}

SolverTiePoint TiePointOf(const Target& target) {
  return SolverTiePoint{target.easting, target.northing, target.height, 1};
}

TieData Observe(const std::vector<Target>& targets, double orientation) {
  TieData data;
  for (const Target& target : targets) {
    data.observations.push_back(Observe(target, orientation));
    data.tiePoints.push_back(TiePointOf(target));
  }
  return data;
}

}  // namespace solver_test
