// InfoProject: the property panel of the schematic project.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoProject final : public InformationSeam<IVxProject> {
 public:
  std::string InfoName() override { return "InfoProject"; }
};

}  // namespace designer
