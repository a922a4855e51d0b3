/*
 * A splash form whose label takes the application's title at load time; ImmediateUnload unloads it
 * directly.
 */
#include "foundation/frmSplash.h"

#include "ui/Application.h"

namespace designer {

frmSplash::frmSplash() : ui::Form("frmSplash") {
  SetWidth(6000);
  SetHeight(3600);
  SetBorderStyle(0);
  lblProductName.Move(360, 1200, 5280, 480);
  OnLoad = [this] { lblProductName.SetCaption(ui::App().Title()); };
}

void frmSplash::ImmediateUnload() {
  Unload();
}

}  // namespace designer
