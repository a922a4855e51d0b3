// The name of a part of a property (its element type, attribute or flag model) as the property
// panel shows it. Private to designer/panels.
#pragma once

#include <string>

#include "PanelCalls.h"

namespace designer::panels {

// "" for none.
template <class Named>
std::string NameOfPropertyPart(Named* named) {
  return named ? NameOf(*named) : std::string();
}

}  // namespace designer::panels
