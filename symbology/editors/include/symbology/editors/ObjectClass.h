// The class of an object as the editors' Type lists look it up: through its persistence, or
// through the type identity a symbol answers.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

namespace symbology {

// The class IPersistStream reports; false when the object has none or it fails.
bool PersistedClass(IUnknown* object, CLSID* clsid);
// The class held by the object's SymbolTypeIdentity; false when it has none or it fails.
bool TypeIdentityClass(IUnknown* object, CLSID* clsid);

}  // namespace symbology
