// CFreeStationMethod's computation.
//
// Notation: E, N the station's Easting and Northing, H its height, o the orientation of the
// circle, all as the station solver leaves them (kUndefined where unsolved). The height
// differences' a-priori standard deviation follows the mean sight: with D the mean length and h
// the mean height difference over the tie points, z = pi/2 - atan(h / D) and
// sigma_h = sqrt(cos^2 z sigma_s^2 + sin^2 z D^2 sigma_V^2).
#include "CFreeStationMethod.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "MeasurementEntries.h"
#include "StationMethodSupport.h"
#include "SurveyDataConventions.h"
#include "TieShotReduction.h"
#include "ValueFlags.h"
#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "survey/common/ErrorInformation.h"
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

constexpr win::UINT kDirectionOutlier = 8045;
constexpr win::UINT kDistanceOutlier = 8047;
constexpr win::UINT kHeightDifferenceOutlier = 8049;
constexpr win::UINT kNoTiePointCoordinates = 8053;
constexpr win::UINT kTooFewTiePoints = 8061;
constexpr win::UINT kNotEnoughObservations = 8063;
constexpr win::UINT kNoSolution = 8085;

// Used when the method has no a-priori value of its own (radians, meters).
constexpr double kDefaultAngleStdDev = 7.85e-05;
constexpr double kDefaultDistanceStdDev = 0.005;

// Passed to the shared helpers so that the errors they raise carry this class, its main interface
// and its failure code.
const StationMethodIdentity kIdentity{CFreeStationMethod::kFailure, CLSID_FreeStationMethod,
                                      IFreeStationMethod::kIid};

HRESULT ReportError(HRESULT result, win::UINT messageId) {
  return ReportErrorById(result, kIdentity.clsid, kIdentity.iid, messageId);
}

com::Variant Square(double value) {
  return value * value;
}

}  // namespace

// An outlier answer still comes with a solved station, so dirty_ is cleared for it too; otherwise
// Orientation and the other results would answer E_FAIL.
HRESULT CFreeStationMethod::Compute() {
  const HRESULT hr = RunCompute();
  if (hr == kOutlierDetected) dirty_ = false;
  return hr;
}

HRESULT CFreeStationMethod::SetComputeNewPoints(VARIANT_BOOL compute) {
  computeNewPoints_ = compute;
  return S_OK;
}

HRESULT CFreeStationMethod::ComputeNewPoints(VARIANT_BOOL* compute) {
  if (!compute) return E_POINTER;
  *compute = computeNewPoints_;
  return S_OK;
}

HRESULT CFreeStationMethod::Orientation(com::Variant* orientation) {
  if (!orientation) return E_POINTER;
  if (dirty_) return E_FAIL;
  return GetValue(orientation_, orientation);
}

HRESULT CFreeStationMethod::OrientationStdDev(com::Variant* stdDev) {
  if (!stdDev) return E_POINTER;
  if (dirty_) return E_FAIL;
  return GetValue(orientationStdDev_, stdDev);
}

HRESULT CFreeStationMethod::SecondSolution(ISurveyCoordinate** coordinate,
                                           com::Variant* orientation, com::Variant* stdDev) {
  if (!coordinate || !orientation || !stdDev) return E_POINTER;
  *coordinate = nullptr;
  if (dirty_ || !secondSolution_) return E_FAIL;
  GetValue(secondOrientation_, orientation);
  GetValue(secondOrientationStdDev_, stdDev);
  return secondSolution_.CopyTo(coordinate);
}

