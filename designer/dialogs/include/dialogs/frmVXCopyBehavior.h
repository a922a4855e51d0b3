// frmVXCopyBehavior: the dialog that copies a behaviour under a new name. A seam until its own
// window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"
#include "schematic/BehaviorInterfaces.h"

namespace designer {

class frmVXCopyBehavior final : public CopyDialogSeam<IVxBehavior> {
 public:
  frmVXCopyBehavior() : CopyDialogSeam("frmVXCopyBehavior", "BehaviorToCopy") {}

  const com::ComPtr<IVxBehavior>& BehaviorToCopy() const { return ObjectToCopy(); }
  void SetBehaviorToCopy(IVxBehavior* behavior) { SetObjectToCopy(behavior); }
};

}  // namespace designer
