// Objects the pages make of outside classes, in any context, run before use.
#pragma once

#include "com/ComPtr.h"

namespace symbology {

// A new object of `clsid`, run, held as IUnknown.
HRESULT CreateRunning(REFCLSID clsid, com::ComPtr<IUnknown>* object);

}  // namespace symbology
