// frmSplash: the splash window, shown while the program starts.
#pragma once

#include "ui/Form.h"
#include "ui/Label.h"

namespace designer {

class frmSplash : public ui::Form {
 public:
  frmSplash();

  // Closes the window at once.
  void ImmediateUnload();

  ui::Label lblProductName{*this, "lblProductName"};
};

}  // namespace designer
