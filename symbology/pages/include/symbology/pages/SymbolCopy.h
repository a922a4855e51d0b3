// CopyOntoTarget: a page's edited symbol onto the object a host applies it to.
#pragma once

#include "com/Unknown.h"

namespace symbology {

// The target takes the source's whole state (sub-symbols, colours and the properties no page
// shows) through their clone interfaces; nothing happens when either lacks one.
void CopyOntoTarget(IUnknown* source, IUnknown* target);

}  // namespace symbology
