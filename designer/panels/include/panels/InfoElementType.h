// InfoElementType: the property panel of an element type.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class InfoElementType final : public InformationSeam<IVxElementType> {
 public:
  std::string InfoName() override { return "InfoElementType"; }
};

}  // namespace designer
