// frmVXView: a diagram view window, a child of the main window.
#pragma once

#include "ui/Form.h"

namespace designer {

class frmVXView : public ui::Form {
 public:
  frmVXView();

  // True when the application object unloads the window itself.
  void SetUnloadByVXO(bool value) { unloadByVXO_ = value; }
  bool UnloadByVXO() const { return unloadByVXO_; }

 private:
  bool unloadByVXO_ = false;
};

}  // namespace designer
