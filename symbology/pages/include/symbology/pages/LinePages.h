// The line symbol pages' dialog pages and those of what a line carries (line properties,
// template, decoration element), as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeCartographicLinePage(bool readOnly);
SymbolDialogPage* MakeHashLinePage(bool readOnly);
SymbolDialogPage* MakeLineDecorationElementPage(bool readOnly);
SymbolDialogPage* MakeLinePropertiesPage(bool readOnly);
SymbolDialogPage* MakeMarkerLinePage(bool readOnly);
SymbolDialogPage* MakePictureLinePage(bool readOnly);
SymbolDialogPage* MakeSimpleLinePage(bool readOnly);
SymbolDialogPage* MakeTemplatePage(bool readOnly);

}  // namespace symbology
