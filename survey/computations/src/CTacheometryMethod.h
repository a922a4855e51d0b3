// CTacheometryMethod: one station's orientation and new points
// ("ovraSurveyExt.TacheometryMethod.1").
//
// Input: point setup 0 of the point setup container, with its setup coordinate, instrument setup
// and measurement container; polar measurements of role 1 or 3 sight known points, those of role
// 2 new points. The orientation (grid azimuth of the circle's zero, radians in [0, 2 pi)) is the
// mean of the unknowns azimuth - Hz over the known points, its standard deviation the empirical
// one of the Hz residuals; each orientation measurement gets its residuals in its own result
// object. New points are computed by polar to grid with propagated cofactors.
#pragma once

#include <cstdint>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "SurveyClassScript.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/types/TacheometryMethod.h"

struct IMeasurementContainer;
struct IInstrumentSetup;
struct ISurveyCoordinate;

namespace survey {

class CTacheometryMethod : public com::ComObject<CComputationMethodImpl<ITacheometryMethod>,
                                                 CStdDevInstrumentSetup, CStdDevPolarMeasurement,
                                                 CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_TacheometryMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.TacheometryMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.TacheometryMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"TacheometryMethod", CLSID_TacheometryMethod>.data();
  // What every failure of the computation answers.
  static constexpr HRESULT kFailure = static_cast<HRESULT>(0x80040400u);

  HRESULT SetMode(int32_t mode) override;
  HRESULT Mode(int32_t* mode) override;
  HRESULT SetOrientation(const com::Variant& orientation) override;
  HRESULT Orientation(com::Variant* orientation) override;
  HRESULT OrientationStdDev(com::Variant* stdDev) override;

 protected:
  win::UINT GetNameResourceId() const override { return 8035; }
  HRESULT DoCompute() override;
  bool CheckValidity() override;

 private:
  // Point setup 0 and what the steps need of it.
  struct Station {
    com::ComPtr<ISurveyCoordinate> coordinate;
    com::ComPtr<IInstrumentSetup> instrument;
    com::ComPtr<IMeasurementContainer> measurements;
    double easting = 0.0, northing = 0.0;
  };
  // Reads the station, binding the CoordUtil to its coordinate, and reports what is missing.
  // `workingValues`: the position must be readable in the working frame (else only given).
  HRESULT ReadStation(bool workingValues, Station* station);
  HRESULT OrientationStep();
  HRESULT NewPointsStep();
  HRESULT ReportError(win::UINT messageId);
  HRESULT ReportPointFailure(IUnknown* point, win::UINT messageId);

  com::Variant orientation_, orientationStdDev_;
  int32_t mode_ = 0;
  CoordUtil util_;
};

}  // namespace survey
