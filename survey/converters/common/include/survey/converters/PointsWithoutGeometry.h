// PointsWithoutGeometryWarning: after the merge, the points of an import left without map
// geometry, named in one warning (a book of many shots may leave many points unplaced); and
// UnplacedSetupWarnings: each setup whose station was left so, with its reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "surveycore/DataExchangeContainer.h"

namespace survey::converters {

// `text` ("A point got no map geometry."), then " (×n)" where there are several, and the
// points' names; none where every point of the container's point sets has map geometry.
std::optional<std::string> PointsWithoutGeometryWarning(IDataExchangeContainer* container,
                                                        const std::string& text);

// A warning for each setup of the container's setup sets whose station point has no map geometry,
// naming its station and why: the book gives the station no coordinates, and either no setup
// sights it or no sight of it placed it ("The setup on C is not placed: ... Its shots are not
// placed."). None where every station has map geometry.
std::vector<std::string> UnplacedSetupWarnings(IDataExchangeContainer* container);

}  // namespace survey::converters
