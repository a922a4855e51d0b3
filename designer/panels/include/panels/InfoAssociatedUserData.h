// InfoAssociatedUserData: the property panel of a user data entry of an element type (element type,
// then the user data object naming the entry). A seam until the panel is built: it keeps the host
// and objects of its Init.
#pragma once

#include <string>

#include "panels/InformationSeam.h"
#include "schematic/Lists.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class InfoAssociatedUserData final : public InformationSeam<IVxElementType, IVxUserData> {
 public:
  std::string InfoName() override { return "InfoAssociatedUserData"; }
};

}  // namespace designer
