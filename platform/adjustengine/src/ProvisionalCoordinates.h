// ProvisionalCoordinates: positions and heights of the free points, and orientations of the
// setups, from the held points and the datum, as starting values of the adjustment.
//
// Starting from the held points (and the datum's first station and orientation) it repeats,
// until nothing changes: orient a setup on a placed target (the one its station was placed
// from, or placed from it, where it sees one); place a target by direction and
// distance from an oriented setup (or the setup's station from a placed target); place a point
// by two directions from oriented setups at different stations; place a setup's station and
// orientation from two placed targets. Heights follow S·cos z + ih − rh (3-D adds the earth's
// curvature, (S·sin z)²/2a) in either direction along the lines. Horizontal steps are taken in
// the local horizon of the known point on the settings' ellipsoid; the values are good to a few
// millimetres per kilometre, which the adjustment's iterations remove.
#pragma once

#include <string>
#include <vector>

#include "Network.h"

namespace adjustengine {

// Throws EngineError naming every point whose position (2-D, 3-D) or height (1-D) no chain
// reaches; in 3-D a height no chain reaches keeps its record's value. `log` receives a line
// for each value placed, naming what it came from.
NetworkState ComputeProvisionalCoordinates(const Network& network, const Datum& datum,
                                           std::vector<std::string>& log);

}  // namespace adjustengine
