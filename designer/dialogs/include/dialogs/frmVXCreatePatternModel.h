// frmVXCreatePatternModel: the dialog that creates a pattern model of a chosen kind. A seam until
// its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreatePatternModel final : public ObjectDialogSeam {
 public:
  frmVXCreatePatternModel() : ObjectDialogSeam("frmVXCreatePatternModel") {}
};

}  // namespace designer
