// CModuleApp: the application object of a user-interface library (Palettra's, and the base of
// Rendula's): its start-up with the satellite resource library, its end, and the message box
// that every box of the library's dialogs passes through.
#pragma once

#include <string>
#include <string_view>

#include "ui/ModuleState.h"
#include "win/StringTable.h"

namespace symbology {

class CModuleApp : public ui::WinApp {
 public:
  // `moduleName` names the module's own resources (its string table) and is the application's
  // name, the caption of a box when no host application tells its own.
  explicit CModuleApp(std::string moduleName);

  // Prepares the in-house user-interface library, then chooses the resources: the satellite
  // "Res<module file name>" from beside the module when the language asks for it and it loads,
  // else the module's own.
  virtual bool InitInstance();
  // Frees the satellite when one was loaded.
  virtual int ExitInstance();
  // The default icon, the host application's name as caption, right-to-left reading when the
  // flags ask for it, the box in the user's language.
  int DoMessageBox(std::string_view prompt, win::UINT type, win::UINT helpId) override;

  win::HMODULE ModuleInstance() const { return moduleInstance_; }
  // The satellite when it was loaded, else the module instance.
  win::HMODULE ResourceInstance() const { return state_.resources; }
  // What entry points run under (ui::ModuleStateScope): this application and its resources.
  ui::ModuleState& State() { return state_; }

 private:
  ui::ModuleState state_;
  win::HMODULE moduleInstance_ = nullptr;
};

// The application object of the module this library is compiled into, defined by the module:
// its resource instance is where the module's dialogs, strings and bitmaps come from.
CModuleApp& TheModuleApp();

// The satellite library of the module at `modulePath`: "Res" and the module's file name without
// its suffix ("/opt/lib/Palettra.so" gives "ResPalettra").
std::string SatelliteNameFor(const std::string& modulePath);

}  // namespace symbology
