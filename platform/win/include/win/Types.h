// Types: the integer widths of the Windows services this module stands in for.
#pragma once

#include <cstdint>

namespace win {

using LONG = int32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using UINT = uint32_t;
using BYTE = uint8_t;
using LANGID = uint16_t;  // primary language in the low 10 bits, sub-language above
using LCID = uint32_t;    // language id in the low 16 bits, sort id above

}  // namespace win
