// Registers the classes of the model's user-interface library in the process as the library
// loads.
#include "VxColorDialog.h"
#include "VxFontList.h"
#include "VxSymbolBrowser.h"
#include "VxSymbolEditor.h"
#include "VxSymbolPreview.h"
#include "com/ClassDeclaration.h"

namespace schematic {
namespace {

struct UserInterfaceRegistrar {
  UserInterfaceRegistrar() {
    com::RegisterClass(com::ClassInfoOf<VxColorDialog>());
    com::RegisterClass(com::ClassInfoOf<VxFontList>());
    com::RegisterClass(com::ClassInfoOf<VxSymbolBrowser>());
    com::RegisterClass(com::ClassInfoOf<VxSymbolPreview>());
    com::RegisterClass(com::ClassInfoOf<VxSymbolEditor>());
    com::RegisterClass(com::ClassInfoOf<VxQueryEditor>());
  }
};

const UserInterfaceRegistrar userInterfaceRegistrar;

}  // namespace
}  // namespace schematic
