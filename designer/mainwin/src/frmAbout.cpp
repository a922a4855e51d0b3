#include "mainwin/frmAbout.h"

namespace designer {

frmAbout::frmAbout() : ui::Form("frmAbout") {
  SetBorderStyle(3);
  SetStartUpPosition(1);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdOK.OnClick = [this] { Unload(); };
}

}  // namespace designer
