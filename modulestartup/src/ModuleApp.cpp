#include "modulestartup/ModuleApp.h"

#include <filesystem>

#include "com/ClassRegistry.h"
#include "com/Server.h"
#include "display/HostApplication.h"
#include "modulestartup/ModuleFlags.h"
#include "morrow/UIInit.h"
#include "quenta/FileSystemPath.h"
#include "quenta/ObjectCreation.h"
#include "win/WindowMessages.h"

namespace symbology {
namespace {

// The context outside objects are created in: in-process server and handler, local server,
// remote server.
constexpr win::DWORD kHostObjectContext = 23;
// The class library's offset of a prompt's help context.
constexpr win::DWORD kHelpPromptBase = 0x30000;
constexpr win::UINT kButtonSetMask = 0xF;

// The address the module's path is taken from: this library is compiled into the module.
const char kModuleAnchor = 0;

bool TakesDefaultIcon(win::UINT type) {
  if ((type & win::MB_ICONMASK) != 0) return false;
  switch (type & kButtonSetMask) {
    case 0:  // OK
    case 1:  // OK, Cancel
    case 3:  // Yes, No, Cancel
    case 4:  // Yes, No
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string SatelliteNameFor(const std::string& modulePath) {
  std::string longPath;
  quenta::QwConvertShort2LongNames(modulePath, longPath);
  const std::string file = quenta::FileSystemPath(longPath).GetFile();
  const size_t suffix = file.rfind('.');
  return "Res" + (suffix == std::string::npos || suffix == 0 ? file : file.substr(0, suffix));
}

CModuleApp::CModuleApp(std::string moduleName) : ui::WinApp(std::move(moduleName)) {
  state_.app = this;
}

bool CModuleApp::InitInstance() {
  morrow::QwUIInit();
  moduleInstance_ = win::GetModuleHandle(AppName());
  state_.resources = moduleInstance_;
  if (SatelliteWanted()) {
    // The module's path is taken whole: a cut one would name a satellite that is not there.
    const std::string modulePath = com::ModulePathOf(&kModuleAnchor);
    const std::string directory = std::filesystem::path(modulePath).parent_path().string();
    if (win::HMODULE satellite = win::LoadSatellite(SatelliteNameFor(modulePath), directory))
      state_.resources = satellite;
  }
  return true;
}

int CModuleApp::ExitInstance() {
  CoFreeUnusedLibraries();
  if (state_.resources != moduleInstance_) win::FreeSatellite(state_.resources);
  state_.resources = moduleInstance_;
  return 0;
}

int CModuleApp::DoMessageBox(std::string_view prompt, win::UINT type, win::UINT helpId) {
  if (TakesDefaultIcon(type)) type |= win::MB_ICONEXCLAMATION;
  std::string caption = AppName();
  com::ComPtr<IHostApplicationInfo> host;
  if (SUCCEEDED(quenta::QwCreateInstance(display::HostApplicationInfo::kClsid, nullptr,
                                         kHostObjectContext, IHostApplicationInfo::kIid,
                                         host.ReleaseAndGetVoidAddress())) &&
      host) {
    com::Bstr name;
    if (SUCCEEDED(host->Name(&name))) caption = name.str();
  }
  if (RightToLeftUi()) type |= win::MB_RIGHT | win::MB_RTLREADING;
  return ShowMessageBox(prompt, type, helpId != 0 ? helpId + kHelpPromptBase : 0, caption,
                        UiLanguage());
}

}  // namespace symbology
