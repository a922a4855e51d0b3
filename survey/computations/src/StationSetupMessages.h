// Messages of a station that lacks what a computation method reads from it.
#pragma once

#include "win/Types.h"

namespace survey {

inline constexpr win::UINT kNoPointSetup = 8055;
inline constexpr win::UINT kNoInstrumentSetup = 8057;
inline constexpr win::UINT kNoMeasurements = 8059;

}  // namespace survey
