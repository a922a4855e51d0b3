// The sights of a point setup of the point merge's provisional pass as plain values: an interface
// of this project's own between Fieldora and Calcora, published to no host. The measurement
// container of each point setup the pass hands the provisional coordinates method answers
// IProvisionalSights, so that the method reads a sight's measurement values and its target's
// place in the pass's point table (ProvisionalPointTable.h) in one call, rather than through a
// measurement object and a coordinate object and a call for each value and unit.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IScalarReference;

// A polar measurement's values as its interfaces give them, before CoordUtil reduces them.
struct PolarReadings {
  enum Value { kHzAngle, kVAngle, kSlopeDistance, kRodHeight, kValueCount };
  enum Offset { kUp, kRight, kAlong, kOffsetCount };

  // Each value where the measurement gives it as a VT_R8.
  double values[kValueCount] = {};
  bool given[kValueCount] = {};
  // Where `hasUnits` (the measurement answers IPolarMeasurementUnitDef), the unit of each value
  // given as the measurement gives it, null for none; not held: whoever fills the readings keeps
  // the units alive while they are read.
  bool hasUnits = false;
  IScalarReference* units[kValueCount] = {};
  // Each where its angle is given.
  int32_t hzAngleType = 0;
  int32_t vAngleType = 0;
  // Where `hasOffsets` (the measurement answers IPolarMeasurementOffsets) and the vertical angle
  // and slope distance are given: up, right and along, 0 for an offset that is no real number.
  bool hasOffsets = false;
  double offsets[kOffsetCount] = {};
  // False where the pass takes the sight's height from it: it disagrees with its target.
  bool givesHeight = true;
};

struct IProvisionalSights : IUnknown {
  COM_INTERFACE_ID("{3C60A161-CC58-4681-821B-0BEE733588B7}");
  // The sight at `index` (0 to the container's Count - 1): its target's place in the point table
  // and its measurement's readings. S_FALSE, both untouched, when the measurement is no polar
  // measurement; E_INVALIDARG outside the container; E_UNEXPECTED when the measurement cannot be
  // had.
  virtual HRESULT ReadSight(int32_t index, int32_t* targetPlace, PolarReadings* readings) = 0;
  // S_OK where the setup's sights give their targets heights; S_FALSE where one of them
  // disagrees in height with a point whose height is known, and none of them gives one.
  virtual HRESULT GivesHeights() = 0;
};
