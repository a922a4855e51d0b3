// ServerPageModule: the start-up and end of a capability page server (Globara, Tilora): which
// module its dialogs and strings come from. Each server keeps one, made on first use.
#pragma once

#include <string>

#include "com/TypeLibrary.h"
#include "win/Resources.h"
#include "win/StringTable.h"

namespace serverpages {

class ServerPageModule {
 public:
  // `module` names the server's own resources ("Globara"), to which the page's dialog is
  // added; the type library describing the server's class is registered.
  ServerPageModule(std::string module, const win::DialogTemplate& pageDialog,
                   const com::TypeLibrary& typeLibrary);
  ServerPageModule(const ServerPageModule&) = delete;
  ServerPageModule& operator=(const ServerPageModule&) = delete;

  // As the server loads from `modulePath`: when the user's language asks for a satellite
  // (never for English; for Arabic and Hebrew only with the right-to-left interface on), the
  // satellite "res" + the module's base name ("resGlobara") becomes the resource module when it
  // loads. The satellite library is only looked for beside the server. The C locale is left
  // as it is.
  void Attach(const std::string& modulePath);
  // As the server unloads: a satellite taken at Attach is freed.
  void Detach();

  // The satellite taken at Attach, else the server's own resources.
  win::HMODULE Resources() const;
  const std::string& Module() const { return module_; }

 private:
  std::string module_;
  win::HMODULE satellite_ = nullptr;
};

// "res" and the base name of the module file ("/opt/lib/Globara.so" gives "resGlobara").
std::string SatelliteNameOf(const std::string& modulePath);

}  // namespace serverpages
