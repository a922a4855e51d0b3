// frmVXAssociateProperty: the dialog that associates a property with an attribute of an element
// type. A seam until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXAssociateProperty final : public ElementTypeDialogSeam {
 public:
  frmVXAssociateProperty() : ElementTypeDialogSeam("frmVXAssociateProperty") {}
};

}  // namespace designer
