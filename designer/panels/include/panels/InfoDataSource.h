// InfoDataSource: the property panel of a data source of the project.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoDataSource final : public InformationSeam<IVxDataSource> {
 public:
  std::string InfoName() override { return "InfoDataSource"; }
};

}  // namespace designer
