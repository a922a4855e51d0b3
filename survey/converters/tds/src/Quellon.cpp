// Quellon: the TDS raw converter server.
#include "Quellonerter.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

// Module entry: the satellite of the user's language is loaded, from beside the server only, as
// the server loads.
[[maybe_unused]] const win::HMODULE kResourcesAtLoad = survey::ResourceModule();

std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::tds::Quellonerter>(),
  };
}

}  // namespace

COM_SERVER_ENTRY_POINTS(Classes)
