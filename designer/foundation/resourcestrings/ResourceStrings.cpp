#include "ResourceStrings.h"

#include "com/ClassDeclaration.h"
#include "com/Server.h"

namespace designer {

win::HMODULE ResourceStrings::Table() const {
  return win::ResourceModuleFor(kStringTableModule, kSatellite);
}

namespace {

std::vector<com::ClassInfo> Classes() {
  return {com::ClassInfoOf<ResourceStrings>()};
}

// Creatable by class identifier as soon as the library is loaded.
const struct Registrar {
  Registrar() { com::RegisterClass(com::ClassInfoOf<ResourceStrings>()); }
} registrar;

}  // namespace

}  // namespace designer

COM_SERVER_ENTRY_POINTS(designer::Classes)
