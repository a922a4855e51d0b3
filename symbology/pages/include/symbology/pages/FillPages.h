// The fill symbol pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeFillPropertiesPage(bool readOnly);
SymbolDialogPage* MakeGradientFillPage(bool readOnly);
SymbolDialogPage* MakeLineFillPage(bool readOnly);
SymbolDialogPage* MakeMarkerFillPage(bool readOnly);
SymbolDialogPage* MakePictureFillPage(bool readOnly);
SymbolDialogPage* MakeSimpleFillPage(bool readOnly);

}  // namespace symbology
