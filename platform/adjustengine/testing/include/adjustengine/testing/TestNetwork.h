// TestNetwork: builds the records of a network for the engine's tests and benchmarks from true
// positions, with exact observations computed through PROJ's geocentric conversion ("cart"),
// independently of the engine's own, and runs the entry points in their order.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "adjustengine/Records.h"

namespace adjustengine::testing {

inline constexpr double kDegree = std::numbers::pi / 180;

class TestNetwork {
 public:
  enum class Hold { None, Position, Height, PositionAndHeight };
  // GRS 80, the settings' spheroid.
  static constexpr double kSemiMajorAxis = 6378137.0;
  static constexpr double kInverseFlattening = 298.257222101;

  TestNetwork(int dimension, const std::filesystem::path& workDirectory);
  TestNetwork(TestNetwork&&) noexcept;
  // A 3-D band ten points wide, 100 m apart (points / 10 rows), every point a setup observing
  // its neighbours ahead and the one behind with seeded noise (σ 1.5e-5 rad, 2 mm, 2e-5 rad, as
  // the records say), the four corners held; the observations are built.
  static TestNetwork Band(int points, const std::filesystem::path& directory);
  // A 2-D square grid of about `points` points, 100 m apart, every point a setup observing
  // directions and distances (with the zenith angles that reduce them) to its four neighbours
  // with seeded noise on the directions and distances (σ 1.5e-5 rad, 2 mm, as the records say),
  // the four corners held; the observations are built.
  static TestNetwork Grid(int points, const std::filesystem::path& directory);
  ~TestNetwork();

  // Adds a station at its true position (radians, metres); returns its number from 1. A held
  // point's record carries the true position, a free point's the true one moved 1 m north and
  // east (and 0.5 m up but in 2-D, where heights are given).
  int AddPoint(const std::string& name, double latitude, double longitude, double height,
               Hold hold);
  // A point `east`, `north` metres from station `origin` in its horizon, at height 0.
  int AddPlanePoint(const std::string& name, int origin, double east, double north, Hold hold);

  // Appends an observation record from station `from` to `to`: each component in `components`
  // (0 direction, 1 slope distance, 2 zenith angle) exact from the true positions, the others
  // missing. Directions are reckoned from the station's `orientation`. The reference is valid
  // until the next record is appended.
  _OBSERVATION& Observe(int from, int to, std::vector<int> components, double instrumentHeight = 0,
                        double rodHeight = 0);

  // Appends a record with the given values (radians, metres); NaN marks a missing component.
  _OBSERVATION& AddRecord(int from, int to, const std::array<double, 3>& values,
                          double instrumentHeight = 0, double rodHeight = 0);

  // Record k (from 1) as appended; references stay valid until the next record is appended.
  _OBSERVATION& Record(int k) { return records_.at(k - 1); }

  // Fills `observations`: element 0, the records, the last element.
  void BuildObservations();

  // Runs Initialize, SetStations, SetObservations, COGO and Adjust, stopping at the first that
  // answers 0, then Release. Answers 0 when all succeeded, else the failing call's place (1 to
  // 5). `afterObservations` runs right after SetObservations.
  int Run(const std::function<void()>& afterObservations = {});

  _SETTINGS settings;
  std::vector<_STATION> stations;
  std::vector<_OBSERVATION> observations;  // elements 0 to n + 1 after Run
  std::vector<Eigen::Vector3d> truth;      // latitude, longitude (radians), height (metres)
  std::vector<double> orientation;         // radians, 0.3 × the station number unless set
  _STATISTICS statistics;

  // Earth-centred coordinates (PROJ) of latitude, longitude in radians and height in metres.
  Eigen::Vector3d Geocentric(double latitude, double longitude, double height) const;
  Eigen::Vector3d GeodeticOf(const Eigen::Vector3d& geocentric) const;
  // The station's record position minus its true position, east, north, up in metres.
  Eigen::Vector3d RecordError(int station) const;
  // East and north of a station's record position in the horizon of station `origin`'s truth.
  Eigen::Vector2d PlaneOf(int station, int origin) const;
  // The text of a file in the work directory ("" when missing).
  std::string WorkFile(const std::string& name) const;

 private:
  static Eigen::Matrix3d Horizon(double latitude, double longitude);
  std::vector<_OBSERVATION> records_;  // observations 1 to n
  std::filesystem::path workDirectory_;
  struct Proj;
  std::unique_ptr<Proj> proj_;
};

}  // namespace adjustengine::testing
