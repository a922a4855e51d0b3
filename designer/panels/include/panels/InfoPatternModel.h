// InfoPatternModel: the property panel of a pattern model.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoPatternModel final : public InformationSeam<IVxPatternModel> {
 public:
  std::string InfoName() override { return "InfoPatternModel"; }
};

}  // namespace designer
