// InfoDiagramType: the property panel of a diagram type.
// A seam until the panel is built: it keeps the host and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class InfoDiagramType final : public InformationSeam<IVxDiagramType>, public InformationExtSeam {
 public:
  std::string InfoName() override { return "InfoDiagramType"; }
};

}  // namespace designer
