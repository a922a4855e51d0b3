// Calcora: the survey data model and computations server. Its classes, in registration order
// (nothing depends on the order).
#include "SurveyCoordinate.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Calcora", "ResCalcora"};

namespace {

std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::CSurveyCoordinate>(),
  };
}

}  // namespace

COM_SERVER_ENTRY_POINTS(Classes)
