// The numbers of Marlix's string table (data/MarlixStrings.txt).
#pragma once

#include "win/Types.h"

namespace survey::sdr {

inline constexpr win::UINT kTextSdr2xName = 9007;
inline constexpr win::UINT kTextSdr2xDescription = 9009;
inline constexpr win::UINT kTextSdr33Name = 9010;
inline constexpr win::UINT kTextSdr33Description = 9011;

}  // namespace survey::sdr
