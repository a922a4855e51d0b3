// InfoDiscreteFilter: the panel of a discrete filter, one value (1060), in the filter effects
// window. The behaviour is PropertyFilterPanel's.
#pragma once

#include <utility>

#include "com/ComPtr.h"
#include "panels/PropertyFilterPanel.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoDiscreteFilter final : public PropertyFilterPanel {
 public:
  InfoDiscreteFilter() : PropertyFilterPanel({"InfoDiscreteFilter", false}) {}

  void Init(IContainer& container, com::ComPtr<IVxDiscreteFilter> filter) {
    InitFilter(container, std::move(filter));
  }
};

}  // namespace designer
