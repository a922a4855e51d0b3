// CoordUtil::GetPolarValues: a polar measurement reduced to working values.
//
// Notation: Hz is the horizontal direction, clockwise from the circle's zero; V the zenith angle
// of face I (0 up, pi down); hd and vd the horizontal and vertical parts of the sight. Target
// offsets (up, right, along, in the measurement's length unit, not converted) move the sighted
// point to the target: along the horizontal sight, across it to the right, and up.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "CoordUtil.h"
#include "ValueFlags.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "survey/common/Azimuth.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

using UnitGet = HRESULT (IPolarMeasurementUnitDef::*)(IScalarReference**);

// The measurement's unit of a value; null without a unit definition.
com::ComPtr<IScalarReference> UnitOf(IPolarMeasurementUnitDef* units, UnitGet get) {
  com::ComPtr<IScalarReference> unit;
  if (units) (units->*get)(unit.ReleaseAndGetAddressOf());
  return unit;
}

// An offset counts when it is a real number of either precision; anything else is no offset.
double Offset(IPolarMeasurementOffsets* offsets,
              HRESULT (IPolarMeasurementOffsets::*get)(com::Variant*)) {
  com::Variant value;
  (offsets->*get)(&value);
  if (value.vt == VT_R4) return value.fltVal;
  if (value.vt == VT_R8) return value.dblVal;
  return 0.0;
}

// Brings a vertical reading of the given type to a face I zenith angle; true for a face II
// reading. Elevation readings count as face II only within a quarter turn of straight up.
bool ReduceToFaceOne(int32_t type, double& v) {
  bool faceTwo = false;
  if (type == kVAngleZenithReadsPi) {
    if (v > 0 && v < std::numbers::pi) {
      faceTwo = true;
      v = kFullCircle - v;
    }
    v -= std::numbers::pi;
  } else if (type == kVAngleZenith) {
    if (v > std::numbers::pi && v < kFullCircle) {
      faceTwo = true;
      v = kFullCircle - v;
    }
  } else if (type == kVAngleElevation) {
    if (v > std::numbers::pi / 4 && v < 3 * std::numbers::pi / 4) {
      faceTwo = true;
      v -= std::numbers::pi;
    }
    v = std::numbers::pi / 2 - v;
  }
  return faceTwo;
}

}  // namespace

HRESULT CoordUtil::GetPolarValues(IPolarMeasurement* measurement, double* hzAngle, double* vAngle,
                                  double* slopeDistance, double* rodHeight, int32_t* flags) {
  if (!measurement) return E_INVALIDARG;
  if (!hzAngle || !vAngle || !slopeDistance || !rodHeight || !flags) return E_POINTER;
  *flags = 0;
  *hzAngle = *vAngle = *slopeDistance = *rodHeight = std::numeric_limits<double>::quiet_NaN();
  com::ComPtr<IPolarMeasurementUnitDef> units;
  measurement->QueryInterface(IPolarMeasurementUnitDef::kIid, units.ReleaseAndGetVoidAddress());
  int32_t given = 0;
  // A value counts when it is VT_R8; it is taken into working units when the measurement says
  // its unit. S_FALSE when it is not given.
  using Convert = HRESULT (CoordUtil::*)(IScalarReference*, double*);
  auto take = [&](HRESULT (IPolarMeasurement::*get)(com::Variant*), int32_t bit, UnitGet unit,
                  Convert convert, double* number) {
    com::Variant value;
    (measurement->*get)(&value);
    if (value.vt != VT_R8) return S_FALSE;
    given |= bit;
    *number = value.dblVal;
    return units ? (this->*convert)(UnitOf(units.Get(), unit).Get(), number) : S_OK;
  };
  using M = IPolarMeasurement;
  using U = IPolarMeasurementUnitDef;

  bool faceTwo = false;
  double v = 0.0;
  HRESULT hr = take(&M::VAngle, kVAngleGiven, &U::VAngleUnit, &CoordUtil::ConvertAngle, &v);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) {
    v = std::fmod(v, kFullCircle);
    int32_t type = 0;
    measurement->VAngleType(&type);
    faceTwo = ReduceToFaceOne(type, v);
    *vAngle = v;
  }

  double hz = 0.0;
  hr = take(&M::HzAngle, kHzAngleGiven, &U::HzAngleUnit, &CoordUtil::ConvertAngle, &hz);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) {
    hz = std::fmod(hz, kFullCircle);
    int32_t type = 0;
    measurement->HzAngleType(&type);
    if (type == kHzAngleCounterClockwise) hz = kFullCircle - hz;
    if (faceTwo) {
      hz += std::numbers::pi;
      if (hz >= kFullCircle) hz -= kFullCircle;
    }
    *hzAngle = hz;
  }

  double length = 0.0;
  hr = take(&M::SlopeDistance, kSlopeDistanceGiven, &U::SlopeDistanceUnit,
            &CoordUtil::ConvertLength, &length);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) *slopeDistance = length;
  hr = take(&M::RodHeight, kRodHeightGiven, &U::RodHeightUnit, &CoordUtil::ConvertLength, &length);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) *rodHeight = length;
  *flags = given;

  // Offsets need the whole sight: without a vertical angle the horizontal part is unknown, and
  // the sight's own values must stay.
  com::ComPtr<IPolarMeasurementOffsets> offsets;
  measurement->QueryInterface(IPolarMeasurementOffsets::kIid, offsets.ReleaseAndGetVoidAddress());
  if (!offsets ||
      (given & (kVAngleGiven | kSlopeDistanceGiven)) != (kVAngleGiven | kSlopeDistanceGiven))
    return S_OK;
  using O = IPolarMeasurementOffsets;
  const double up = Offset(offsets.Get(), &O::OffsetUp);
  const double right = Offset(offsets.Get(), &O::OffsetRight);
  const double along = Offset(offsets.Get(), &O::OffsetAlong);
  const double hd = std::sin(*vAngle) * *slopeDistance;
  const double vd = std::cos(*vAngle) * *slopeDistance;
  const double a = hd + along;
  const double h = std::sqrt(a * a + right * right);
  const double vertical = vd + up;
  const double slope = std::sqrt(vertical * vertical + a * a + right * right);
  double moved = *hzAngle;
  if (h > kEpsilon)
    moved += a >= 0 ? std::asin(right / h) : std::numbers::pi - std::asin(right / h);
  else
    moved = 0.0;
  if (moved > kFullCircle) moved -= kFullCircle;
  *hzAngle = moved;
  *vAngle = slope > kEpsilon ? std::acos(vertical / slope) : 0.0;
  *slopeDistance = slope;
  return S_OK;
}

}  // namespace survey