// Solves the station from the shots to known points, writes it into the setup's coordinate, then
// has a tacheometry compute the orientation and, if asked, the new points. The order matters: the
// tacheometry is given the same point setups, so the station must be written first, and the
// outliers are checked before any new point is computed.
HRESULT CFreeStationMethod::DoCompute() {
  if (!pointSetups_) return E_FAIL;
  com::ComPtr<IPointSetupContainer> setups;
  GetPointSetupContainer(setups.ReleaseAndGetAddressOf());
  StationSetup station;
  if (HRESULT hr = ReadStationSetup(setups.Get(), kIdentity, &station); FAILED(hr)) return hr;
  ProvisionalConversion provisional;
  if (HRESULT hr = MakeProvisionalConversion(station.instrument.Get(), &provisional); FAILED(hr))
    return hr;
  // Must precede the scan and the solving, which read coordinates and reduce the shots through
  // util_.
  util_.SetCoordinate(station.coordinate.Get());

  if (HRESULT hr = ScanTieShots(station.measurements.Get()); FAILED(hr)) return hr;
  if (tieCount_ < 2) return ReportError(kFailure, kTooFewTiePoints);
  if (HRESULT hr = SolveStationFromTieShots(provisional.conversion.Get()); FAILED(hr)) return hr;
  com::ComPtr<ICorrectionContainer> corrections;
  GetCorrectionContainer(corrections.ReleaseAndGetAddressOf());
  // Corrections need a station position, which is known only after the first solution. That
  // solution goes into the provisional conversion together with the corrections, and the second
  // solution, from the corrected shots, replaces it. Without a correction container the first one
  // stands.
  if (corrections) {
    MoveProvisionalStation(provisional, station_.easting.value, station_.northing.value,
                           SolvedHeight(), corrections.Get());
    if (HRESULT hr = SolveStationFromTieShots(provisional.conversion.Get()); FAILED(hr)) return hr;
  }
  // Lets go of the collected shots, which only the solving needs. tieCount_ and entryIndices_
  // stay, because ReportOutliers still finds the targets through them.
  tieShots_.Clear();
  WriteStationCoordinate(station.coordinate.Get(),
                         {station_.easting.value, station_.northing.value, SolvedHeight(), 1.0,
                          Square(station_.easting.standardDeviation),
                          Square(station_.northing.standardDeviation), SolvedHeightVariance()});

  com::ComPtr<ITacheometryMethod> tacheometry;
  if (HRESULT hr = MakeStationTacheometry(corrections.Get(), pointSetups_.Get(),
                                          kTacheometryOrientation, this, this, &tacheometry);
      FAILED(hr))
    return hr;
  if (HRESULT hr = tacheometry->Compute(); FAILED(hr)) {
    // GetErrorInfo takes the tacheometry's error object off the thread; it is passed on under
    // IFreeStationMethod, the interface the client called.
    com::ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.ReleaseAndGetAddressOf());
    PassErrorInfoOn(info.Get(), IFreeStationMethod::kIid);
    return hr;
  }
  // The main orientation is the tacheometry's, not the solver's station_.orientation; the second
  // solution keeps the solver's.
  tacheometry->Orientation(&orientation_);
  tacheometry->OrientationStdDev(&orientationStdDev_);

  // An outlier does not end the run: new points and second solution are still computed, and
  // kOutlierDetected is returned at the end. Only other answers stop here.
  const HRESULT outliers = ReportOutliers(station.measurements.Get());
  if (outliers != S_OK && outliers != kOutlierDetected) return outliers;
  if (computeNewPoints_ != VARIANT_FALSE) {
    tacheometry->SetMode(kTacheometryNewPoints);
    // The tacheometry clears the thread's error information: the outlier report is kept over it.
    com::ComPtr<IErrorInfo> kept;
    if (outliers == kOutlierDetected) GetErrorInfo(0, kept.ReleaseAndGetAddressOf());
    const HRESULT hr = tacheometry->Compute();
    if (FAILED(hr) && !kept) GetErrorInfo(0, kept.ReleaseAndGetAddressOf());
    PassErrorInfoOn(kept.Get(), IFreeStationMethod::kIid);
    if (FAILED(hr)) return hr;
  }
  if (secondSolutionFound_) {
    if (HRESULT hr = WriteSecondSolution(); FAILED(hr)) return hr;
  }
  return outliers;
}

