/*
 * Hands out the module for the page's resources, registering the server's own template dialog the
 * first time it is asked.
 */
#include "QuellonResources.h"

#include "survey/common/ServerModule.h"
#include "win/Resources.h"

namespace survey::tds {

win::HMODULE PageResourceModule() {
  // The static's initialiser runs once, so repeated calls do not register the dialog again.
  static const bool registered = [] {
    win::RegisterResources(kServerModule.module, 0,
                           {{TemplatePageDialogTemplate()}, {}, {}, {}, {}});
    return true;
  }();
  (void)registered;
  return ResourceModule();
}

}  // namespace survey::tds
