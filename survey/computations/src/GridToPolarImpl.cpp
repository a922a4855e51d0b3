// IGridToPolarImpl: grid coordinates to observations.
//
// Notation: dE, dN, dH are target minus setup in the working frame, dH taken from the
// instrument's tilting axis (instrument height) to the reflector (rod height); hd = sqrt(dE^2 +
// dN^2). Hz = bearing(dE, dN) - Orientation, V = the zenith angle bearing(hd, dH), slope =
// sqrt(hd^2 + dH^2). The observed values are the grid values less the corrections.
#include "GridToPolarImpl.h"

#include <cmath>
#include <numbers>

#include "LineCorrections.h"
#include "ValueFlags.h"
#include "survey/common/Azimuth.h"
#include "survey/types/Correction.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {
namespace {

constexpr int32_t kBothHeights = kPositionGiven | kHeightGiven;

// A direction below 0 or above a full turn brought into [0, 2 pi]; a full turn itself stays.
double IntoOneTurn(double angle) {
  if (angle >= 0.0 && angle <= kFullCircle) return angle;
  // fmod rather than repeated turns: an orientation of any size ends in one step.
  angle = std::fmod(angle, kFullCircle);
  return angle < 0.0 ? angle + kFullCircle : angle;
}

// An observed angle less its correction; only a full turn or more is reduced, so a negative value
// stays negative.
double LessCorrection(double angle, double correction) {
  const double observed = angle - correction;
  return observed >= kFullCircle ? std::fmod(observed, kFullCircle) : observed;
}

// The rod height and the date of the measurement of a request, of either kind.
void ReadRodHeightAndDate(IUnknown* measurement, com::Variant* rodHeight, com::Variant* date) {
  if (!measurement) return;
  com::ComPtr<IPolarMeasurement> polar;
  com::ComPtr<IGridMeasurement> grid;
  if (SUCCEEDED(
          measurement->QueryInterface(IPolarMeasurement::kIid, polar.ReleaseAndGetVoidAddress()))) {
    polar->RodHeight(rodHeight);
    polar->Date(date);
  } else if (SUCCEEDED(measurement->QueryInterface(IGridMeasurement::kIid,
                                                   grid.ReleaseAndGetVoidAddress()))) {
    grid->RodHeight(rodHeight);
    grid->Date(date);
  }
}

}  // namespace

double NormalizeAzimuth(double y, double x) {
  if (std::fabs(y) < 1e-10 && std::fabs(x) < 1e-10) return 0.0;
  const double a = std::atan2(y, x);
  return a < 0.0 ? a + kFullCircle : a;
}

HRESULT IGridToPolarImpl::GridToPolar(IUnknown* measurement) {
  if (!setup_ || !target_) return E_FAIL;
  double setupE, setupN, setupH, targetE, targetN, targetH;
  int32_t setupFlags = 0, targetFlags = 0;
  if (HRESULT hr = util_.GetCoordinateValues(setup_.Get(), &setupE, &setupN, &setupH, &setupFlags);
      FAILED(hr))
    return hr;
  if (HRESULT hr =
          util_.GetCoordinateValues(target_.Get(), &targetE, &targetN, &targetH, &targetFlags);
      FAILED(hr))
    return hr;
  if ((setupFlags & kHeightGiven) && std::isnan(setupH)) setupH = 0.0;
  if ((targetFlags & kHeightGiven) && std::isnan(targetH)) targetH = 0.0;

  PolarValueRecord reduced;
  com::Variant rodHeight;
  ReadRodHeightAndDate(measurement, &rodHeight, &reduced.date);
  if (ReadNumber(rodHeight, &reduced.rodHeight)) reduced.flags |= kRodHeightGiven;
  const double instrumentHeight = InstrumentHeight(true);

  const int32_t both = setupFlags & targetFlags & kBothHeights;
  const double dE = both & kPositionGiven ? targetE - setupE : 0.0;
  const double dN = both & kPositionGiven ? targetN - setupN : 0.0;
  const double dH =
      both & kHeightGiven ? targetH - setupH - instrumentHeight + reduced.rodHeight : 0.0;
  if (both & kPositionGiven) {
    reduced.flags |= kHzAngleGiven;
    reduced.hzAngle = IntoOneTurn(NormalizeAzimuth(dE, dN) - orientation_);
    reduced.horizontalDistance = std::sqrt(dN * dN + dE * dE);
    if (both & kHeightGiven) {
      reduced.flags |= kVAngleGiven | kSlopeDistanceGiven;
      reduced.vAngle = NormalizeAzimuth(reduced.horizontalDistance, dH);
      reduced.slopeDistance = std::sqrt(dN * dN + dE * dE + dH * dH);
    }
  }
  // The record's position and height bits say what the differences rest on.
  reduced.flags |= both;

  LineCorrections corrections;
  if (const com::ComPtr<ICorrectionContainer> container = Corrections()) {
    container->Reset();
    com::ComPtr<ICorrection> next;
    while (container->Next(next.ReleaseAndGetAddressOf()) == S_OK && next) {
      if (auto observation = next.As<IObservationCorrection>())
        corrections.Add(observation.Get(), setup_.Get(), target_.Get(), reduced.date);
    }
  }

  PolarValueRecord corrected = reduced;
  corrected.hzAngle = LessCorrection(reduced.hzAngle, corrections.hzAngle);
  corrected.vAngle = LessCorrection(reduced.vAngle, corrections.vAngle);
  corrected.horizontalDistance = reduced.horizontalDistance - corrections.horizontalDistance;
  corrected.slopeDistance = reduced.slopeDistance - corrections.slopeDistance;
  reduced_ = std::move(reduced);
  corrected_ = std::move(corrected);
  return S_OK;
}

