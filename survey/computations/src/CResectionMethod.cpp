// CResectionMethod's computation.
#include "CResectionMethod.h"

#include <cmath>
#include <vector>

#include "MeasurementEntries.h"
#include "StationMethodSupport.h"
#include "SurveyDataConventions.h"
#include "TieShotReduction.h"
#include "ValueFlags.h"
#include "com/ErrorInfo.h"
#include "survey/common/ErrorInformation.h"
#include "survey/solver/ClosedFormSolutions.h"
#include "survey/solver/StationSolver.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/TacheometryMethod.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

using namespace StationSolver;

// Message ids handed to the error reporting helpers. kNotThreeTiePoints serves both a shortage and
// a surplus of tie points.
constexpr win::UINT kNoTiePointCoordinates = 8053;
constexpr win::UINT kNotThreeTiePoints = 8065;
constexpr win::UINT kNoResection = 8067;
constexpr win::UINT kNoHzAngle = 8069;

// The accuracy of a height difference the resection gives the height solution (meters), on top
// of what the solver holds.
constexpr double kHeightDifferenceStdDev = 0.001;

// A tie point target without position.
constexpr HRESULT kUnusableInput = static_cast<HRESULT>(0x80040400u);

const StationMethodIdentity kIdentity{E_FAIL, CLSID_ResectionMethod, IResectionMethod::kIid};

// A target's value, when it is a number.
bool ReadTargetValue(ISurveyCoordinate* target, HRESULT (ISurveyCoordinate::*get)(com::Variant*),
                     double* number) {
  // The getter's own result is not checked. Whether a number came back is left to ReadNumber
  // alone, on a variant that starts out empty.
  com::Variant value;
  (target->*get)(&value);
  return ReadNumber(value, number);
}

}  // namespace

HRESULT CResectionMethod::SetComputeNewPoints(VARIANT_BOOL compute) {
  computeNewPoints_ = compute;
  return S_OK;
}

HRESULT CResectionMethod::ComputeNewPoints(VARIANT_BOOL* compute) {
  if (!compute) return E_POINTER;
  *compute = computeNewPoints_;
  return S_OK;
}

HRESULT CResectionMethod::Orientation(com::Variant* orientation) {
  if (!orientation) return E_POINTER;
  // While dirty_ is set the stored value may belong to earlier input, so it is withheld with
  // E_FAIL. The standard deviation below follows the same rule.
  if (dirty_) return E_FAIL;
  return GetValue(orientation_, orientation);
}

HRESULT CResectionMethod::OrientationStdDev(com::Variant* stdDev) {
  if (!stdDev) return E_POINTER;
  if (dirty_) return E_FAIL;
  return GetValue(orientationStdDev_, stdDev);
}

