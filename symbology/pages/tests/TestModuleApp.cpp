// The pages' tests run as the module's application, as Palettra's pages do.
#include "modulestartup/ModuleApp.h"

symbology::CModuleApp& symbology::TheModuleApp() {
  static CModuleApp app("PalettraPagesTest");
  return app;
}
