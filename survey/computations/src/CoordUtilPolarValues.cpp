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
#include "survey/common/Azimuth.h"
#include "survey/common/PolarReadings.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The unit the measurement gives for value `which`. A switch, not a table of member pointers:
// g++'s bounds check misreads an index into such a table.
HRESULT UnitOfValue(IPolarMeasurementUnitDef* units, PolarReadings::Value which,
                    IScalarReference** unit) {
  switch (which) {
    case PolarReadings::kHzAngle:
      return units->HzAngleUnit(unit);
    case PolarReadings::kVAngle:
      return units->VAngleUnit(unit);
    case PolarReadings::kSlopeDistance:
      return units->SlopeDistanceUnit(unit);
    default:
      return units->RodHeightUnit(unit);
  }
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
  PolarReadings readings;
  ReadPolarValues(measurement, &readings);
  // The units of the values given, held while they are read.
  com::ComPtr<IScalarReference> units[PolarReadings::kValueCount];
  com::ComPtr<IPolarMeasurementUnitDef> unitDef;
  measurement->QueryInterface(IPolarMeasurementUnitDef::kIid, unitDef.ReleaseAndGetVoidAddress());
  if (unitDef) {
    readings.hasUnits = true;
    for (int i = 0; i < PolarReadings::kValueCount; ++i) {
      if (!readings.given[i]) continue;
      UnitOfValue(unitDef.Get(), static_cast<PolarReadings::Value>(i),
                  units[i].ReleaseAndGetAddressOf());
      readings.units[i] = units[i].Get();
    }
  }
  com::ComPtr<IPolarMeasurementOffsets> offsets;
  measurement->QueryInterface(IPolarMeasurementOffsets::kIid, offsets.ReleaseAndGetVoidAddress());
  if (offsets) ReadPolarOffsets(offsets.Get(), &readings);
  return GetPolarValues(readings, hzAngle, vAngle, slopeDistance, rodHeight, flags);
}

HRESULT CoordUtil::GetPolarValues(const PolarReadings& readings, double* hzAngle, double* vAngle,
                                  double* slopeDistance, double* rodHeight, int32_t* flags) {
  if (!hzAngle || !vAngle || !slopeDistance || !rodHeight || !flags) return E_POINTER;
  *flags = 0;
  *hzAngle = *vAngle = *slopeDistance = *rodHeight = std::numeric_limits<double>::quiet_NaN();
  int32_t given = 0;
  // A value given is taken into working units when the measurement says its units. S_FALSE when
  // it is not given.
  using Convert = HRESULT (CoordUtil::*)(IScalarReference*, double*);
  auto take = [&](PolarReadings::Value which, int32_t bit, Convert convert, double* number) {
    if (!readings.given[which]) return S_FALSE;
    given |= bit;
    *number = readings.values[which];
    return readings.hasUnits ? (this->*convert)(readings.units[which], number) : S_OK;
  };
  using R = PolarReadings;

  bool faceTwo = false;
  double v = 0.0;
  HRESULT hr = take(R::kVAngle, kVAngleGiven, &CoordUtil::ConvertAngle, &v);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) {
    v = std::fmod(v, kFullCircle);
    faceTwo = ReduceToFaceOne(readings.vAngleType, v);
    *vAngle = v;
  }

  double hz = 0.0;
  hr = take(R::kHzAngle, kHzAngleGiven, &CoordUtil::ConvertAngle, &hz);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) {
    hz = std::fmod(hz, kFullCircle);
    if (readings.hzAngleType == kHzAngleCounterClockwise) hz = kFullCircle - hz;
    if (faceTwo) {
      hz += std::numbers::pi;
      if (hz >= kFullCircle) hz -= kFullCircle;
    }
    *hzAngle = hz;
  }

  double length = 0.0;
  hr = take(R::kSlopeDistance, kSlopeDistanceGiven, &CoordUtil::ConvertLength, &length);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) *slopeDistance = length;
  hr = take(R::kRodHeight, kRodHeightGiven, &CoordUtil::ConvertLength, &length);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) *rodHeight = length;
  *flags = given;

  // Offsets need the whole sight: without a vertical angle the horizontal part is unknown, and
  // the sight's own values must stay.
  if (!readings.hasOffsets ||
      (given & (kVAngleGiven | kSlopeDistanceGiven)) != (kVAngleGiven | kSlopeDistanceGiven))
    return S_OK;
  const double up = readings.offsets[R::kUp];
  const double right = readings.offsets[R::kRight];
  const double along = readings.offsets[R::kAlong];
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
