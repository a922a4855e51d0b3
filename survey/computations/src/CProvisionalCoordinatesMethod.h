// CProvisionalCoordinatesMethod: provisional positions for every point of the point setups
// ("ovraSurveyExt.ProvCoordsMethod.1").
//
// Each coordinate object met as a setup point or a target is one point of the provisional
// coordinates engine, named "Pt-<number>" (each row, for a container that gives its points as a
// table: survey/types/ProvisionalPointTable.h); points and observations draw their numbers from
// one counter. A container of one entry gives a total station observation; otherwise each measured
// distance gives a tape distance and each two directions in a row the angle between them. Both
// carry the horizontal distance where a zenith angle was measured, the slope distance otherwise.
// The engine works geographically when the first setup point's spatial reference has a
// geographic system, else on the grid. The positions it finds go back into the coordinates (or
// the table's rows), with the heights of ProvisionalHeights for the points without one.
#pragma once

#include <string>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "com/Object.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"

namespace survey {

class CProvisionalCoordinatesMethod
    : public com::ComObject<CComputationMethodImpl<IProvisionalCoordinatesMethod>,
                            CStdDevInstrumentSetup, CStdDevPolarMeasurement,
                            CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_ProvisionalCoordinatesMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.ProvCoordsMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.ProvCoordsMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"ProvCoordsMethod", CLSID_ProvisionalCoordinatesMethod>.data();

  // The engine's log file: "Move3.log" in the temporary directory; empty when there is no
  // temporary directory or it is longer than 260 characters.
  static std::string GetEngineLogPath();

 protected:
  win::UINT GetNameResourceId() const override { return 8037; }
  HRESULT DoCompute() override { return ComputeProvisionalCoordinates(); }
  bool CheckValidity() override { return true; }

 private:
  HRESULT ComputeProvisionalCoordinates();

  CoordUtil util_;
};

}  // namespace survey
