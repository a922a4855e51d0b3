// The font size lists of the character marker and General text pages, shown in the page units.
#pragma once

#include <cstdint>

#include "morrow/FontSizesListCombo.h"

namespace symbology {

// The list's smallest size and decimals follow the units (the largest size stays), and so do
// its default sizes: its own in points, 1 to 10 in any other units.
void AdaptSizeListToUnits(morrow::QwFontSizesListCombo& list, int32_t units);

// Selects `points` in the list, in `units` and kept within the list's sizes (listed when
// missing); answers the size shown, in `units`.
double ShowSizeInList(morrow::QwFontSizesListCombo& list, double points, int32_t units);

}  // namespace symbology
