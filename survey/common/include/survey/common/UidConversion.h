// Identifiers as UID objects (com::ClassIdentifier) and back.
#pragma once

#include "com/Guid.h"

struct IClassIdentifier;

namespace survey {

// Puts `guid` as braced upper-case registry text into the UID's value; the result of that, or
// E_POINTER without a UID.
HRESULT GuidToUID(IClassIdentifier* uid, REFGUID guid);

// The identifier a UID holds, as text of a braced identifier or a registered ProgID; the null
// GUID without a UID, for a value that is not text or does not convert.
GUID UIDToGuid(IClassIdentifier* uid);

}  // namespace survey
