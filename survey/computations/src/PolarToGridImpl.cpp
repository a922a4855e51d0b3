// IPolarToGridImpl: an observation to the target's grid coordinate.
//
// Notation: Hz the direction on the circle, A = Hz + Orientation the grid azimuth, V the zenith
// angle (V' = V folded into [0, pi]), s the slope distance, hd = s sin V' the horizontal
// distance, ih and rh the instrument and rod heights. Target = setup + (sin A hd, cos A hd,
// s cos V' + ih - rh). The cofactors are the first-order propagation of the variances of Hz, V,
// s, the orientation and the setup, with x the Northing, y the Easting and z the height.
#include "PolarToGridImpl.h"

#include <cmath>
#include <numbers>

#include "LineCorrections.h"
#include "SurveyDataConventions.h"
#include "ValueFlags.h"
#include "com/ClassRegistry.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace survey {
namespace {

constexpr int32_t kSight = kVAngleGiven | kSlopeDistanceGiven;
constexpr int32_t kFullSight = kHzAngleGiven | kSight;

bool Has(const PolarValueRecord& record, int32_t bits) {
  return (record.flags & bits) == bits;
}

// A zenith angle past the nadir read as its first-face value.
double Folded(double zenith) {
  return zenith > std::numbers::pi ? 2.0 * std::numbers::pi - zenith : zenith;
}

double Square(double x) {
  return x * x;
}

using StdDevGet = HRESULT (IStdDevPolarMeasurement::*)(com::Variant*);

bool ReadStdDev(IStdDevPolarMeasurement* from, StdDevGet get, double* sigma) {
  if (!from) return false;
  com::Variant value;
  (from->*get)(&value);
  return ReadNumber(value, sigma);
}

}  // namespace

com::Variant IPolarToGridImpl::ObservationDate() {
  com::Variant date;
  if (measurement_->Date(&date) == S_FALSE) {
    date.Clear();
    if (instrument_) instrument_->Date(&date);
  }
  return date;
}

HRESULT IPolarToGridImpl::Compute() {
  if (!setup_ || !measurement_) return E_FAIL;
  if (!dirty_) return S_OK;

  // What the measurement does not give stays NaN; the flags say what it gives.
  PolarValueRecord reduced;
  util_.GetPolarValues(measurement_.Get(), &reduced.hzAngle, &reduced.vAngle,
                       &reduced.slopeDistance, &reduced.rodHeight, &reduced.flags);
  measurement_->Date(&reduced.date);
  reduced.horizontalDistance = std::sin(reduced.vAngle) * reduced.slopeDistance;

  // The provisional target only places the line for the corrections.
  com::ComPtr<ISurveyCoordinate> provisional;
  if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &provisional)) || !provisional)
    return E_UNEXPECTED;
  if (HRESULT hr = PolarToGridWithCovariance(provisional.Get(), reduced); FAILED(hr)) return hr;

  LineCorrections corrections;
  if (const com::ComPtr<ICorrectionContainer> container = Corrections()) {
    if (auto observation = container.As<IObservationCorrection>())
      corrections.Add(observation.Get(), setup_.Get(), provisional.Get(), ObservationDate());
    dirty_ = false;
  }

  PolarValueRecord corrected = reduced;
  corrected.hzAngle = reduced.hzAngle + corrections.hzAngle;
  corrected.vAngle = reduced.vAngle + corrections.vAngle;
  corrected.horizontalDistance =
      std::sin(Folded(reduced.vAngle)) * reduced.slopeDistance + corrections.horizontalDistance;
  corrected.slopeDistance = reduced.slopeDistance + corrections.slopeDistance;
  corrected_ = std::move(corrected);
  return S_OK;
}

HRESULT IPolarToGridImpl::PolarToGridWithCovariance(ISurveyCoordinate* coordinate,
                                                    const PolarValueRecord& record) {
  const double instrumentHeight = InstrumentHeight(false);
  com::Variant easting, northing, height;
  setup_->Easting(&easting);
  setup_->Northing(&northing);
  setup_->Height(&height);

  // A value that cannot be had (a missing rod height among them) leaves its part not computed:
  // a NaN would count as a number once put.
  double targetHeight = NAN;
  if (height.vt == VT_R8 && Has(record, kSight))
    targetHeight = height.dblVal + std::cos(Folded(record.vAngle)) * record.slopeDistance +
                   instrumentHeight - record.rodHeight;
  const bool heightKnown = !std::isnan(targetHeight);
  coordinate->SetHeight(NumberValue(targetHeight));

  const double azimuth = record.hzAngle + orientation_;
  double targetE = NAN, targetN = NAN;
  if (easting.vt == VT_R8 && northing.vt == VT_R8 && Has(record, kFullSight)) {
    targetE = easting.dblVal + std::sin(azimuth) * record.horizontalDistance;
    targetN = northing.dblVal + std::cos(azimuth) * record.horizontalDistance;
  }
  const bool positionKnown = !std::isnan(targetE) && !std::isnan(targetN);
  coordinate->SetNorthing(positionKnown ? com::Variant(targetN) : com::Variant());
  coordinate->SetEasting(positionKnown ? com::Variant(targetE) : com::Variant());

  if (!positionKnown && !heightKnown) return E_FAIL;
  if (ComputeStdDev()) PropagateStdDevs(coordinate, record, positionKnown, heightKnown);
  return S_OK;
}

