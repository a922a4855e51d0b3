// Palettra: the symbol page server. As it loads it makes its application object and object map
// and starts the application; as it unloads the application ends and the map's factories go.
#include "PalettraObjectMap.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorResources.h"
#include "symbology/editors/SelectorResources.h"
#include "symbology/framework/ServerEntryPoints.h"
#include "symbology/pages/PageResources.h"

namespace {

constexpr GUID kPalettraTypeLibrary = com::GuidLiteral("{016DF9D3-7E81-11D2-A2D1-0000F8774FB5}");

// The module's attach and detach.
struct PalettraAttachment {
  PalettraAttachment() {
    symbology::PalettraObjectMap();
    symbology::RegisterPageDialogs(symbology::TheModuleApp().AppName());
    symbology::RegisterEditorResources(symbology::TheModuleApp().AppName());
    symbology::RegisterSelectorResources(symbology::TheModuleApp().AppName());
    symbology::TheModuleApp().InitInstance();
  }
  ~PalettraAttachment() { symbology::TheModuleApp().ExitInstance(); }
};
const PalettraAttachment kPalettraAttachment;

}  // namespace

symbology::CModuleApp& symbology::TheModuleApp() {
  static CModuleApp app("Palettra");
  return app;
}

SYMBOLOGY_OBJECT_MAP_ENTRY_POINTS(symbology::PalettraObjectMap, kPalettraTypeLibrary,
                                  "ovraDisplayUI")
