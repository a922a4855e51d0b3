// InfoUserAttribute: the property panel of a user attribute set (UserSetPanel).
#pragma once

#include <string>

#include "panels/UserSetPanel.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoUserAttribute final : public UserSetPanel<IVxUserAttributeSet> {
 public:
  std::string InfoName() override { return "InfoUserAttribute"; }
};

}  // namespace designer
