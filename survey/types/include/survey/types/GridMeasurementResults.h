// The result object of a grid measurement. It holds no value; the interface only marks it.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

struct IGridMeasurementResults : IUnknown {
  COM_INTERFACE_ID("{F5C4D6DD-CE00-11D5-924A-00508B48AE82}");
};

// Calcora's grid measurement result class ("ovraSurveyExt.GridMeasResults.1").
inline constexpr CLSID CLSID_GridMeasurementResults =
    com::GuidLiteral("{F5C4D6DE-CE00-11D5-924A-00508B48AE82}");
