// InfoUserProcedure: the property panel of a user procedure set.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoUserProcedure final : public InformationSeam<IVxUserProcedureSet> {
 public:
  std::string InfoName() override { return "InfoUserProcedure"; }
};

}  // namespace designer
