// The text background and mask pages' dialog pages, as their page classes make them.
#pragma once

#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

SymbolDialogPage* MakeMaskPage(bool readOnly);

}  // namespace symbology
