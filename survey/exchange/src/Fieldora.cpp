// Fieldora: the data exchange server. Its classes, in registration order (nothing depends on
// the order).
#include "BasicDataSets.h"
#include "CoordData.h"
#include "CoordDataSet.h"
#include "InstrumentSetupData.h"
#include "OperationCodeData.h"
#include "PointData.h"
#include "PolarMeasData.h"
#include "SurveyFeatureData.h"
#include "SvyFeatureDataSet.h"
#include "TLCoordData.h"
#include "TLDataExMerger.h"
#include "TLDataSets.h"
#include "TLPointData.h"
#include "TLPointDataSet.h"
#include "TLQMXMeasData.h"
#include "TLQMXSetupData.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

// Defined ahead of kResourcesAtLoad below: dynamic initialization within one source file runs in
// the order of definition, so the names are in place before ResourceModule() is called.
const survey::ServerModuleNames survey::kServerModule{"Fieldora", "ResFieldora"};

namespace {

// Module entry: the satellite of the user's language is loaded, from beside the server only, as
// the server loads.
[[maybe_unused]] const win::HMODULE kResourcesAtLoad = survey::ResourceModule();

// One entry for each class the server offers: ten data sets, their ten data objects and the
// merger. A new class needs its header above and an entry here. ExportToDataSets, for one, creates
// the TL point and coordinate sets by class id rather than by constructor.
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
      com::ClassInfoOf<survey::CPointData>(),
      com::ClassInfoOf<survey::CCoordData>(),
      com::ClassInfoOf<survey::CInstrumentSetupData>(),
      com::ClassInfoOf<survey::CPolarMeasData>(),
      com::ClassInfoOf<survey::COperationCodeData>(),
      com::ClassInfoOf<survey::CSurveyFeatureData>(),
      com::ClassInfoOf<survey::CTLPointData>(),
      com::ClassInfoOf<survey::CTLCoordData>(),
      com::ClassInfoOf<survey::CTLQMXSetupData>(),
      com::ClassInfoOf<survey::CTLQMXMeasData>(),
      com::ClassInfoOf<survey::TLDataExMerger>(),
  };
}

}  // namespace

// Given the function, not a finished list, so the table is built when Classes is called. It stands
// outside the unnamed namespace, whose names stay visible to the end of this source.
COM_SERVER_ENTRY_POINTS(Classes)
