// The text background and mask pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeBalloonCalloutPage(bool readOnly);
SymbolDialogPage* MakeLineCalloutPage(bool readOnly);
SymbolDialogPage* MakeMarkerTextBackgroundPage(bool readOnly);
SymbolDialogPage* MakeMaskPage(bool readOnly);
SymbolDialogPage* MakeSimpleLineCalloutPage(bool readOnly);

}  // namespace symbology