// Runs in a fixed order: read the setup, collect the tie points, solve, move the provisional
// station, solve again, write the station coordinate, orient by tacheometry. Each step uses what
// the one before left in the members, and the first failure ends the run.
HRESULT CResectionMethod::DoCompute() {
  if (!pointSetups_) return E_FAIL;
  // The tie shots outlive a run, and CollectTiePoints uses their count as the index of the next
  // record. Leftovers would shift that index and count towards the three.
  tieShots_.Clear();
  com::ComPtr<IPointSetupContainer> setups;
  GetPointSetupContainer(setups.ReleaseAndGetAddressOf());
  StationSetup station;
  if (HRESULT hr = ReadStationSetup(setups.Get(), kIdentity, &station); FAILED(hr)) return hr;
  ProvisionalConversion provisional;
  if (HRESULT hr = MakeProvisionalConversion(station.instrument.Get(), &provisional); FAILED(hr))
    return hr;
  // Must come before the tie points are collected and the resection is solved, because both work
  // through util_.
  util_.SetCoordinate(station.coordinate.Get());

  TargetVariances variances;
  if (HRESULT hr = CollectTiePoints(station.measurements.Get(), &variances); FAILED(hr)) return hr;
  // CollectTiePoints already refuses a fourth target, so only a shortage is left to catch here.
  // Together the two checks guarantee that all three array elements are filled before solving.
  if (tieShots_.Count() < kTiePoints)
    return ReportErrorById(E_FAIL, kIdentity.clsid, kIdentity.iid, kNotThreeTiePoints);
  if (HRESULT hr = SolveResectionStation(provisional.conversion.Get()); FAILED(hr)) return hr;
  com::ComPtr<ICorrectionContainer> corrections;
  GetCorrectionContainer(corrections.ReleaseAndGetAddressOf());
  // Evaluated anew at each call: the move below gets the height of the first solution, the station
  // coordinate that of the second. Without a solved height it yields an empty variant, not 0.
  const auto solvedHeight = [this] {
    return heightSolved_ ? com::Variant(stationHeight_.value) : com::Variant();
  };
  MoveProvisionalStation(provisional, stationEasting_, stationNorthing_, solvedHeight(),
                         corrections.Get());
  // Uses the same conversion after the station has been moved, and overwrites the position,
  // height, observations and residuals of the first pass. Only these second values reach the
  // station coordinate.
  if (HRESULT hr = SolveResectionStation(provisional.conversion.Get()); FAILED(hr)) return hr;

  // M0 is written as 1 because the sums already contain each target's M0 squared. The divisor is
  // the number of targets that gave a position variance, not always three: 0.0004 and 0.0002 from
  // two targets give 0.0003. With none, M0, Qxx and Qyy stay empty.
  const bool positionVariances = variances.positions > 0;
  WriteStationCoordinate(
      station.coordinate.Get(),
      {stationEasting_, stationNorthing_, solvedHeight(),
       positionVariances ? com::Variant(1.0) : com::Variant(),
       positionVariances ? com::Variant(variances.easting / variances.positions) : com::Variant(),
       positionVariances ? com::Variant(variances.northing / variances.positions) : com::Variant(),
       HeightVariance(variances)});

  com::ComPtr<ITacheometryMethod> tacheometry;
  const int32_t mode = computeNewPoints_ != VARIANT_FALSE ? kTacheometryOrientationAndNewPoints
                                                          : kTacheometryOrientation;
  // The tacheometry works on the whole container, so the solved station coordinate has to be
  // written before this point.
  if (HRESULT hr = MakeStationTacheometry(corrections.Get(), pointSetups_.Get(), mode, this, this,
                                          &tacheometry);
      FAILED(hr))
    return hr;
  if (HRESULT hr = tacheometry->Compute(); FAILED(hr)) {
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo takes the thread's pending error object and clears it, so it is fetched right
    // after the failure and then passed on under this method's interface.
    GetErrorInfo(0, info.ReleaseAndGetAddressOf());
    PassErrorInfoOn(info.Get(), IResectionMethod::kIid);
    return hr;
  }
  // Reached only when the tacheometry succeeded. A run that ends earlier does not touch these two
  // members.
  tacheometry->Orientation(&orientation_);
  tacheometry->OrientationStdDev(&orientationStdDev_);
  return S_OK;
}

// Fills tiePoints_ in the order in which new targets appear among the measurements. Several shots
// to one target share a single record.
HRESULT CResectionMethod::CollectTiePoints(IMeasurementContainer* measurements,
                                           TargetVariances* variances) {
  tiePoints_ = {};
  const std::vector<MeasurementEntry> entries = MeasurementEntries(measurements);
  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
    const MeasurementEntry& entry = entries[i];
    // Skipped entries still advance i, so the index stored with a tie shot is its place among all
    // entries, not among the tie shots.
    if (!entry.polar || !IsKnownPointRole(entry.measurementRole) || !entry.target) continue;
    ISurveyCoordinate* target = entry.target.Get();
    double easting = 0.0, northing = 0.0, height = 0.0;
    int32_t flags = 0;
    if (HRESULT hr = util_.GetCoordinateValues(target, &easting, &northing, &height, &flags);
        FAILED(hr))
      return ReportPointError(hr, kIdentity.clsid, kIdentity.iid, target, kNoTiePointCoordinates);
    // Only the position is mandatory. A target without height is accepted, and the flags stored in
    // its record carry that on to the solver.
    if (!(flags & kPositionGiven)) return kUnusableInput;
    const int known = tieShots_.Count();
    if (HRESULT hr = tieShots_.Add(target, entry.polar.Get(), i); FAILED(hr)) return hr;
    // An unchanged count means the shot joined a target already known. Its record exists, and
    // adding its variances again would weight a target by its number of shots.
    if (tieShots_.Count() == known) continue;
    // The count has just grown past three. Returning here also keeps the write below inside the
    // array.
    if (known == kTiePoints)
      return ReportErrorById(E_FAIL, kIdentity.clsid, kIdentity.iid, kNotThreeTiePoints);
    // The count before Add is the index of the new target, so tiePoints_[u] and tieShots_[u]
    // describe the same point. SolveResectionStation relies on this pairing.
    tiePoints_[known] = TiePointRecord(easting, northing, height, flags);
    double m0 = 0.0, qxx = 0.0, qyy = 0.0, qzz = 0.0;
    // Without M0 the cofactors cannot be scaled to variances. The target still serves as a tie
    // point and is only left out of the variance sums.
    if (!ReadTargetValue(target, &ISurveyCoordinate::M0, &m0)) continue;
    // Both cofactors are required, so that one counter is the right divisor for both sums. With M0
    // = 2 and Qxx = 0.0001 the easting sum grows by 4 * 0.0001 = 0.0004.
    if (ReadTargetValue(target, &ISurveyCoordinate::Qxx, &qxx) &&
        ReadTargetValue(target, &ISurveyCoordinate::Qyy, &qyy)) {
      variances->easting += m0 * m0 * qxx;
      variances->northing += m0 * m0 * qyy;
      ++variances->positions;
    }
    if (ReadTargetValue(target, &ISurveyCoordinate::Qzz, &qzz)) {
      variances->height += m0 * m0 * qzz;
      ++variances->heights;
    }
  }
  return S_OK;
}

