// InfoUserAttribute: the property panel of a user attribute set.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoUserAttribute final : public InformationSeam<IVxUserAttributeSet> {
 public:
  std::string InfoName() override { return "InfoUserAttribute"; }
};

}  // namespace designer
