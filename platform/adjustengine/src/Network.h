// Network: everything the engine holds between the entry points (settings, stations,
// observations grouped into setups), the datum it completes the held components with, and the
// state the computations move: positions of the points and orientations of the setups.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Geocentric.h"
#include "NetworkInput.h"

namespace adjustengine {

struct Network {
  Network(EngineSettings settings, std::vector<StationInput> stations,
          std::vector<ObservationInput> observations);

  // Positions are adjusted in 2-D and 3-D, heights in 1-D and 3-D; in 2-D the given heights
  // stay and enter the geometry.
  bool HasPositions() const { return settings.dimension >= 2; }
  bool HasHeights() const { return settings.dimension != 2; }
  const std::string& Name(int point) const { return stations[point].name; }

  EngineSettings settings;
  Geocentric geocentric;
  std::vector<StationInput> stations;
  std::vector<ObservationInput> observations;
  std::vector<Setup> setups;
};

// What the held components leave free is held at the first station and setup: its position
// when no position is held, its orientation when fewer than two positions are held (the first
// setup with directions), its height when no height is held (1-D, 3-D). The result is a
// minimum-constraint datum.
struct Datum {
  explicit Datum(const Network& network);

  bool firstPosition = false;
  bool firstHeight = false;
  int orientationSetup = -1;  // -1: no orientation held
};

struct NetworkState {
  std::vector<GeodeticPosition> positions;
  std::vector<bool> positionKnown;
  std::vector<bool> heightKnown;
  std::vector<double> orientations;  // radians: azimuth = direction + orientation
  std::vector<bool> oriented;
};

// Indexes of the unknowns: per point its east, north and up corrections (metres, in the
// point's own horizon), per setup its orientation (radians); -1 where none.
struct Unknowns {
  Unknowns(const Network& network, const Datum& datum);

  std::vector<std::array<int, 3>> point;
  std::vector<int> orientation;
  int count = 0;
};

}  // namespace adjustengine
