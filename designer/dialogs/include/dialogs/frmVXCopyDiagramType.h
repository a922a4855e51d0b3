// frmVXCopyDiagramType: the dialog that copies a diagram type under a new name. A seam until its
// own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class frmVXCopyDiagramType final : public CopyDialogSeam<IVxDiagramType> {
 public:
  frmVXCopyDiagramType() : CopyDialogSeam("frmVXCopyDiagramType", "DiagramTypeToCopy") {}

  const com::ComPtr<IVxDiagramType>& DiagramTypeToCopy() const { return ObjectToCopy(); }
  void SetDiagramTypeToCopy(IVxDiagramType* diagramType) { SetObjectToCopy(diagramType); }
};

}  // namespace designer
