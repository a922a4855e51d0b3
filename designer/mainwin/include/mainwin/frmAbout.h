// frmAbout: the about window, shown modally over the main window. Until the window's own work
// (title, version, links) lands it is a dialog with its OK button alone.
#pragma once

#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace designer {

class frmAbout : public ui::Form {
 public:
  frmAbout();

  ui::CommandButton cmdOK{*this, "cmdOK"};
};

}  // namespace designer
