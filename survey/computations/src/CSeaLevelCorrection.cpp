// Notation as in the class comment: B, dh, C before the reduction, D, S after; R and H in meters.
#include "CSeaLevelCorrection.h"

#include <cmath>
#include <numbers>

#include "CorrectionSupport.h"
#include "SpatialReferenceUnits.h"
#include "com/OutParam.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/SurveyCoordinateUnitDef.h"

namespace survey {
namespace {

constexpr win::UINT kSeaLevelNameText = 8013;
constexpr win::UINT kSeaLevelDescriptionText = 8023;

// The zenith angle of a line of slope length `slope` rising by `rise`; level when it has none.
double ZenithAngle(double rise, double slope) {
  // The callers form the slope with hypot from the same rise, so the quotient stays within -1 to
  // 1. A rise of 3 over a slope of 5 gives acos(0.6), about 0.927 rad; the test for zero avoids 0
  // / 0.
  return slope == 0.0 ? std::numbers::pi / 2 : std::acos(rise / slope);
}

}  // namespace

HRESULT CSeaLevelCorrection::EarthRadius(double* radius) {
  return com::Out(radius, earthRadius_);
}

HRESULT CSeaLevelCorrection::SetEarthRadius(double radius) {
  earthRadius_ = radius;
  // Drops the kept distances, so the next correction asked for computes them with the new radius.
  // Every put that enters the computation has to do this.
  Discard();
  return S_OK;
}

HRESULT CSeaLevelCorrection::MeanHeight(double* height) {
  return com::Out(height, meanHeight_);
}

HRESULT CSeaLevelCorrection::SetMeanHeight(double height) {
  meanHeight_ = height;
  Discard();
  return S_OK;
}

HRESULT CSeaLevelCorrection::SetDate(const com::Variant& date) {
  // Anything but a date or an empty variant is refused, and the date held before stays. No Discard
  // is needed, as no computation reads the date.
  if (date.vt != VT_DATE && date.vt != VT_EMPTY) return E_INVALIDARG;
  date_ = date;
  return S_OK;
}

HRESULT CSeaLevelCorrection::Date(com::Variant* date) {
  return com::Out(date, date_);
}

HRESULT CSeaLevelCorrection::SetFromCoordinate(ISurveyCoordinate* coordinate) {
  if (!coordinate) return E_INVALIDARG;
  from_ = coordinate;
  Discard();
  return S_OK;
}

HRESULT CSeaLevelCorrection::FromCoordinate(ISurveyCoordinate** coordinate) {
  return from_.CopyTo(coordinate);
}

// Put the setup coordinate first when the target may lack a spatial reference, since the reference
// is then borrowed from it.
HRESULT CSeaLevelCorrection::SetToCoordinate(ISurveyCoordinate* coordinate) {
  if (!coordinate) return E_INVALIDARG;
  to_ = coordinate;
  // Comes before the checks on the reference, because the target has already been replaced even if
  // the method goes on to fail.
  Discard();
  com::ComPtr<ISpatialReference> reference;
  if (SUCCEEDED(coordinate->SpatialReference(reference.ReleaseAndGetAddressOf())) && reference)
    return S_OK;
  if (!from_ || FAILED(from_->SpatialReference(reference.ReleaseAndGetAddressOf())) || !reference)
    return E_FAIL;
  // This changes the caller's own coordinate object, not a copy. A coordinate that does not offer
  // the edit interface makes the put fail.
  auto edit = com::ComPtr<ISurveyCoordinate>(coordinate).As<ISurveyCoordinateUnitDefEdit>();
  return edit ? edit->SetSpatialReference(reference.Get()) : E_FAIL;
}

HRESULT CSeaLevelCorrection::ToCoordinate(ISurveyCoordinate** coordinate) {
  return to_.CopyTo(coordinate);
}

HRESULT CSeaLevelCorrection::ComputeHorizontal() {
  if (horizontalDone_) return S_OK;
  if (!from_ || !to_) return E_FAIL;
  if (FAILED(coordUtil_.GetDistanceAndHeightDifference(from_.Get(), to_.Get(), &horizontal_,
                                                       &heightDifference_)))
    return E_FAIL;
  // For B = 1000 m, R = 6371007 m and H = 500 m, D is about 999.9215 m, a correction of about
  // -0.0785 m. A negative H lengthens the distance instead.
  reducedHorizontal_ = horizontal_ * earthRadius_ / (earthRadius_ + meanHeight_);
  metersPerUnit_ = MetersPerUnit(from_.Get());
  // Set last, so that a failed attempt is tried again on the next call.
  horizontalDone_ = true;
  return S_OK;
}

// The height difference is the same before and after the reduction; only the horizontal side of
// the triangle changes.
HRESULT CSeaLevelCorrection::ComputeSlope() {
  if (slopeDone_) return S_OK;
  if (HRESULT hr = ComputeHorizontal(); FAILED(hr)) return hr;
  slope_ = std::hypot(horizontal_, heightDifference_);
  reducedSlope_ = std::hypot(reducedHorizontal_, heightDifference_);
  slopeDone_ = true;
  return S_OK;
}

HRESULT CSeaLevelCorrection::SlopeDistanceCorrection(double* correction) {
  if (!correction) return E_POINTER;
  *correction = 0.0;
  if (HRESULT hr = ComputeSlope(); FAILED(hr)) return hr;
  *correction = (reducedSlope_ - slope_) / metersPerUnit_;
  return S_OK;
}

HRESULT CSeaLevelCorrection::HorizontalDistanceCorrection(double* correction) {
  if (!correction) return E_POINTER;
  *correction = 0.0;
  if (HRESULT hr = ComputeHorizontal(); FAILED(hr)) return hr;
  *correction = (reducedHorizontal_ - horizontal_) / metersPerUnit_;
  return S_OK;
}

HRESULT CSeaLevelCorrection::HzAngleCorrection(double* correction) {
  return com::Out(correction, 0.0);
}

// A level line gives π/2 twice and so a correction of 0. With a positive H, a rising line gets
// steeper as its horizontal part shrinks, which makes the correction negative.
HRESULT CSeaLevelCorrection::VAngleCorrection(double* correction) {
  if (!correction) return E_POINTER;
  *correction = 0.0;
  if (HRESULT hr = ComputeSlope(); FAILED(hr)) return hr;
  *correction =
      ZenithAngle(heightDifference_, reducedSlope_) - ZenithAngle(heightDifference_, slope_);
  return S_OK;
}

HRESULT CSeaLevelCorrection::Name(com::Bstr* name) {
  return LoadCorrectionText(kSeaLevelNameText, name);
}

HRESULT CSeaLevelCorrection::Description(com::Bstr* description) {
  return LoadCorrectionText(kSeaLevelDescriptionText, description);
}

HRESULT CSeaLevelCorrection::Type(int32_t* type) {
  return com::Out(type, kSeaLevelCorrection);
}

}  // namespace survey
