// What the engine reads from the caller's records, checked once when they are handed over:
// the settings, the stations (with their held components) and a copy of the observation
// inputs, grouped into setups. Reading throws EngineError naming the bad value.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "adjustengine/Records.h"

namespace adjustengine {

struct EngineSettings {
  std::filesystem::path workDirectory;
  std::string logFileName;
  std::string errorFileName;
  std::string varianceFileName;
  int dimension = 0;             // 1 heights, 2 positions, 3 both
  double wTestLevel = 0;         // probability in (0, 1)
  double varianceTestLevel = 0;  // probability in (0, 1)
  double semiMajorAxis = 0;      // metres
  double inverseFlattening = 0;
};

// The file names and work directory alone, so that the error file can be written before the
// rest of the settings is checked.
EngineSettings ReadEngineFiles(const _SETTINGS& settings);
// Checks and reads the computation settings into `result`.
void ReadEngineSettings(const _SETTINGS& settings, EngineSettings& result);

struct StationInput {
  std::string name;
  double latitude = 0, longitude = 0, height = 0;  // radians, metres
  bool positionHeld = false;  // status 8, code 11 or 12, Northing and Easting given
  bool heightHeld = false;    // status 8, code 10 or 12, height given
  // A held component whose record carries M0 and cofactors is observed with covariance
  // M0²·Q (east, north, up; m²) instead of fixed.
  bool positionObserved = false;
  bool heightObserved = false;
  Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
};

std::vector<StationInput> ReadStations(const _STATION* stations, int32_t count);

// Components of an observation record, in the order of their observation types 1, 2, 3.
enum Component { kDirection = 0, kDistance = 1, kZenith = 2 };

struct ObservationInput {
  int from = 0, to = 0;  // station indexes from 0
  double instrumentHeight = 0, rodHeight = 0;
  std::array<double, 3> value{};  // radians, metres, radians
  std::array<bool, 3> given{};
  // A-priori standard deviations: the instrument setup's two, the polar measurement's eight.
  std::array<double, 2> setupSigma{};
  std::array<double, 8> polarSigma{};
  int setupNumber = 0;  // the caller's, from 1; 0 when none was given
  int setup = 0;        // index into the setups
};

// Elements 1 to count of the array at `element0`; station numbers are checked against
// `stationCount`.
std::vector<ObservationInput> ReadObservations(const _OBSERVATION* element0, int32_t count,
                                               int32_t stationCount);

// Consecutive records from one station with one instrument height and one setup number.
struct Setup {
  int station = 0;
  std::size_t first = 0, end = 0;  // observation indexes [first, end)
  bool hasDirections = false;
};

// Groups the observations into setups, filling their `setup` index.
std::vector<Setup> GroupSetups(std::vector<ObservationInput>& observations);

}  // namespace adjustengine