// Collects the polar shots to known points and, for each tie point, its coordinates and the index
// of its first measurement. All per-point arrays share the index u, from 0 to tieCount_ - 1.
HRESULT CFreeStationMethod::ScanTieShots(IMeasurementContainer* measurements) {
  tieShots_.Clear();
  tiePoints_ = {};
  tieCount_ = 0;
  const std::vector<MeasurementEntry> entries = MeasurementEntries(measurements);
  const auto count = static_cast<int32_t>(entries.size());
  // Once ten tie points are found, no later tie shot is read, not even one to those ten.
  for (int32_t i = 0; i < count && tieCount_ < kMaxTiePoints; ++i) {
    const MeasurementEntry& entry = entries[i];
    if (!entry.polar || !IsKnownPointRole(entry.measurementRole)) continue;
    // Checked after the role, so a missing target fails the run only for a tie shot.
    if (!entry.target) return kFailure;
    double easting = 0.0, northing = 0.0, height = 0.0;
    int32_t flags = 0;
    if (FAILED(util_.GetCoordinateValues(entry.target.Get(), &easting, &northing, &height, &flags)))
      return ReportPointError(kFailure, kIdentity.clsid, kIdentity.iid, entry.target.Get(),
                              kNoTiePointCoordinates);
    // Only the position is required. Whether a height was given travels on in the flags of the tie
    // point record.
    if (!(flags & kPositionGiven)) return kFailure;
    if (HRESULT hr = tieShots_.Add(entry.target.Get(), entry.polar.Get(), i); FAILED(hr)) return hr;
    // Add raises the count only for a new tie point, so a further shot to a known one adds no
    // record. Shots to A, B and A give two tie points, with entry indices 0 and 1.
    if (tieShots_.Count() > tieCount_) {
      tiePoints_[tieCount_] = TiePointRecord(easting, northing, height, flags);
      entryIndices_[tieCount_] = i;
      ++tieCount_;
    }
  }
  return S_OK;
}

// Solves position and orientation first and the height after, because reducing the height
// differences needs the solved easting and northing. DoCompute may call it twice, so observations,
// residuals and station start afresh each time, while the tie points and shots from the scan are
// reused.
HRESULT CFreeStationMethod::SolveStationFromTieShots(IPolarToGrid* conversion) {
  TieShotReduction reduction(util_);
  if (HRESULT hr = reduction.Begin(conversion); FAILED(hr)) return hr;
  observations_ = {};
  directionResiduals_ = {};
  distanceResiduals_ = {};
  heightResiduals_ = {};
  const SolverValue unsolved{kUndefined, 0.0};
  station_ = {unsolved, unsolved, unsolved, unsolved, unsolved, unsolved, unsolved, unsolved};

  for (int u = 0; u < tieCount_; ++u) {
    if (HRESULT hr = reduction.DirectionAndDistance(tieShots_[u], &observations_[u]); FAILED(hr))
      return hr;
  }
  // Both accuracies must be set before SolveFreeStation, which is handed the distance sigma read
  // back from the solver.
  SetDirectionSigma(OwnStdDev(&CStdDevPolarMeasurement::StdDevHzAngle, kDefaultAngleStdDev));
  SetDistanceSigma(OwnStdDev(&CStdDevPolarMeasurement::StdDevDistance, kDefaultDistanceStdDev));
  const int16_t code = SolveFreeStation(
      observations_.data(), tiePoints_.data(), tieCount_, station_.easting, station_.northing,
      station_.orientation, station_.secondEasting, station_.secondNorthing,
      station_.secondOrientation, station_.scale, directionResiduals_.data(),
      distanceResiduals_.data(), GetDistanceSigma(), true);
  // Two codes mean success; the second one also fills the secondEasting, secondNorthing and
  // secondOrientation values that WriteSecondSolution uses.
  secondSolutionFound_ = code == kSolvedWithSecondSolution;
  if (code == StationSolver::kTooFewObservations)
    return ReportError(kFailure, kNotEnoughObservations);
  if (code != kSolved && code != kSolvedWithSecondSolution) return ReportError(E_FAIL, kNoSolution);

  // The mean sight over the tie points that give height differences sets their accuracy.
  double lengths = 0.0, heights = 0.0;
  int contributing = 0;
  // Each point's shots are averaged first and then the points, so a point observed often weighs no
  // more than others. Lengths 100 and 104 to one point and 198 to another give (102 + 198) / 2 =
  // 150, not 134.
  for (int u = 0; u < tieCount_; ++u) {
    TieShotReduction::HeightDifferences differences;
    if (HRESULT hr = reduction.HeightDifferencesOf(tieShots_[u], station_.easting.value,
                                                   station_.northing.value, &differences);
        FAILED(hr))
      return hr;
    // Set before the count is tested, so a point without height differences reaches the height
    // solver marked as undefined and not as a difference of zero.
    observations_[u].heightDifference = kUndefined;
    if (differences.count == 0) continue;
    observations_[u].heightDifference = differences.heightSum / differences.count;
    lengths += differences.lengthSum / differences.count;
    heights += observations_[u].heightDifference;
    ++contributing;
  }
  // No point gave a height difference, so there is no mean sight to derive an accuracy from and
  // the distance sigma stands in.
  if (contributing == 0) {
    SetHeightDifferenceSigma(GetDistanceSigma());
  } else {
    const double d = lengths / contributing, h = heights / contributing;
    // A mean length of 0 would divide by zero; z = 0 then leaves sigmaS alone as the result. With
    // the default deviations, d = 100 and h = 0 give z = pi/2 and 100 * 7.85e-05 = 0.00785 m, all
    // from the angle; h = 100 gives z = pi/4 and about 0.0066 m, from both parts.
    const double z = d == 0.0 ? 0.0 : std::numbers::pi / 2 - std::atan(h / d);
    const double sigmaS = GetDistanceSigma();
    const double sigmaV = OwnStdDev(&CStdDevPolarMeasurement::StdDevVAngle, kDefaultAngleStdDev);
    SetHeightDifferenceSigma(
        std::sqrt(std::pow(std::cos(z) * sigmaS, 2) + std::pow(std::sin(z) * d * sigmaV, 2)));
  }
  // A height that cannot be solved only leaves the station without one.
  heightSolved_ =
      SolveStationHeight(observations_.data(), tiePoints_.data(), tieCount_, station_.height,
                         heightResiduals_.data(), GetHeightDifferenceSigma(), true) == kSolved;
  return S_OK;
}

