// frmVXAssociateUserData: the dialog that associates a user data entry with an attribute of an
// element type. A seam until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXAssociateUserData final : public ElementTypeDialogSeam {
 public:
  frmVXAssociateUserData() : ElementTypeDialogSeam("frmVXAssociateUserData") {}
};

}  // namespace designer
