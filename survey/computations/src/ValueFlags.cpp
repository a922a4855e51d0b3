/*
 * Asks each getter for its value and sets one bit for each that passes a test; a getter that fails
 * leaves its bit clear and is not reported as an error. Measurements are tested with Defined,
 * which accepts what ReadNumber can convert, and coordinates with the stricter IsReal.
 */
#include "ValueFlags.h"

#include "SurveyDataConventions.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

template <class I>
bool Defined(I* object, HRESULT (I::*get)(com::Variant*)) {
  com::Variant value;
  double number = 0.0;
  return SUCCEEDED((object->*get)(&value)) && ReadNumber(value, &number);
}

template <class I>
bool IsReal(I* object, HRESULT (I::*get)(com::Variant*)) {
  com::Variant value;
  return SUCCEEDED((object->*get)(&value)) && value.vt == VT_R8;
}

}  // namespace

HRESULT GetPolarMeasurementFlags(IPolarMeasurement* measurement, int32_t* flags) {
  if (!measurement) return E_INVALIDARG;
  if (!flags) return E_POINTER;
  using M = IPolarMeasurement;
  // Hz angle and slope distance alone give 0x8 | 0x20 = 0x28.
  int32_t given = 0;
  if (Defined(measurement, &M::HzAngle)) given |= kHzAngleGiven;
  if (Defined(measurement, &M::VAngle)) given |= kVAngleGiven;
  if (Defined(measurement, &M::SlopeDistance)) given |= kSlopeDistanceGiven;
  if (Defined(measurement, &M::RodHeight)) given |= kRodHeightGiven;
  *flags = given;
  return S_OK;
}

HRESULT GetCoordinateFlags(ISurveyCoordinate* coordinate, int32_t* flags) {
  if (!coordinate) return E_INVALIDARG;
  if (!flags) return E_POINTER;
  using C = ISurveyCoordinate;
  int32_t given = 0;
  // An Easting without a Northing sets no bit, since half a position is of no use.
  if (IsReal(coordinate, &C::Easting) && IsReal(coordinate, &C::Northing)) given |= kPositionGiven;
  if (IsReal(coordinate, &C::Height)) given |= kHeightGiven;
  *flags = given;
  return S_OK;
}

}  // namespace survey
