// The provisional coordinates COGO places, against the true positions of generated networks.
#include "ProvisionalCoordinates.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "adjustengine/testing/TestNetwork.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

// The largest horizontal distance (m) of a provisional position from the truth.
double WorstProvisionalError(const TestNetwork& n) {
  EngineSettings settings = ReadEngineFiles(n.settings);
  ReadEngineSettings(n.settings, settings);
  const int stations = int(n.stations.size());
  Network network(
      settings, ReadStations(n.stations.data(), stations),
      ReadObservations(n.observations.data(), int32_t(n.observations.size() - 2), stations));
  Datum datum(network);
  std::vector<std::string> log;
  NetworkState state = ComputeProvisionalCoordinates(network, datum, log);
  double worst = 0;
  for (int p = 0; p < stations; ++p) {
    const Eigen::Vector3d& t = n.truth[p];
    const GeodeticPosition& placed = state.positions[p];
    worst = std::max(worst, (n.Geocentric(placed.latitude, placed.longitude, t.z()) -
                             n.Geocentric(t.x(), t.y(), t.z()))
                                .norm());
  }
  return worst;
}

// Each line of the grid is a traverse of its own. A setup oriented over its 100 m sight on a
// point of the neighbouring line took that line's error (decimetres to metres at its end) as
// a turn of everything it placed after, and the errors grew from line to line (2.7 m here,
// 890 m at 10,000 points, where the adjustment then needed nine factorizations, not three).
TEST(ProvisionalCoordinatesTest, a_grid_is_placed_within_the_error_of_its_traverses) {
  win::testing::ScopedTempDir directory;
  TestNetwork n = TestNetwork::Grid(1024, directory.Path());
  EXPECT_LT(WorstProvisionalError(n), 1.0);  // 0.53 m
}

}  // namespace
}  // namespace adjustengine::testing
