// Fieldora: the data exchange server. Its classes, in registration order (nothing depends on
// the order).
#include "BasicDataSets.h"
#include "CoordDataSet.h"
#include "SvyFeatureDataSet.h"
#include "TLDataSets.h"
#include "TLPointDataSet.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Fieldora", "ResFieldora"};

namespace {

// Module entry: the satellite of the user's language is loaded, from beside the server only, as
// the server loads.
[[maybe_unused]] const win::HMODULE kResourcesAtLoad = survey::ResourceModule();

std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::CPointDataSet>(),
      com::ClassInfoOf<survey::CCoordDataSet>(),
      com::ClassInfoOf<survey::CInstrmntSetpDataSet>(),
      com::ClassInfoOf<survey::CPolarMeasDataSet>(),
      com::ClassInfoOf<survey::COpCodeDataSet>(),
      com::ClassInfoOf<survey::CSvyFeatureDataSet>(),
      com::ClassInfoOf<survey::CTLPointDataSet>(),
      com::ClassInfoOf<survey::CTLCoordDataSet>(),
      com::ClassInfoOf<survey::CTLQMXSetupDataSet>(),
      com::ClassInfoOf<survey::CTLQMXMeasDataSet>(),
  };
}

}  // namespace

COM_SERVER_ENTRY_POINTS(Classes)
