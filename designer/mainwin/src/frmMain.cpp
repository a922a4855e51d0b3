#include "foundation/frmMain.h"

#include "com/ComError.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "foundation/frmSplash.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer {

frmMain::frmMain() : ui::Form("frmMain") {
  SetWidth(12000);
  SetHeight(9000);
  for (const char* key : {"Message", "ScreenCoordinates", "UserSpaceCoordinates"})
    sbStatusBar.PanelList().Add(0, key);
  sbStatusBar.PanelList().Add(0, "Date", "", ui::sbrDate);
  sbStatusBar.PanelList().Add(0, "Time", "", ui::sbrTime);
  sbStatusBar.PanelList().Item("Message").SetAutoSize(1);
  OnLoad = [this] { Form_Load(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmMain::Form_Load() {
  try {
    SetCaption(ui::App().Title());
    Start::g_frmMain = this;
    com::ThrowIfFailed(StringService()->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
    RefreshMainButtons();
    ui::App().DefaultInstance<frmSplash>().Unload();
  } catch (const com::ComError& e) {
    ui::App().DefaultInstance<frmSplash>().ImmediateUnload();
    ui::MsgBox(e.Description(), ui::vbExclamation, ui::App().Title() + " (" + e.Source() + ")");
  }
}

void frmMain::RefreshMainButtons() {
  try {
    Utilitaires::CreateCommandWrapper();
  } catch (const std::exception&) {
    // The refresh ignores every failure.
  }
}

void frmMain::SetCursorTool(const std::string& key) {
  const std::string tool = win::ToLower(key);
  if (tool == "reset") {
    sbStatusBar.PanelList().Item("Message").SetText("");
    cursorTool_.clear();
    return;
  }
  cursorTool_ = tool;
}

void frmMain::Form_Unload() {
  if (Start::g_oRegistry) {
    Start::g_oRegistry->SetValueName("Main Window State");
    Start::g_oRegistry->SetValue(com::Variant(static_cast<int32_t>(WindowState())));
  }
  Start::TerminateApplication();
}

}  // namespace designer
