// The marker symbol pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeArrowMarkerPage(bool readOnly);
SymbolDialogPage* MakeCharacterMarkerPage(bool readOnly);
SymbolDialogPage* MakePictureMarkerPage(bool readOnly);
SymbolDialogPage* MakeSimpleMarkerPage(bool readOnly);

}  // namespace symbology
