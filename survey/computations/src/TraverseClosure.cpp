// CTraverseMethod: the provisional coordinates along the course, the misclosure and its
// distribution by the Crandall, compass or transit rule, and the area of a loop.
//
// Notation: ΔE, ΔN, ΔH a leg's differences, s its horizontal length, L the traverse length; fE,
// fN, fH the misclosure (given end minus start less the sum of the differences); kE, kN, kH the
// rule's coefficients and cE, cN, cH the corrections summed along the course.
#include <cmath>

#include "CTraverseMethod.h"
#include "SurveyDataConventions.h"
#include "survey/common/Azimuth.h"
#include "survey/types/SurveyCoordinateResults.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

com::ComPtr<IResidualSurveyCoordinate> ResidualsOf(ISurveyCoordinate* point) {
  com::ComPtr<ISurveyResults> results;
  com::ComPtr<IUnknown> held;
  if (FAILED(point->QueryInterface(ISurveyResults::kIid, results.ReleaseAndGetVoidAddress())) ||
      FAILED(results->Results(held.ReleaseAndGetAddressOf())) || !held)
    return nullptr;
  return held.As<IResidualSurveyCoordinate>();
}

using CoordinateGet = HRESULT (ISurveyCoordinate::*)(com::Variant*);
using CoordinatePut = HRESULT (ISurveyCoordinate::*)(const com::Variant&);
using CoordinateResidualPut = HRESULT (IResidualSurveyCoordinate::*)(const com::Variant&);

// Adds `correction` to a value that is a number and records it as the residual; a value that is
// none keeps, and its residual becomes empty.
void Correct(ISurveyCoordinate* point, CoordinateGet get, CoordinatePut put,
             IResidualSurveyCoordinate* residuals, CoordinateResidualPut putResidual,
             double correction) {
  double value = 0.0;
  const bool number = ReadCoordinateNumber(point, get, &value);
  if (number) (point->*put)(value + correction);
  if (residuals) (residuals->*putResidual)(number ? com::Variant(correction) : com::Variant());
}

}  // namespace

HRESULT CTraverseMethod::ComputeClosure() {
  length_ = sumAbsEasting_ = sumAbsNorthing_ = angularMisclosure_ = adjustedArea_ = 0.0;
  crandallEE_ = crandallEN_ = crandallNN_ = 0.0;
  double startE = 0.0, startN = 0.0, endE = 0.0, endN = 0.0;
  const bool startPosition =
      ReadNumber(startEasting_, &startE) && ReadNumber(startNorthing_, &startN);
  const bool endPosition = ReadNumber(endEasting_, &endE) && ReadNumber(endNorthing_, &endN);
  const bool startHeight = startHeight_.vt == VT_R8;

  Deltas sum;
  const size_t written = WrittenLegCount();
  for (size_t i = 0; i < course_.size(); ++i) {
    const TraverseLeg& leg = course_[i];
    Deltas d;
    if (HRESULT hr = ComputeLegDeltas(leg.from.Get(), leg.to.Get(), &d); FAILED(hr)) return hr;
    sum.easting += d.easting;
    sum.northing += d.northing;
    sum.height += d.height;
    const double azimuth = GridAzimuth(0.0, 0.0, d.easting, d.northing);
    const double s = std::hypot(d.easting, d.northing);
    if (type_ == kTraverseCrandall && std::fabs(s) > 1e-8) {
      crandallEE_ += d.easting * d.easting / s;
      crandallEN_ += d.easting * d.northing / s;
      crandallNN_ += d.northing * d.northing / s;
    }
    sumAbsEasting_ += std::fabs(d.easting);
    sumAbsNorthing_ += std::fabs(d.northing);
    length_ += s;

    ISurveyCoordinate* to = leg.to.Get();
    if (i < written) {
      if (startPosition) {
        to->SetEasting(startE + sum.easting);
        to->SetNorthing(startN + sum.northing);
      }
      if (startHeight) to->SetHeight(startHeight_.dblVal + sum.height);
    } else {
      // The last leg's azimuth against the one to the given end point. Brought into a half turn:
      // azimuths either side of north would otherwise differ by nearly a full turn.
      double fromE = 0.0, fromN = 0.0;
      if (ReadCoordinateNumber(leg.from.Get(), &ISurveyCoordinate::Easting, &fromE) &&
          ReadCoordinateNumber(leg.from.Get(), &ISurveyCoordinate::Northing, &fromN) && endPosition)
        angularMisclosure_ = AngleWithinHalfTurn(azimuth - GridAzimuth(fromE, fromN, endE, endN));
    }
    if (type_ == kTraverseClosed || type_ == kTraverseOpen)
      if (const auto residuals = ResidualsOf(to)) {
        residuals->SetEastingResidual(com::Variant());
        residuals->SetNorthingResidual(com::Variant());
        residuals->SetHeightResidual(com::Variant());
      }
  }

  misclosureEasting_ = misclosureNorthing_ = misclosureHeight_ = 0.0;
  if (startPosition && endPosition) {
    misclosureEasting_ = (endE - startE) - sum.easting;
    misclosureNorthing_ = (endN - startN) - sum.northing;
  }
  if (startHeight && endHeight_.vt == VT_R8)
    misclosureHeight_ = (endHeight_.dblVal - startHeight_.dblVal) - sum.height;
  const bool closes = std::fabs(misclosureEasting_) < 1e-8 && std::fabs(misclosureNorthing_) < 1e-8;
  linearMisclosure_ = closes ? 0.0 : std::hypot(misclosureEasting_, misclosureNorthing_);
  relativePrecision_ = linearMisclosure_ > 1e-8 ? length_ / linearMisclosure_ : 0.0;
  return S_OK;
}

