#include "survey/common/ServerModule.h"

#include <filesystem>

#include "com/Server.h"

namespace survey {
namespace {

struct StartedResources {
  bool started = false;
  // Null when the server's own table serves.
  win::HMODULE satellite = nullptr;
};

StartedResources& Started() {
  static StartedResources started;
  return started;
}

// The satellite of the user's UI language when it serves, else the server's own table.
win::HMODULE ChooseResourceModule() {
  // The satellite library is looked for beside the server only.
  const std::string directory =
      std::filesystem::path(com::ModulePathOf(&kServerModule)).parent_path().string();
  return win::ResourceModuleFor(kServerModule.module, kServerModule.satellite, directory);
}

}  // namespace

void StartUpServerModule() {
  StartedResources& started = Started();
  const win::HMODULE chosen = ChooseResourceModule();
  // The server's own table may register after start-up, as the library's static objects are
  // made in no set order; it is looked up when asked for.
  started.satellite = chosen != win::GetModuleHandle(kServerModule.module) ? chosen : nullptr;
  started.started = true;
}

void ShutDownServerModule() {
  StartedResources& started = Started();
  if (started.satellite) win::FreeSatellite(started.satellite);
  started = {};
}

win::HMODULE ResourceModule() {
  const StartedResources& started = Started();
  if (!started.started) return ChooseResourceModule();
  return started.satellite ? started.satellite : win::GetModuleHandle(kServerModule.module);
}

}  // namespace survey
