// InfoAssociatedProperty: the property panel of a property associated with an element type
// (property, then the element type). A seam until the panel is built: it keeps the host and objects
// of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class InfoAssociatedProperty final : public InformationSeam<IVxProperty, IVxElementType> {
 public:
  std::string InfoName() override { return "InfoAssociatedProperty"; }
};

}  // namespace designer
