// The editors' tests run as the module's application, as Palettra's editors do.
#include "TestModuleApp.h"

#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorResources.h"
#include "symbology/editors/SelectorResources.h"

symbology::CModuleApp& symbology::TheModuleApp() {
  static CModuleApp app("PalettraEditorsTest");
  return app;
}

namespace symbology::testing {

void PrepareEditorsTestModule() {
  static const bool prepared = [] {
    RegisterEditorResources(TheModuleApp().AppName());
    RegisterSelectorResources(TheModuleApp().AppName());
    return TheModuleApp().InitInstance();
  }();
  (void)prepared;
}

}  // namespace symbology::testing
