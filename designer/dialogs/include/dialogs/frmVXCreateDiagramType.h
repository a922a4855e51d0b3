// frmVXCreateDiagramType: the dialog that creates a diagram type, under a parent the project
// editor's current node may preset. A seam until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreateDiagramType final : public ObjectDialogSeam {
 public:
  frmVXCreateDiagramType() : ObjectDialogSeam("frmVXCreateDiagramType") {}
};

}  // namespace designer
