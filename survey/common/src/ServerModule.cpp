#include "survey/common/ServerModule.h"

#include <filesystem>

#include "com/Server.h"

namespace survey {

win::HMODULE ResourceModule() {
  // The satellite library is looked for beside the server only.
  const std::string directory =
      std::filesystem::path(com::ModulePathOf(&kServerModule)).parent_path().string();
  return win::ResourceModuleFor(kServerModule.module, kServerModule.satellite, directory);
}

}  // namespace survey