// Reports one outlier only, the first found, with directions before distances before height
// differences. An outlying distance to the first tie point is therefore named only if no direction
// is an outlier.
HRESULT CFreeStationMethod::ReportOutliers(IMeasurementContainer* measurements) {
  struct Kind {
    const PerTiePoint<SolverResidual>& residuals;
    win::UINT message;
  };
  const Kind kinds[] = {{directionResiduals_, kDirectionOutlier},
                        {distanceResiduals_, kDistanceOutlier},
                        {heightResiduals_, kHeightDifferenceOutlier}};
  // Height differences count only when the height was solved.
  const int kindCount = heightSolved_ ? 3 : 2;
  for (int k = 0; k < kindCount; ++k) {
    const Kind& kind = kinds[k];
    for (int u = 0; u < tieCount_; ++u) {
      if (kind.residuals[u].outlier != 1) continue;
      com::ComPtr<ISurveyCoordinate> target;
      // The stored index is the measurement's place in the container, so the container must not
      // have changed since ScanTieShots.
      measurements->TargetCoordinate(entryIndices_[u], target.ReleaseAndGetAddressOf(), nullptr);
      return ReportErrorText(kOutlierDetected, kIdentity.clsid, kIdentity.iid,
                             PointMessage(target.Get(), kind.message));
    }
  }
  return S_OK;
}

// Makes a new coordinate object each time, so one that a client obtained from an earlier run is
// not overwritten. Height and height variance are those of the main solution, as the solver gives
// only one height.
HRESULT CFreeStationMethod::WriteSecondSolution() {
  secondSolution_.Reset();
  if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &secondSolution_))) return E_FAIL;
  WriteStationCoordinate(
      secondSolution_.Get(),
      {station_.secondEasting.value, station_.secondNorthing.value, SolvedHeight(), 1.0,
       Square(station_.secondEasting.standardDeviation),
       Square(station_.secondNorthing.standardDeviation), SolvedHeightVariance()});
  secondOrientation_ = station_.secondOrientation.value;
  secondOrientationStdDev_ = station_.secondOrientation.standardDeviation;
  return S_OK;
}

// An empty Variant stands for an unsolved height, so that the solver's kUndefined never gets into
// a coordinate as a number.
com::Variant CFreeStationMethod::SolvedHeight() const {
  return heightSolved_ ? com::Variant(station_.height.value) : com::Variant();
}

com::Variant CFreeStationMethod::SolvedHeightVariance() const {
  return heightSolved_ ? Square(station_.height.standardDeviation) : com::Variant();
}

// The getter's result is not looked at; what decides is whether ReadNumber finds a number in the
// value. A method without its own distance deviation thus works with 0.005 m.
double CFreeStationMethod::OwnStdDev(HRESULT (CStdDevPolarMeasurement::*get)(com::Variant*),
                                     double fallback) {
  com::Variant value;
  double number = 0.0;
  (this->*get)(&value);
  return ReadNumber(value, &number) ? number : fallback;
}

}  // namespace survey
