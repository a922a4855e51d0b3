// Unit categories travel to the generic set's schema as class identifier objects.
#pragma once

#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"

namespace survey {

// A new class identifier object holding `category` (see surveycore/UnitCategory.h); null when
// the object cannot be made.
com::ComPtr<IClassIdentifier> NewUnitCategory(REFGUID category);

}  // namespace survey
