// InfoAttribute: the property panel of an attribute of a diagram or element type.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/AttributeInterfaces.h"

namespace designer {

class InfoAttribute final : public InformationSeam<IVxAttribute> {
 public:
  std::string InfoName() override { return "InfoAttribute"; }
};

}  // namespace designer
