// frmVXCreateProperty: the dialog that creates a property of an element type. A seam until its own
// window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreateProperty final : public ElementTypeDialogSeam {
 public:
  frmVXCreateProperty() : ElementTypeDialogSeam("frmVXCreateProperty") {}
};

}  // namespace designer