HRESULT CTraverseMethod::DistributeMisclosure() {
  if (length_ == 0.0) return E_FAIL;
  double kE = 0.0, kN = 0.0;
  switch (type_) {
    case kTraverseCrandall:
      if (const double d = crandallEE_ * crandallNN_ - crandallEN_ * crandallEN_;
          std::fabs(d) >= 1e-7) {
        kE = (misclosureEasting_ * crandallNN_ - misclosureNorthing_ * crandallEN_) / d;
        kN = (misclosureNorthing_ * crandallEE_ - misclosureEasting_ * crandallEN_) / d;
      }
      break;
    case kTraverseCompass:
      kE = misclosureEasting_ / length_;
      kN = misclosureNorthing_ / length_;
      break;
    case kTraverseTransit:
      if (sumAbsEasting_ == 0.0 || sumAbsNorthing_ == 0.0) return E_FAIL;
      kE = misclosureEasting_ / sumAbsEasting_;
      kN = misclosureNorthing_ / sumAbsNorthing_;
      break;
    default:
      return E_FAIL;
  }
  const double kH = misclosureHeight_ / length_;

  // Each leg is measured again from its station as corrected so far.
  Deltas correction;
  for (size_t i = 0; i < course_.size(); ++i) {
    const TraverseLeg& leg = course_[i];
    Deltas d;
    if (HRESULT hr = ComputeLegDeltas(leg.from.Get(), leg.to.Get(), &d); FAILED(hr)) return hr;
    const double s = std::hypot(d.easting, d.northing);
    double vE = 0.0, vN = 0.0;
    switch (type_) {
      case kTraverseCrandall:
        if (std::fabs(s) > 1e-8) {
          const double along = (kE * d.easting + kN * d.northing) / s;
          vE = d.easting * along;
          vN = d.northing * along;
        }
        break;
      case kTraverseCompass:
        vE = kE * s;
        vN = kN * s;
        break;
      default:
        vE = kE * std::fabs(d.easting);
        vN = kN * std::fabs(d.northing);
    }
    correction.easting += vE;
    correction.northing += vN;
    correction.height += kH * s;
    if (i + 1 == course_.size()) break;

    ISurveyCoordinate* to = leg.to.Get();
    const auto residuals = ResidualsOf(to);
    using C = ISurveyCoordinate;
    using R = IResidualSurveyCoordinate;
    Correct(to, &C::Easting, &C::SetEasting, residuals.Get(), &R::SetEastingResidual,
            correction.easting);
    Correct(to, &C::Northing, &C::SetNorthing, residuals.Get(), &R::SetNorthingResidual,
            correction.northing);
    Correct(to, &C::Height, &C::SetHeight, residuals.Get(), &R::SetHeightResidual,
            correction.height);
  }

  double startE = 0.0, startN = 0.0, endE = 0.0, endN = 0.0;
  if (ReadNumber(startEasting_, &startE) && ReadNumber(startNorthing_, &startN) &&
      ReadNumber(endEasting_, &endE) && ReadNumber(endNorthing_, &endN) && endE == startE &&
      endN == startN)
    return PolygonArea(&adjustedArea_);
  return S_OK;
}

// The shoelace sum over the course's stations, each Easting against the Northings of its
// neighbours.
HRESULT CTraverseMethod::PolygonArea(double* area) {
  if (course_.empty()) return E_FAIL;
  using C = ISurveyCoordinate;
  double previousN = 0.0;
  if (!ReadCoordinateNumber(course_.back().from.Get(), &C::Northing, &previousN)) return E_FAIL;
  double sum = 0.0;
  for (const TraverseLeg& leg : course_) {
    double e = 0.0, nextN = 0.0, fromN = 0.0;
    if (!ReadCoordinateNumber(leg.from.Get(), &C::Easting, &e) ||
        !ReadCoordinateNumber(leg.to.Get(), &C::Northing, &nextN) ||
        !ReadCoordinateNumber(leg.from.Get(), &C::Northing, &fromN))
      return E_FAIL;
    sum += (previousN - nextN) * e;
    previousN = fromN;
  }
  *area = sum / 2.0;
  return S_OK;
}

}  // namespace survey
