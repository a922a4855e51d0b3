// CResectionMethod: the station of point setup 0 from the directions to exactly three points of
// known position ("ovraSurveyExt.ResectionMethod.1").
//
// The tie shots (polar measurements of role 1 or 3) are grouped by target object into three tie
// points; Cassini's resection gives the position from their mean directions and the station
// solver the height from their mean height differences, once without and once with the
// corrections acting from the first position. The station's variances come from the targets':
// Qxx and Qyy the mean of their M0^2 Qxx and M0^2 Qyy, Qzz the sum of their M0^2 Qzz plus the
// mean squared height residual. A tacheometry on the whole container then orients the station
// and, when asked, computes the new points (role 2).
#pragma once

#include <array>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "TieShots.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/solver/SolverRecords.h"
#include "survey/types/ResectionMethod.h"

struct IMeasurementContainer;
struct IPolarToGrid;

namespace survey {

class CResectionMethod : public com::ComObject<CComputationMethodImpl<IResectionMethod>,
                                               CStdDevInstrumentSetup, CStdDevPolarMeasurement,
                                               CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_ResectionMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.ResectionMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.ResectionMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"ResectionMethod", CLSID_ResectionMethod>.data();

  HRESULT SetComputeNewPoints(VARIANT_BOOL compute) override;
  HRESULT ComputeNewPoints(VARIANT_BOOL* compute) override;
  HRESULT Orientation(com::Variant* orientation) override;
  HRESULT OrientationStdDev(com::Variant* stdDev) override;

 protected:
  win::UINT GetNameResourceId() const override { return 8010; }
  HRESULT DoCompute() override;
  bool CheckValidity() override { return true; }

 private:
  static constexpr int kTiePoints = 3;
  template <class T>
  using PerTiePoint = std::array<T, kTiePoints>;

  // The targets' variances, carried over to unit weight.
  struct TargetVariances {
    double easting = 0.0, northing = 0.0, height = 0.0;
    int positions = 0, heights = 0;
  };

  // Groups the tie shots into the three tie points, fills their records and sums the targets'
  // variances.
  HRESULT CollectTiePoints(IMeasurementContainer* measurements, TargetVariances* variances);
  // The position by Cassini and the height from the tie points, with the conversion's
  // corrections.
  HRESULT SolveResectionStation(IPolarToGrid* conversion);
  // The station coordinate's height variance: the targets' plus the mean squared residual of
  // the height solution; empty without a height.
  com::Variant HeightVariance(const TargetVariances& variances) const;

  TieShots tieShots_;
  VARIANT_BOOL computeNewPoints_ = VARIANT_TRUE;
  com::Variant orientation_, orientationStdDev_;
  CoordUtil util_;
  double stationEasting_ = StationSolver::kUndefined;
  double stationNorthing_ = StationSolver::kUndefined;
  StationSolver::SolverValue stationHeight_{};
  PerTiePoint<StationSolver::SolverObservation> observations_{};
  PerTiePoint<StationSolver::SolverTiePoint> tiePoints_{};
  PerTiePoint<StationSolver::SolverResidual> heightResiduals_{};
  bool heightSolved_ = false;
};

}  // namespace survey
