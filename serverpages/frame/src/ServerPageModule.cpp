/*
 * Decides which module a page server's dialogs and strings come from. Construction registers the
 * server's own resources and type library, Attach may take a satellite in their place, and Detach
 * gives it up again. Resources chooses by satellite_ at each call, so its answer depends on when
 * it is asked.
 */
#include "serverpages/frame/ServerPageModule.h"

#include <filesystem>

#include "modulestartup/ModuleFlags.h"
#include "quenta/FileSystemPath.h"

namespace serverpages {

std::string SatelliteNameOf(const std::string& modulePath) {
  std::string stored = modulePath;
  // The name as the file system stores it; the path itself when the lookup fails.
  if (!quenta::QwConvertShort2LongNames(modulePath, stored)) stored = modulePath;
  const std::string file = quenta::FileSystemPath(stored).GetFile();
  return "res" + std::filesystem::path(file).stem().string();
}

ServerPageModule::ServerPageModule(std::string module, const win::DialogTemplate& pageDialog,
                                   const com::TypeLibrary& typeLibrary)
    : module_(std::move(module)) {
  win::RegisterResources(module_, 0, {{pageDialog}, {}, {}, {}, {}});
  com::RegisterTypeLibrary(typeLibrary);
}

void ServerPageModule::Attach(const std::string& modulePath) {
  // A satellite from an earlier Attach is freed before its handle is overwritten; it also leaves
  // none in place when the next check returns early.
  Detach();
  symbology::ReadModuleFlags();
  if (!symbology::SatelliteWanted()) return;
  const std::string directory = std::filesystem::path(modulePath).parent_path().string();
  satellite_ = win::LoadSatellite(SatelliteNameOf(modulePath), directory);
}

void ServerPageModule::Detach() {
  if (satellite_) win::FreeSatellite(satellite_);
  // Cleared so that a second Detach frees nothing and Resources goes back to the server's own
  // module.
  satellite_ = nullptr;
}

win::HMODULE ServerPageModule::Resources() const {
  return satellite_ ? satellite_ : win::GetModuleHandle(module_);
}

}  // namespace serverpages
