#include "survey/common/ServerModule.h"

namespace survey {

win::HMODULE ResourceModule() {
  return win::ResourceModuleFor(kServerModule.module, kServerModule.satellite);
}

}  // namespace survey
