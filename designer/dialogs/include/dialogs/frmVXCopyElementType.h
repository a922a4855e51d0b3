// frmVXCopyElementType: the dialog that copies an element type under a new name. A seam until its
// own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class frmVXCopyElementType final : public CopyDialogSeam<IVxElementType> {
 public:
  frmVXCopyElementType() : CopyDialogSeam("frmVXCopyElementType", "ElementTypeToCopy") {}

  const com::ComPtr<IVxElementType>& ElementTypeToCopy() const { return ObjectToCopy(); }
  void SetElementTypeToCopy(IVxElementType* elementType) { SetObjectToCopy(elementType); }
};

}  // namespace designer
