// The chart pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeBarChartPage(bool readOnly);
SymbolDialogPage* MakePieChartPage(bool readOnly);
SymbolDialogPage* MakeStackedChartPage(bool readOnly);

}  // namespace symbology
