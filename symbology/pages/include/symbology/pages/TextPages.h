// The text symbol pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeFormattedTextPage(bool readOnly);

}  // namespace symbology
