// The provisional coordinates method: hands the setup and target points of the point setups, with
// the positions already known and the polar measurements between them, to the provisional
// coordinates engine and writes the positions it finds into every coordinate of the input.
#pragma once

#include "com/Guid.h"
#include "survey/types/ComputationMethod.h"

struct IProvisionalCoordinatesMethod : IComputationMethod {
  COM_INTERFACE_ID("{F55C6613-7DCE-11D5-991D-00105A904F94}");
  COM_INTERFACE_BASE(IComputationMethod);
};

// Calcora's provisional coordinates class ("ovraSurveyExt.ProvCoordsMethod.1").
inline constexpr CLSID CLSID_ProvisionalCoordinatesMethod =
    com::GuidLiteral("{F55C6614-7DCE-11D5-991D-00105A904F94}");
