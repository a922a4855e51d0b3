/*
 * Copies one object's state onto another through IClone, and does nothing when either of them
 * lacks that interface.
 */
#include "symbology/pages/SymbolCopy.h"

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace symbology {

void CopyOntoTarget(IUnknown* source, IUnknown* target) {
  com::ComPtr<IClone> from;
  com::ComPtr<IClone> onto;
  if (FAILED(com::QueryTo(source, &from)) || FAILED(com::QueryTo(target, &onto)) || !from || !onto)
    return;
  onto->Assign(from.Get());
}

}  // namespace symbology
