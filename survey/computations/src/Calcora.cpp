// Calcora: the survey data model and computations server. Its classes, in registration order
// (nothing depends on the order).
#include "AdjustmentMethod.h"
#include "CoordinateConversion.h"
#include "CoordinateTransformation.h"
#include "CorrectionContainer.h"
#include "FreeStationMethod.h"
#include "GridMeasurement.h"
#include "GridMeasurementResults.h"
#include "HelmertTransformation2D.h"
#include "InstrumentSetup.h"
#include "InstrumentSetupResults.h"
#include "MeasurementContainer.h"
#include "PointSetup.h"
#include "PointSetupContainer.h"
#include "PolarMeasurement.h"
#include "PolarMeasurementResults.h"
#include "ProvisionalCoordinatesMethod.h"
#include "ResectionMethod.h"
#include "SeaLevelCorrection.h"
#include "SimpleTransformation2D.h"
#include "SurveyCoordinate.h"
#include "SurveyCoordinateResults.h"
#include "TacheometryMethod.h"
#include "TraverseMethod.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Calcora", "ResCalcora"};

namespace {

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

COM_SERVER_ENTRY_POINTS(Classes)
