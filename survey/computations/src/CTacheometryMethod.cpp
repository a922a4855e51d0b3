// CTacheometryMethod's computation.
//
// Notation: t the grid azimuth from the station to a known point, Hz the reduced horizontal
// direction, o = t - Hz one unknown of the orientation; the unknowns are brought to the first
// one's side of the circle before they are averaged, so that 0.1 and 2 pi - 0.1 give 0. P is the
// measurement grid to polar computes for a known point; residuals are observed minus computed for
// Hz and the slope distance, computed minus observed for V, each angle within half a turn.
#include "CTacheometryMethod.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "MeasurementEntries.h"
#include "StationSetupMessages.h"
#include "SurveyDataConventions.h"
#include "ValueFlags.h"
#include "com/ClassRegistry.h"
#include "survey/common/Azimuth.h"
#include "survey/common/ErrorInformation.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// Turns the sights of one station into its orientation and, from that, into new point coordinates.
// DoCompute picks the steps by mode: OrientationStep averages azimuth minus direction over the
// known points, then walks the same entries again for their residuals, and NewPointsStep carries
// each new point sight from polar to grid. The two meet in orientation_ and orientationStdDev_;
// SetOrientation can fill the former when only new points are wanted. Both rest on ReadStation,
// which binds util_ to the station before values are read through it. CheckValidity tells whether
// the mode has enough input, without computing anything.
constexpr win::UINT kNoSetupPosition = 8080;
constexpr win::UINT kIncompleteMeasurement = 8082;
constexpr win::UINT kNoOrientationPointPosition = 8083;
constexpr win::UINT kNoOrientationMeasurements = 8084;

using PolarGet = HRESULT (IPolarMeasurement::*)(com::Variant*);

// Reads one value of a measurement through the getter passed in. The getter's HRESULT is not
// looked at: the variant starts empty, and ReadNumber alone decides whether there is a number to
// use.
bool ReadPolar(IPolarMeasurement* measurement, PolarGet get, double* number) {
  com::Variant value;
  (measurement->*get)(&value);
  return ReadNumber(value, number);
}

}  // namespace

HRESULT CTacheometryMethod::SetMode(int32_t mode) {
  mode_ = mode;
  return S_OK;
}

HRESULT CTacheometryMethod::Mode(int32_t* mode) {
  if (!mode) return E_INVALIDARG;
  *mode = mode_;
  return S_OK;
}

HRESULT CTacheometryMethod::SetOrientation(const com::Variant& orientation) {
  com::Variant number;
  // The conversion is only a test that the value can be read as a number. Its result is dropped,
  // and a value that fails the test leaves the previous orientation and its standard deviation
  // untouched.
  if (HRESULT hr = VariantChangeType(&number, &orientation, 0, VT_R8); FAILED(hr)) return hr;
  PutValue(orientation_, orientation);
  // A standard deviation computed earlier belongs to the replaced orientation. Once it is cleared,
  // NewPointsStep passes 0 on for the put value.
  orientationStdDev_.Clear();
  // Orientation and OrientationStdDev refuse to answer while dirty_ is set, so clearing it makes
  // the put value readable without a computation.
  dirty_ = false;
  return S_OK;
}

HRESULT CTacheometryMethod::Orientation(com::Variant* orientation) {
  if (!orientation) return E_INVALIDARG;
  if (dirty_) return E_FAIL;
  return GetValue(orientation_, orientation);
}

HRESULT CTacheometryMethod::OrientationStdDev(com::Variant* stdDev) {
  if (!stdDev) return E_INVALIDARG;
  if (dirty_) return E_FAIL;
  return GetValue(orientationStdDev_, stdDev);
}

HRESULT CTacheometryMethod::ReportError(win::UINT messageId) {
  return ReportErrorById(kFailure, CLSID_TacheometryMethod, ITacheometryMethod::kIid, messageId);
}

