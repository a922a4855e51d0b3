// The value a filter gives one graphic parameter. Private to designer/grid.
#pragma once

#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

inline com::Variant FilterEffect(IVxFilter& filter, GraphicParameterCode code) {
  com::Variant value;
  com::ThrowIfFailed(filter.GetEffect(CodeNumber(code), &value));
  return value;
}

}  // namespace designer
