// The value store of diagram and element types as the PlexisUtil accessors reach it: one shared
// key item, quiet failures. Private to the module.
#pragma once

#include <functional>

#include "ModelCalls.h"
#include "com/ErrorInfo.h"
#include "com/Variant.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

// Reads the value under `name` through the shared key; throws when the object keeps no named
// values or the read fails.
com::Variant ReadValue(IUnknown* objectType, const char* name);

// Stores `value` under `name`; dropped when the object keeps no named values or the write fails.
void StoreValue(IUnknown* objectType, const char* name, const com::Variant& value);

// `object` as a variant of `type` (VT_DISPATCH for automation references, VT_UNKNOWN else).
com::Variant ObjectReference(IUnknown* object, VARTYPE type);

}  // namespace designer::PlexisUtil