HRESULT CTacheometryMethod::ReportPointFailure(IUnknown* point, win::UINT messageId) {
  return ReportPointError(kFailure, CLSID_TacheometryMethod, ITacheometryMethod::kIid, point,
                          messageId);
}

HRESULT CTacheometryMethod::DoCompute() {
  if (!pointSetups_) return E_FAIL;
  switch (mode_) {
    case kTacheometryOrientation:
      return OrientationStep();
    case kTacheometryNewPoints:
      return NewPointsStep();
    case kTacheometryOrientationAndNewPoints:
      // The order matters: NewPointsStep reads the orientation_ that OrientationStep has just
      // stored, so a failure of the first step must end the computation.
      if (HRESULT hr = OrientationStep(); FAILED(hr)) return hr;
      return NewPointsStep();
    default:
      return E_FAIL;
  }
}

// Fills the station in the order coordinate, position, instrument setup, measurements, and stops
// with a message at the first one missing. The instrument message names the station point, which
// is known by then; a missing setup has no point to name.
HRESULT CTacheometryMethod::ReadStation(bool workingValues, Station* station) {
  com::ComPtr<IPointSetupContainer> setups;
  com::ComPtr<IPointSetup> setup;
  if (FAILED(GetPointSetupContainer(setups.ReleaseAndGetAddressOf())) || !setups ||
      FAILED(setups->Item(0, setup.ReleaseAndGetAddressOf())) || !setup)
    return ReportError(kNoPointSetup);
  setup->SetupCoordinate(station->coordinate.ReleaseAndGetAddressOf(), nullptr);
  if (!station->coordinate) return ReportError(kNoSetupPosition);
  // The binding has to come before GetCoordinateValues below and before the callers read targets
  // and measurements through the same util_.
  util_.SetCoordinate(station->coordinate.Get());
  int32_t flags = 0;
  if (workingValues) {
    double height = 0.0;
    // A failed read counts as no position, whatever flags it may have left behind. The height is
    // read but not needed: only the position flag is tested.
    if (FAILED(util_.GetCoordinateValues(station->coordinate.Get(), &station->easting,
                                         &station->northing, &height, &flags)))
      flags = 0;
  } else {
    // New points need only a position that is given, since the polar to grid conversion receives
    // the coordinate object itself and not the numbers read here.
    GetCoordinateFlags(station->coordinate.Get(), &flags);
  }
  if (!(flags & kPositionGiven)) return ReportError(kNoSetupPosition);
  setup->InstrumentSetup(station->instrument.ReleaseAndGetAddressOf(), nullptr);
  if (!station->instrument)
    return ReportPointFailure(station->coordinate.Get(), kNoInstrumentSetup);
  setup->MeasurementContainer(station->measurements.ReleaseAndGetAddressOf());
  if (!station->measurements) return ReportError(kNoMeasurements);
  return S_OK;
}

