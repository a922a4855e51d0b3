// InfoBoundedFilter: the panel of a bounded filter, a range from a lower value (1061) to an
// upper value (1062), in the filter effects window. The behaviour is PropertyFilterPanel's.
#pragma once

#include <utility>

#include "com/ComPtr.h"
#include "panels/PropertyFilterPanel.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoBoundedFilter final : public PropertyFilterPanel {
 public:
  InfoBoundedFilter() : PropertyFilterPanel({"InfoBoundedFilter", true}) {}

  void Init(IContainer& container, com::ComPtr<IVxBoundedFilter> filter) {
    InitFilter(container, std::move(filter));
  }
};

}  // namespace designer
