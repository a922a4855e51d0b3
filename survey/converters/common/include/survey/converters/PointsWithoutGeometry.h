// PointsWithoutGeometryWarning: after the merge, the points of an import left without map
// geometry, named in one warning (a book of many shots may leave many points unplaced).
#pragma once

#include <optional>
#include <string>

#include "surveycore/DataExchangeContainer.h"

namespace survey::converters {

// `text` ("A point got no map geometry."), then " (×n)" where there are several, and the
// points' names; none where every point of the container's point sets has map geometry.
std::optional<std::string> PointsWithoutGeometryWarning(IDataExchangeContainer* container,
                                                        const std::string& text);

}  // namespace survey::converters
