// Bounds and spin ranges the symbol pages share.
#pragma once

#include "symbology/pages/NumericEdits.h"

namespace symbology {

inline constexpr FieldBounds kSignedFieldRange = {-32767, 32767};
inline constexpr FieldBounds kUnsignedFieldRange = {0, 32767};

}  // namespace symbology