// Called twice per run, so it resets its outputs first. The position comes before the heights
// because the height differences are reduced with the solved station position.
HRESULT CResectionMethod::SolveResectionStation(IPolarToGrid* conversion) {
  TieShotReduction reduction(util_);
  if (HRESULT hr = reduction.Begin(conversion); FAILED(hr)) return hr;
  observations_ = {};
  heightResiduals_ = {};
  stationEasting_ = stationNorthing_ = kUndefined;

  for (int u = 0; u < kTiePoints; ++u) {
    bool shotWithoutHz = false;
    if (HRESULT hr =
            reduction.DirectionAndDistance(tieShots_[u], &observations_[u], &shotWithoutHz);
        FAILED(hr))
      return hr;
    if (shotWithoutHz)
      return ReportPointError(E_FAIL, kIdentity.clsid, kIdentity.iid, tieShots_[u].target.Get(),
                              kNoHzAngle);
  }
  // The northing is passed before the easting here. Geometrically a resection is indeterminate
  // when the station lies on the circle through the three points.
  if (!SolveCassiniResection(observations_.data(), tiePoints_.data(), stationNorthing_,
                             stationEasting_)) {
    AppendErrorById(kIdentity.clsid, kIdentity.iid, kNoResection);
    return E_FAIL;
  }
  for (int u = 0; u < kTiePoints; ++u) {
    TieShotReduction::HeightDifferences differences;
    if (HRESULT hr = reduction.HeightDifferencesOf(tieShots_[u], stationEasting_, stationNorthing_,
                                                   &differences);
        FAILED(hr))
      return hr;
    // The mean over the target's height differences: 3.012 and 3.018 give 6.030 / 2 = 3.015. A
    // target without any is marked undefined, which also avoids dividing by zero.
    observations_[u].heightDifference =
        differences.count > 0 ? differences.heightSum / differences.count : kUndefined;
  }
  // The height takes the accuracy the solver starts with, not what an earlier free station left
  // there: one input gives one result. The solver's value is given back afterwards.
  const double heldSigma = GetHeightDifferenceSigma();
  SetHeightDifferenceSigma(kInitialHeightDifferenceSigma);
  // A height that cannot be solved is no error. The method still returns S_OK with the position,
  // and the height and its variance are then written as empty.
  heightSolved_ =
      SolveStationHeight(observations_.data(), tiePoints_.data(), kTiePoints, stationHeight_,
                         heightResiduals_.data(), kHeightDifferenceStdDev, true) == kSolved;
  SetHeightDifferenceSigma(heldSigma);
  return S_OK;
}

// Residuals of 0.002, -0.001 and 0.002 have squares summing to 0.000009, so 0.000003 is added to
// the targets' height variance.
com::Variant CResectionMethod::HeightVariance(const TargetVariances& variances) const {
  if (!heightSolved_) return com::Variant();
  double squares = 0.0;
  int residuals = 0;
  for (const SolverResidual& residual : heightResiduals_) {
    // Undefined residuals enter neither the sum nor the divisor. If none is left, the result is
    // empty and no division by zero takes place.
    if (IsUndefined(residual.residual)) continue;
    squares += residual.residual * residual.residual;
    ++residuals;
  }
  if (residuals == 0) return com::Variant();
  return variances.height + squares / residuals;
}

}  // namespace survey
