// The dialogs the in-house library tests build on, in a module of their own.
#pragma once

#include "win/StringTable.h"

namespace inhouse::testing {

// A symbol page: edit 101 with spin 102, colour button 103, units combo 104, size combo 105,
// font combo 106, and OK/Cancel for the help dialog's use.
inline constexpr win::UINT kPageDialog = 2062;
inline constexpr win::UINT kHelpDialog = 2068;

win::HMODULE TestModule();

}  // namespace inhouse::testing