// Works in two passes over one list of entries. The first finds the mean orientation and stores
// it; the second can start only then, because grid to polar needs that orientation to compute the
// direction each known point should have had.
HRESULT CTacheometryMethod::OrientationStep() {
  com::ComPtr<ICoordinateConversion> conversion;
  com::ComPtr<IGridToPolar> gridToPolar;
  if (FAILED(com::CreateObject(CLSID_CoordinateConversion, &conversion)) ||
      FAILED(conversion.As(&gridToPolar)))
    return E_UNEXPECTED;
  conversion->SetCorrectionContainer(corrections_.Get());

  Station station;
  if (HRESULT hr = ReadStation(true, &station); FAILED(hr)) return hr;
  gridToPolar->SetSetupCoordinate(station.coordinate.Get());
  gridToPolar->SetInstrumentSetup(station.instrument.Get());
  const std::vector<MeasurementEntry> entries = MeasurementEntries(station.measurements.Get());

  double sum = 0.0, reference = 0.0;
  int n = 0;
  for (const MeasurementEntry& entry : entries) {
    double e = 0.0, north = 0.0, h = 0.0;
    int32_t targetFlags = 0;
    // This test stands before the role filter, so an entry of any role without a readable target
    // coordinate ends the step, even one that takes no part in the orientation.
    if (!entry.target ||
        FAILED(util_.GetCoordinateValues(entry.target.Get(), &e, &north, &h, &targetFlags)))
      return ReportError(kNoOrientationPointPosition);
    if (!entry.polar || !IsKnownPointRole(entry.measurementRole)) continue;
    double hz, v, s, rod;
    int32_t flags = 0;
    if (FAILED(util_.GetPolarValues(entry.polar.Get(), &hz, &v, &s, &rod, &flags)) ||
        !(flags & kHzAngleGiven) || !(targetFlags & kPositionGiven))
      return ReportPointFailure(entry.target.Get(), kIncompleteMeasurement);
    double unknown = GridAzimuth(station.easting, station.northing, e, north) - hz;
    if (n == 0) {
      reference = unknown;
    } else if (const double d = reference - unknown; std::fabs(d) > std::numbers::pi) {
      // The first unknown is the reference for all later ones. With 6.2 and 0.1 the difference is
      // 6.1, more than half a circle, so 0.1 becomes 6.3832 and the mean 6.2916; without the shift
      // it would be 3.15, the opposite direction.
      unknown += d > 0 ? kFullCircle : -kFullCircle;
    }
    sum += unknown;
    ++n;
  }
  if (n == 0) return ReportError(kNoOrientationMeasurements);
  // The mean may lie outside the circle after the shifts and is brought back into [0, 2 pi):
  // 6.2916 from the example above ends as 0.0084.
  double mean = sum / n;
  while (mean < 0.0) mean += kFullCircle;
  while (mean >= kFullCircle) mean -= kFullCircle;
  orientation_ = mean;

  // P receives what grid to polar computes; C carries the residuals R into each measurement's
  // own units.
  com::ComPtr<IPolarMeasurement> computed, carrier;
  com::ComPtr<IResidualPolarMeasurement> residuals;
  com::ComPtr<IScalarReference> linear;
  if (FAILED(com::CreateObject(CLSID_PolarMeasurement, &computed)) ||
      FAILED(com::CreateObject(CLSID_PolarMeasurement, &carrier)) ||
      FAILED(com::CreateObject(CLSID_PolarMeasurementResults, &residuals)) ||
      FAILED(util_.GetLinearScalarReference(linear.ReleaseAndGetAddressOf())))
    return E_UNEXPECTED;
  // Both helper measurements get the linear unit of util_, because the distances compared and the
  // residuals formed below are plain numbers taken in that unit.
  for (const auto& measurement : {computed, carrier}) {
    auto units = measurement.As<IPolarMeasurementUnitDefEdit>();
    if (!units) return E_UNEXPECTED;
    units->SetSlopeDistanceUnit(linear.Get());
    units->SetRodHeightUnit(linear.Get());
  }
  auto results = carrier.As<ISurveyResults>();
  if (!results) return E_UNEXPECTED;
  results->SetResults(residuals.Get());
  gridToPolar->SetOrientation(mean);

  double squares = 0.0;
  for (const MeasurementEntry& entry : entries) {
    if (!entry.polar || !IsKnownPointRole(entry.measurementRole)) continue;
    double hz, v, s, rod;
    int32_t flags = 0;
    // The first pass has already read these same values successfully and reported what was
    // missing, so a failure here carries no message.
    if (FAILED(util_.GetPolarValues(entry.polar.Get(), &hz, &v, &s, &rod, &flags))) return kFailure;
    // P starts empty for every entry: what grid to polar cannot compute stays empty rather than
    // the previous entry's value.
    computed->SetHzAngle(com::Variant());
    computed->SetVAngle(com::Variant());
    computed->SetSlopeDistance(com::Variant());
    // Unlike the other three values the rod height is an input of the conversion, so it takes the
    // measured value, or 0 when none was given, instead of being emptied.
    computed->SetRodHeight(flags & kRodHeightGiven ? rod : 0.0);
    double e, north, h;
    int32_t targetFlags = 0;
    if (!entry.target ||
        FAILED(util_.GetCoordinateValues(entry.target.Get(), &e, &north, &h, &targetFlags)))
      return kFailure;
    gridToPolar->SetTargetCoordinate(entry.target.Get());
    gridToPolar->GetPolarMeasurement(computed.Get());

    double hzP = 0.0, vP = 0.0, sP = 0.0;
    const bool haveHz = ReadPolar(computed.Get(), &IPolarMeasurement::HzAngle, &hzP);
    const bool haveV = ReadPolar(computed.Get(), &IPolarMeasurement::VAngle, &vP);
    const bool haveS = ReadPolar(computed.Get(), &IPolarMeasurement::SlopeDistance, &sP);
    const bool measuredV = flags & kVAngleGiven, measuredS = flags & kSlopeDistanceGiven;
    com::Variant hzResidual, vResidual, sResidual, hdResidual, offsetResidual;
    if ((flags & kHzAngleGiven) && haveHz) {
      // Wrapping keeps a sight near the zero of the circle from looking like a full turn: 0.01
      // observed against 6.28 computed gives 0.0132, not -6.27. The squares feed the standard
      // deviation after the loop.
      const double r = AngleWithinHalfTurn(hz - hzP);
      squares += r * r;
      hzResidual = r;
    }
    if (measuredV && haveV) {
      const double r = AngleWithinHalfTurn(vP - v);
      vResidual = r;
      // The angular residual seen as an offset at the target: 0.001 rad over a slope distance of
      // 100 gives 0.1.
      if (measuredS) offsetResidual = std::sin(r) * s;
    }
    // Without a computed V, P's slope distance is a horizontal one and does not compare.
    if (measuredS && haveS && haveV) sResidual = sP - s;
    // The cosine equals sin(V) and reduces the slope difference to the horizontal. A level sight,
    // V = pi / 2, keeps all of it; V = pi / 6 keeps half.
    if (measuredS && measuredV && haveS && haveV)
      hdResidual = std::cos(std::numbers::pi / 2 - v) * (sP - s);
    // One residual object serves all entries, so all five values are put each time, empty ones
    // included; a skipped put would hand the previous entry's residual to this one.
    residuals->SetHzAngleResidual(hzResidual);
    residuals->SetVAngleResidual(vResidual);
    residuals->SetSlopeDistanceResidual(sResidual);
    residuals->SetHorizontalDistanceResidual(hdResidual);
    residuals->SetVerticalOffsetResidual(offsetResidual);
    util_.ConvertMeasurementResults(carrier.Get(), entry.polar.Get());
  }
  // One degree of freedom goes to the mean, so at least two sights are needed. Residuals of 0.001
  // and -0.001 give sqrt(0.000002 / 1), about 0.0014.
  if (n > 1) orientationStdDev_ = std::sqrt(squares / (n - 1));
  return S_OK;
}

