// frmVXCopyProperty: the dialog that copies a property of an element type under a new name. A seam
// until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class frmVXCopyProperty final : public CopyDialogSeam<IVxProperty> {
 public:
  frmVXCopyProperty() : CopyDialogSeam("frmVXCopyProperty", "PropertyToCopy") {}

  const com::ComPtr<IVxProperty>& PropertyToCopy() const { return ObjectToCopy(); }
  void SetPropertyToCopy(IVxProperty* property) { SetObjectToCopy(property); }
};

}  // namespace designer
