// CFreeStationMethod: the station of point setup 0 from its tie shots
// ("ovraSurveyExt.FreeStationMethod.1").
//
// The tie shots (polar measurements of role 1 or 3) are grouped by target object into at most
// ten tie points; the station solver adjusts the position, the orientation of the circle and a
// distance scale from their mean directions and horizontal distances, and the height from their
// mean height differences. With a correction container the solution is taken again with the
// corrections acting from the first position. The station coordinate receives the position and
// height with their variances (M0 1); a tacheometry then orients the station and computes the
// new points (role 2). The first rejected observation is reported with 0x80040401, which leaves
// the results readable. Two tie points with one distance may give a second position.
//
// Unlike the other methods it answers neither ISurveyHelperEx nor IComputationDeviceInfo.
#pragma once

#include <array>
#include <cstdint>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "TieShots.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/solver/SolverRecords.h"
#include "survey/types/FreeStationMethod.h"

struct IMeasurementContainer;
struct IPolarToGrid;

namespace survey {

class CFreeStationMethod : public com::ComObject<CComputationMethodImpl<IFreeStationMethod>,
                                                 CStdDevInstrumentSetup, CStdDevPolarMeasurement> {
 public:
  static constexpr GUID kClsid = CLSID_FreeStationMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.FreeStationMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.FreeStationMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"FreeStationMethod", CLSID_FreeStationMethod>.data();
  // What missing or unusable input answers.
  static constexpr HRESULT kFailure = static_cast<HRESULT>(0x80040400u);

  // An outlier result leaves the results readable.
  HRESULT Compute() override;
  HRESULT SetComputeNewPoints(VARIANT_BOOL compute) override;
  HRESULT ComputeNewPoints(VARIANT_BOOL* compute) override;
  HRESULT Orientation(com::Variant* orientation) override;
  HRESULT OrientationStdDev(com::Variant* stdDev) override;
  HRESULT SecondSolution(ISurveyCoordinate** coordinate, com::Variant* orientation,
                         com::Variant* stdDev) override;

 protected:
  win::UINT GetNameResourceId() const override { return 8006; }
  HRESULT DoCompute() override;
  bool CheckValidity() override { return true; }

 private:
  template <class T>
  using PerTiePoint = std::array<T, StationSolver::kMaxTiePoints>;

  // The solver's unknowns.
  struct StationResults {
    StationSolver::SolverValue easting, northing, height, orientation;
    StationSolver::SolverValue secondEasting, secondNorthing, secondOrientation, scale;
  };

  // Groups the tie shots into tie points and fills their records.
  HRESULT ScanTieShots(IMeasurementContainer* measurements);
  // The position, orientation and height from the tie points, with the conversion's
  // corrections.
  HRESULT SolveStationFromTieShots(IPolarToGrid* conversion);
  // Reports the first rejected direction, distance or (when solved) height difference.
  HRESULT ReportOutliers(IMeasurementContainer* measurements);
  // A new coordinate for the other position of two tie points, with its orientation.
  HRESULT WriteSecondSolution();
  // The height and its variance, empty unless the height was solved.
  com::Variant SolvedHeight() const;
  com::Variant SolvedHeightVariance() const;
  // A-priori standard deviation of this method, or `fallback` when it is no number.
  double OwnStdDev(HRESULT (CStdDevPolarMeasurement::*get)(com::Variant*), double fallback);

  TieShots tieShots_;
  VARIANT_BOOL computeNewPoints_ = VARIANT_TRUE;
  com::ComPtr<ISurveyCoordinate> secondSolution_;
  com::Variant orientation_, orientationStdDev_;
  com::Variant secondOrientation_, secondOrientationStdDev_;
  CoordUtil util_;
  StationResults station_{};
  PerTiePoint<StationSolver::SolverObservation> observations_{};
  PerTiePoint<StationSolver::SolverTiePoint> tiePoints_{};
  PerTiePoint<StationSolver::SolverResidual> directionResiduals_{};
  PerTiePoint<StationSolver::SolverResidual> distanceResiduals_{};
  PerTiePoint<StationSolver::SolverResidual> heightResiduals_{};
  PerTiePoint<int32_t> entryIndices_{};
  int16_t tieCount_ = 0;
  bool heightSolved_ = false;
  bool secondSolutionFound_ = false;
};

}  // namespace survey
