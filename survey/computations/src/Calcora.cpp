// Calcora: the survey data model and computations server. Its classes, in registration order
// (nothing depends on the order).
#include "CAdjustmentMethod.h"
#include "CCoordinateConversion.h"
#include "CCorrectionContainer.h"
#include "CFreeStationMethod.h"
#include "CGridMeasurement.h"
#include "CGridMeasurementResults.h"
#include "CHelmertTransformation2D.h"
#include "CInstrumentSetup.h"
#include "CInstrumentSetupResults.h"
#include "CMeasurementContainer.h"
#include "CPointSetup.h"
#include "CPointSetupContainer.h"
#include "CPolarMeasurement.h"
#include "CPolarMeasurementResults.h"
#include "CProvisionalCoordinatesMethod.h"
#include "CResectionMethod.h"
#include "CSeaLevelCorrection.h"
#include "CSimpleTransformation2D.h"
#include "CSurveyCoordinate.h"
#include "CSurveyCoordinateResults.h"
#include "CTacheometryMethod.h"
#include "CTraverseMethod.h"
#include "CoordinateTransformation.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

// The qualified name defines the variable that ServerModule.h declares in namespace survey. A
// misspelling here fails to compile instead of quietly creating a second variable.
const survey::ServerModuleNames survey::kServerModule{"Calcora", "ResCalcora"};

namespace {

// Builds a fresh list by value on each call, with one entry per class made from the class type
// alone, so no object of these classes has to exist first. A new class needs its header included
// above and its own entry here; including the header does not add it to the list.
std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::CSurveyCoordinate>(),
      com::ClassInfoOf<survey::CPolarMeasurement>(),
      com::ClassInfoOf<survey::CGridMeasurement>(),
      com::ClassInfoOf<survey::CInstrumentSetup>(),
      com::ClassInfoOf<survey::CPointSetup>(),
      com::ClassInfoOf<survey::CMeasurementContainer>(),
      com::ClassInfoOf<survey::CPointSetupContainer>(),
      com::ClassInfoOf<survey::CPolarMeasurementResults>(),
      com::ClassInfoOf<survey::CGridMeasurementResults>(),
      com::ClassInfoOf<survey::CSurveyCoordinateResults>(),
      com::ClassInfoOf<survey::CInstrumentSetupResults>(),
      com::ClassInfoOf<survey::CCorrectionContainer>(),
      com::ClassInfoOf<survey::CSeaLevelCorrection>(),
      com::ClassInfoOf<survey::CCoordinateConversion>(),
      com::ClassInfoOf<survey::CTacheometryMethod>(),
      com::ClassInfoOf<survey::CTraverseMethod>(),
      com::ClassInfoOf<survey::CAdjustmentMethod>(),
      com::ClassInfoOf<survey::CFreeStationMethod>(),
      com::ClassInfoOf<survey::CResectionMethod>(),
      com::ClassInfoOf<survey::CProvisionalCoordinatesMethod>(),
      com::ClassInfoOf<survey::CCoordinateTransformation>(),
      com::ClassInfoOf<survey::CHelmertTransformation2D>(),
      com::ClassInfoOf<survey::CSimpleTransformation2D>(),
  };
}

}  // namespace

// The macro receives the function's name, not its result, and stands at global scope outside the
// unnamed namespace. Classes has internal linkage, so this line must stay in the same source file
// as the function, below its definition.
COM_SERVER_ENTRY_POINTS(Classes)
