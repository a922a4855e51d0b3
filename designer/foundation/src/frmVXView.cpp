/*
 * A form that clears its unloadByVXO_ flag whenever it loads.
 */
#include "foundation/frmVXView.h"

namespace designer {

frmVXView::frmVXView() : ui::Form("frmVXView") {
  OnLoad = [this] { unloadByVXO_ = false; };
}

}  // namespace designer
