// Whether a map shows features of a shape type.
#pragma once

#include <cstdint>

#include "com/Types.h"

struct IMap;

namespace survey {

// S_OK when the map holds, at any depth of group layers, a feature layer whose feature class has
// `shapeType` and whose layer flag is true; S_FALSE when none does. Feature layers without a
// feature class are passed over. E_INVALIDARG without a map; E_UNEXPECTED when the UID object
// cannot be made, E_FAIL when it cannot be given the feature layer's identifier or the map
// cannot list its layers.
HRESULT HasFeatureLayerOfShapeType(int32_t shapeType, IMap* map);

}  // namespace survey
