// The name of a part of a property (its element type, attribute or flag model) as the property
// panel shows it. Private to designer/panels.
#pragma once

#include <string>

#include "com/Bstr.h"
#include "com/ComError.h"

namespace designer::panels {

// "" for none.
template <class Named>
std::string NameOfPropertyPart(Named* named) {
  if (!named) return {};
  com::Bstr name;
  com::ThrowIfFailed(named->Name(&name));
  return name.str();
}

}  // namespace designer::panels
