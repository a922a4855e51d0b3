// InfoFlagModel: the property panel of a flag model.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoFlagModel final : public InformationSeam<IVxFlagModel> {
 public:
  std::string InfoName() override { return "InfoFlagModel"; }
};

}  // namespace designer