// Needs a numeric orientation_, computed or put, and fails without one. The conversion is set up
// fully before the loop, which then only exchanges the measurement and lets GetTargetCoordinate
// fill the entry's own target object.
HRESULT CTacheometryMethod::NewPointsStep() {
  if (!pointSetups_) return E_FAIL;
  double orientation = 0.0;
  if (!ReadNumber(orientation_, &orientation)) return E_FAIL;
  com::ComPtr<ICoordinateConversion> conversion;
  com::ComPtr<IPolarToGrid> polarToGrid;
  if (FAILED(com::CreateObject(CLSID_CoordinateConversion, &conversion)) ||
      FAILED(conversion.As(&polarToGrid)))
    return E_UNEXPECTED;
  conversion->SetCorrectionContainer(corrections_.Get());
  // The accuracies held by this object's own base classes go into the conversion, which needs them
  // to propagate standard deviations. The casts pick the base whose values are copied.
  if (auto stdDevs = conversion.As<IStdDevPolarMeasurement>())
    stdDevs->CopyFrom(static_cast<CStdDevPolarMeasurement*>(this));
  if (auto stdDevs = conversion.As<IStdDevInstrumentSetup>())
    stdDevs->CopyFrom(static_cast<CStdDevInstrumentSetup*>(this));
  conversion->SetComputeStdDev(VARIANT_TRUE);
  polarToGrid->SetOrientation(orientation);
  // The stored standard deviation is converted in place.
  double stdDev = 0.0;
  if (ReadNumber(orientationStdDev_, &stdDev))
    orientationStdDev_ = stdDev;
  else
    stdDev = 0.0;
  polarToGrid->SetOrientationStdDev(stdDev);

  Station station;
  if (HRESULT hr = ReadStation(false, &station); FAILED(hr)) return hr;
  polarToGrid->SetSetupCoordinate(station.coordinate.Get());
  polarToGrid->SetInstrumentSetup(station.instrument.Get());
  for (const MeasurementEntry& entry : MeasurementEntries(station.measurements.Get())) {
    if (!entry.polar || entry.measurementRole != kRoleNewPoint) continue;
    double hz, v, s, rod;
    int32_t flags = 0;
    // A new point has no other source for its position, so direction, vertical angle and slope
    // distance must all be present; the first incomplete sight ends the step, and targets written
    // before it keep their new values.
    constexpr int32_t kSight = kHzAngleGiven | kVAngleGiven | kSlopeDistanceGiven;
    if (FAILED(util_.GetPolarValues(entry.polar.Get(), &hz, &v, &s, &rod, &flags)) ||
        (flags & kSight) != kSight)
      return ReportPointFailure(entry.target.Get(), kIncompleteMeasurement);
    polarToGrid->SetPolarMeasurement(entry.polar.Get());
    if (HRESULT hr = polarToGrid->GetTargetCoordinate(entry.target.Get()); FAILED(hr)) return hr;
  }
  return S_OK;
}

