// ObjectCreation: the core library's object creation, as CoCreateInstance.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

namespace quenta {

// Creates `clsid` and asks it for `iid`: success with a referenced interface, or a failure with
// a null object. Every class runs in process here, whatever `context` names (7 and 23 are the
// contexts callers use).
HRESULT QwCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

}  // namespace quenta
