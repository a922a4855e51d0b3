// InfoUserProcedure: the property panel of a user procedure set (UserSetPanel).
#pragma once

#include <string>

#include "panels/UserSetPanel.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoUserProcedure final : public UserSetPanel<IVxUserProcedureSet> {
 public:
  std::string InfoName() override { return "InfoUserProcedure"; }
};

}  // namespace designer