// Asks for the least each mode needs. New points alone want only an orientation; the other modes
// want a station with a position and at least one usable sight to a known point.
bool CTacheometryMethod::CheckValidity() {
  if (mode_ == kTacheometryNewPoints) return !orientation_.IsEmpty();
  if (mode_ != kTacheometryOrientation && mode_ != kTacheometryOrientationAndNewPoints)
    return false;
  com::ComPtr<IPointSetupContainer> setups;
  com::ComPtr<IPointSetup> setup;
  com::ComPtr<ISurveyCoordinate> coordinate;
  com::ComPtr<IMeasurementContainer> measurements;
  if (FAILED(GetPointSetupContainer(setups.ReleaseAndGetAddressOf())) || !setups ||
      FAILED(setups->Item(0, setup.ReleaseAndGetAddressOf())) || !setup)
    return false;
  setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), nullptr);
  if (!coordinate) return false;
  util_.SetCoordinate(coordinate.Get());
  double e, north, h;
  int32_t flags = 0;
  if (FAILED(util_.GetCoordinateValues(coordinate.Get(), &e, &north, &h, &flags)) ||
      !(flags & kPositionGiven))
    return false;
  setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
  if (!measurements) return false;
  for (const MeasurementEntry& entry : MeasurementEntries(measurements.Get())) {
    if (!entry.polar || !IsKnownPointRole(entry.measurementRole)) continue;
    double hz, v, s, rod;
    int32_t polarFlags = 0, targetFlags = 0;
    if (FAILED(util_.GetPolarValues(entry.polar.Get(), &hz, &v, &s, &rod, &polarFlags)))
      return false;
    if (!entry.target ||
        FAILED(util_.GetCoordinateValues(entry.target.Get(), &e, &north, &h, &targetFlags)))
      return false;
    // One direction to a target with a position is enough for an orientation, so the search ends
    // here. Sights lacking either are passed over, though OrientationStep stops at them if they
    // come up.
    if ((polarFlags & kHzAngleGiven) && (targetFlags & kPositionGiven)) return true;
  }
  return false;
}

}  // namespace survey
