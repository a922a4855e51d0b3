// InfoProperty: the property panel of a property of a group element type.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoProperty final : public InformationSeam<IVxProperty> {
 public:
  std::string InfoName() override { return "InfoProperty"; }
};

}  // namespace designer
