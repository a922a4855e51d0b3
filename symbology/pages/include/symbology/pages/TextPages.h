// The text symbol pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeSimpleTextPage(bool readOnly);
SymbolDialogPage* MakeFormattedTextPage(bool readOnly);
SymbolDialogPage* MakeAdvancedTextPage(bool readOnly);

}  // namespace symbology
