/*
 * Copies a polar measurement's angles, distance, rod height and offsets into a plain PolarReadings
 * struct, with a flag per value telling whether it was there. ReadPolarValues must run first on
 * the same struct, because ReadPolarOffsets looks at the flags it sets. The getters' results are
 * not checked; the type of the returned variant decides whether a value counts.
 */
#include "survey/common/PolarReadings.h"

#include "com/Variant.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {
namespace {

using R = PolarReadings;

void ReadValue(IPolarMeasurement* measurement, HRESULT (IPolarMeasurement::*get)(com::Variant*),
               R::Value which, R* readings) {
  com::Variant value;
  (measurement->*get)(&value);
  // Just VT_R8 counts as given. For anything else the old number stays in values, so readers must
  // check the flag first.
  readings->given[which] = value.vt == VT_R8;
  if (readings->given[which]) readings->values[which] = value.dblVal;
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

}  // namespace

void ReadPolarValues(IPolarMeasurement* measurement, R* readings) {
  using M = IPolarMeasurement;
  ReadValue(measurement, &M::VAngle, R::kVAngle, readings);
  // Reset first, so a reused struct keeps no type from an earlier measurement when the angle is
  // missing.
  readings->vAngleType = 0;
  if (readings->given[R::kVAngle]) measurement->VAngleType(&readings->vAngleType);
  ReadValue(measurement, &M::HzAngle, R::kHzAngle, readings);
  readings->hzAngleType = 0;
  if (readings->given[R::kHzAngle]) measurement->HzAngleType(&readings->hzAngleType);
  ReadValue(measurement, &M::SlopeDistance, R::kSlopeDistance, readings);
  ReadValue(measurement, &M::RodHeight, R::kRodHeight, readings);
}

void ReadPolarOffsets(IPolarMeasurementOffsets* offsets, R* readings) {
  readings->hasOffsets = true;
  for (double& offset : readings->offsets) offset = 0.0;
  // Without both a vertical angle and a slope distance the offsets stay zero, though hasOffsets is
  // already true.
  if (!readings->given[R::kVAngle] || !readings->given[R::kSlopeDistance]) return;
  using O = IPolarMeasurementOffsets;
  readings->offsets[R::kUp] = Offset(offsets, &O::OffsetUp);
  readings->offsets[R::kRight] = Offset(offsets, &O::OffsetRight);
  readings->offsets[R::kAlong] = Offset(offsets, &O::OffsetAlong);
}

}  // namespace survey