void IPolarToGridImpl::PropagateStdDevs(ISurveyCoordinate* coordinate,
                                        const PolarValueRecord& record, bool position,
                                        bool height) {
  coordinate->SetQxy(com::Variant());
  coordinate->SetQxz(com::Variant());
  coordinate->SetQyz(com::Variant());

  using C = ISurveyCoordinate;
  double m0 = 0.0, qxx = 0.0, qyy = 0.0, qzz = 0.0;
  const bool haveM0 = ReadCoordinateNumber(setup_.Get(), &C::M0, &m0);
  const bool positionCofactors = ReadCoordinateNumber(setup_.Get(), &C::Qxx, &qxx) &&
                                 ReadCoordinateNumber(setup_.Get(), &C::Qyy, &qyy);
  const bool heightCofactor = ReadCoordinateNumber(setup_.Get(), &C::Qzz, &qzz);

  // The measurement's own standard deviations first, the object's for those it lacks.
  const com::ComPtr<IStdDevPolarMeasurement> measured = measurement_.As<IStdDevPolarMeasurement>();
  auto sigma = [&](StdDevGet get, double* value) {
    return ReadStdDev(measured.Get(), get, value) || ReadStdDev(ownStdDevs_, get, value);
  };
  using S = IStdDevPolarMeasurement;
  double sigmaHz = 0.0, sigmaV = 0.0, sigmaD = 0.0;
  const bool haveHz = sigma(&S::StdDevHzAngle, &sigmaHz);
  const bool haveSight = sigma(&S::StdDevVAngle, &sigmaV) && sigma(&S::StdDevDistance, &sigmaD);
  const bool propagatePosition = position && positionCofactors && haveHz && haveSight;
  const bool propagateHeight = height && heightCofactor && haveSight;

  if (!haveM0 || (!propagatePosition && !propagateHeight)) {
    coordinate->SetM0(com::Variant());
    coordinate->SetQxx(com::Variant());
    coordinate->SetQyy(com::Variant());
    coordinate->SetQzz(com::Variant());
    return;
  }
  const double s = record.slopeDistance;
  const double v = record.vAngle;
  // The setup's variances carried over to unit weight 1.0; a negative cofactor gives NaN, which
  // goes back empty.
  auto variance = [m0](double q) { return Square(m0 * std::sqrt(q)); };
  if (propagatePosition) {
    const double a = record.hzAngle + orientation_;
    const double varAzimuth = Square(sigmaHz) + Square(orientationStdDev_);
    const double varHorizontal = Square(std::sin(v) * sigmaD) + Square(s * std::cos(v) * sigmaV);
    const double across = Square(s * std::sin(v)) * varAzimuth;  // hd^2 var(A)
    coordinate->SetQxx(NumberValue(variance(qxx) + Square(std::cos(a)) * varHorizontal +
                                   across * Square(std::sin(a))));
    coordinate->SetQyy(NumberValue(variance(qyy) + Square(std::sin(a)) * varHorizontal +
                                   across * Square(std::cos(a))));
  }
  if (propagateHeight)
    coordinate->SetQzz(NumberValue(variance(qzz) + Square(std::cos(v) * sigmaD) +
                                   Square(s * std::sin(v) * sigmaV)));
  coordinate->SetM0(1.0);
}

HRESULT IPolarToGridImpl::Azimuth(double* azimuth) {
  if (!azimuth) return E_POINTER;
  *azimuth = 0.0;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  if (!Has(corrected_, kHzAngleGiven)) return E_FAIL;
  *azimuth = corrected_.hzAngle + orientation_;
  return S_OK;
}

HRESULT IPolarToGridImpl::HorizontalDistance(double* distance) {
  if (!distance) return E_POINTER;
  *distance = 0.0;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  if (!Has(corrected_, kSight)) return E_FAIL;
  *distance = corrected_.horizontalDistance;
  return S_OK;
}

HRESULT IPolarToGridImpl::GetGridMeasurement(IGridMeasurement* measurement) {
  if (!measurement) return E_INVALIDARG;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  const double instrumentHeight = InstrumentHeight(true);
  const PolarValueRecord& r = corrected_;
  const double azimuth = orientation_ + r.hzAngle;
  const bool full = Has(r, kFullSight);
  measurement->SetDeltaEasting(full ? NumberValue(std::sin(azimuth) * r.horizontalDistance)
                                    : com::Variant());
  measurement->SetDeltaNorthing(full ? NumberValue(std::cos(azimuth) * r.horizontalDistance)
                                     : com::Variant());
  // Only with a rod height: a height difference without it would be a NaN put as a number.
  measurement->SetDeltaHeight(Has(r, kSight | kRodHeightGiven)
                                  ? NumberValue(std::cos(Folded(r.vAngle)) * r.slopeDistance +
                                                instrumentHeight - r.rodHeight)
                                  : com::Variant());
  measurement->SetRodHeight(Has(r, kRodHeightGiven) ? NumberValue(r.rodHeight) : com::Variant());
  measurement->SetDate(r.date);
  return S_OK;
}

HRESULT IPolarToGridImpl::GetTargetCoordinate(ISurveyCoordinate* coordinate) {
  if (!coordinate) return E_INVALIDARG;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  return PolarToGridWithCovariance(coordinate, corrected_);
}

}  // namespace survey
