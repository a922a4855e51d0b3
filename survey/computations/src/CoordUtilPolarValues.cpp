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
#include "survey/types/PolarMeasurement.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullCircle = 2 * std::numbers::pi;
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
    if (v > 0 && v < kPi) {
      faceTwo = true;
      v = kFullCircle - v;
    }
    v -= kPi;
  } else if (type == kVAngleZenith) {
    if (v > kPi && v < kFullCircle) {
      faceTwo = true;
      v = kFullCircle - v;
    }
  } else if (type == kVAngleElevation) {
    if (v > kPi / 4 && v < 3 * kPi / 4) {
      faceTwo = true;
      v -= kPi;
    }
    v = kPi / 2 - v;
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
  using U = IPolarMeasurementUnitDef;
  int32_t given = 0;

  bool faceTwo = false;
  com::Variant value;
  measurement->VAngle(&value);
  if (value.vt == VT_R8) {
    given |= kVAngleGiven;
    double v = value.dblVal;
    if (units)
      if (HRESULT hr = ConvertAngle(UnitOf(units.Get(), &U::VAngleUnit).Get(), &v); FAILED(hr))
        return hr;
    v = std::fmod(v, kFullCircle);
    int32_t type = 0;
    measurement->VAngleType(&type);
    faceTwo = ReduceToFaceOne(type, v);
    *vAngle = v;
  }

  measurement->HzAngle(&value);
  if (value.vt == VT_R8) {
    given |= kHzAngleGiven;
    double hz = value.dblVal;
    if (units)
      if (HRESULT hr = ConvertAngle(UnitOf(units.Get(), &U::HzAngleUnit).Get(), &hz); FAILED(hr))
        return hr;
    hz = std::fmod(hz, kFullCircle);
    int32_t type = 0;
    measurement->HzAngleType(&type);
    if (type == kHzAngleCounterClockwise) hz = kFullCircle - hz;
    if (faceTwo) {
      hz += kPi;
      if (hz >= kFullCircle) hz -= kFullCircle;
    }
    *hzAngle = hz;
  }

  measurement->SlopeDistance(&value);
  if (value.vt == VT_R8) {
    given |= kSlopeDistanceGiven;
    double slope = value.dblVal;
    if (units)
      if (HRESULT hr = ConvertLength(UnitOf(units.Get(), &U::SlopeDistanceUnit).Get(), &slope);
          FAILED(hr))
        return hr;
    *slopeDistance = slope;
  }

  measurement->RodHeight(&value);
  if (value.vt == VT_R8) {
    given |= kRodHeightGiven;
    double rod = value.dblVal;
    if (units)
      if (HRESULT hr = ConvertLength(UnitOf(units.Get(), &U::RodHeightUnit).Get(), &rod);
          FAILED(hr))
        return hr;
    *rodHeight = rod;
  }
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
  double hz = *hzAngle;
  if (h > kEpsilon)
    hz += a >= 0 ? std::asin(right / h) : kPi - std::asin(right / h);
  else
    hz = 0.0;
  if (hz > kFullCircle) hz -= kFullCircle;
  *hzAngle = hz;
  *vAngle = slope > kEpsilon ? std::acos(vertical / slope) : 0.0;
  *slopeDistance = slope;
  return S_OK;
}

}  // namespace survey
