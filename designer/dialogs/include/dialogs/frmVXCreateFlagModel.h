// frmVXCreateFlagModel: the dialog that creates a flag model. A seam until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreateFlagModel final : public ObjectDialogSeam {
 public:
  frmVXCreateFlagModel() : ObjectDialogSeam("frmVXCreateFlagModel") {}
};

}  // namespace designer