HRESULT IGridToPolarImpl::Azimuth(double* azimuth) {
  if (!azimuth) return E_POINTER;
  *azimuth = 0.0;
  if (HRESULT hr = GridToPolar(nullptr); FAILED(hr)) return hr;
  if (!(reduced_.flags & kHzAngleGiven)) return E_FAIL;
  // Not brought into one turn again: with a large orientation this is a turn above the bearing.
  *azimuth = reduced_.hzAngle + orientation_;
  return S_OK;
}

HRESULT IGridToPolarImpl::HorizontalDistance(double* distance) {
  if (!distance) return E_POINTER;
  *distance = 0.0;
  if (HRESULT hr = GridToPolar(nullptr); FAILED(hr)) return hr;
  if (!(reduced_.flags & kPositionGiven)) return E_FAIL;
  *distance = reduced_.horizontalDistance;
  return S_OK;
}

HRESULT IGridToPolarImpl::GetGridMeasurement(IGridMeasurement* measurement) {
  if (!measurement) return E_INVALIDARG;
  if (HRESULT hr = GridToPolar(measurement); FAILED(hr)) return hr;
  const double instrumentHeight = InstrumentHeight(true);
  const PolarValueRecord& r = corrected_;
  const bool position = r.flags & kPositionGiven;
  const bool sight =
      (r.flags & (kVAngleGiven | kSlopeDistanceGiven)) == (kVAngleGiven | kSlopeDistanceGiven);
  // On the instrument's circle: the orientation does not enter.
  measurement->SetDeltaEasting(position ? NumberValue(std::sin(r.hzAngle) * r.horizontalDistance)
                                        : com::Variant());
  measurement->SetDeltaNorthing(position ? NumberValue(std::cos(r.hzAngle) * r.horizontalDistance)
                                         : com::Variant());
  // Between the ground points: the instrument and rod heights come off again.
  measurement->SetDeltaHeight(
      sight ? NumberValue(std::cos(r.vAngle) * r.slopeDistance + instrumentHeight - r.rodHeight)
            : com::Variant());
  measurement->SetRodHeight(r.flags & kRodHeightGiven ? NumberValue(r.rodHeight) : com::Variant());
  measurement->SetDate(r.date);
  return S_OK;
}

HRESULT IGridToPolarImpl::GetPolarMeasurement(IPolarMeasurement* measurement) {
  if (!measurement) return E_INVALIDARG;
  if (HRESULT hr = GridToPolar(measurement); FAILED(hr)) return hr;
  const PolarValueRecord& r = corrected_;
  if (r.flags & kHzAngleGiven) {
    measurement->SetHzAngle(r.hzAngle);
    measurement->SetHzAngleType(r.hzAngleType);
  }
  if (r.flags & kVAngleGiven) {
    measurement->SetVAngle(r.vAngle);
    measurement->SetVAngleType(r.vAngleType);
  }
  // Without heights the horizontal distance is all the instrument would measure.
  if (r.flags & kSlopeDistanceGiven)
    measurement->SetSlopeDistance(r.slopeDistance);
  else if ((r.flags & kPositionGiven) && !(r.flags & kVAngleGiven))
    measurement->SetSlopeDistance(r.horizontalDistance);
  if (r.flags & kRodHeightGiven) measurement->SetRodHeight(r.rodHeight);
  return S_OK;
}

}  // namespace survey
