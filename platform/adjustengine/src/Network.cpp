/*
 * Groups the observations into setups, decides from the held components what the datum must fix in
 * addition, and numbers what is left to solve for. Unknowns needs the Datum made from the same
 * Network, since it leaves out the components that datum holds.
 */
#include "Network.h"

#include <algorithm>

namespace adjustengine {

// Members are initialized in the order the struct declares them, so settings must stay ahead of
// geocentric, and observations ahead of setups.
Network::Network(EngineSettings settingsIn, std::vector<StationInput> stationsIn,
                 std::vector<ObservationInput> observationsIn)
    : settings(std::move(settingsIn)),
      geocentric(settings.semiMajorAxis, settings.inverseFlattening),
      stations(std::move(stationsIn)),
      observations(std::move(observationsIn)),
      setups(GroupSetups(observations)) {}

Datum::Datum(const Network& network) {
  auto positions = std::count_if(network.stations.begin(), network.stations.end(),
                                 [](const StationInput& s) { return s.positionHeld; });
  auto heights = std::count_if(network.stations.begin(), network.stations.end(),
                               [](const StationInput& s) { return s.heightHeld; });
  if (network.HasPositions()) {
    firstPosition = positions == 0;
    // One held position still lets the network turn about it; two fix the rotation.
    if (positions < 2) {
      auto setup = std::find_if(network.setups.begin(), network.setups.end(),
                                [](const Setup& s) { return s.hasDirections; });
      if (setup != network.setups.end()) orientationSetup = int(setup - network.setups.begin());
    }
  }
  firstHeight = network.HasHeights() && heights == 0;
}

Unknowns::Unknowns(const Network& network, const Datum& datum) {
  point.assign(network.stations.size(), {-1, -1, -1});
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const StationInput& station = network.stations[p];
    // A held position that is also observed stays an unknown.
    bool positionFixed =
        (station.positionHeld && !station.positionObserved) || (p == 0 && datum.firstPosition);
    bool heightFixed =
        (station.heightHeld && !station.heightObserved) || (p == 0 && datum.firstHeight);
    if (network.HasPositions() && !positionFixed) {
      // In 3-D with station 0 wholly fixed, station 1 gets 0, 1, 2 and station 2 gets 3, 4, 5; the
      // orientations follow the last point.
      point[p][0] = count++;
      point[p][1] = count++;
    }
    if (network.HasHeights() && !heightFixed) point[p][2] = count++;
  }
  orientation.assign(network.setups.size(), -1);
  for (std::size_t s = 0; s < network.setups.size(); ++s) {
    if (network.HasPositions() && network.setups[s].hasDirections &&
        int(s) != datum.orientationSetup) {
      orientation[s] = count++;
    }
  }
}

}  // namespace adjustengine
