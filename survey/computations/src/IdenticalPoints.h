// Identical points (points known in both systems) gathered from arrays of objects for the 2-D
// transformations' estimations: the positions where both entries are usable, in order, as two
// arrays of (x, y) pairs.
#pragma once

#include <cstdint>
#include <vector>

#include "com/HResult.h"

struct IPoint;
struct ISurveyCoordinate;

namespace survey {

struct IdenticalPoints {
  std::vector<double> source;  // x0, y0, x1, y1, ...
  std::vector<double> target;
  int32_t Count() const { return static_cast<int32_t>(source.size() / 2); }
};

// A position is used when both points are present and give their coordinates. E_POINTER for a
// null array.
HRESULT GatherIdenticalPoints(int32_t count, IPoint* const* source, IPoint* const* target,
                              IdenticalPoints* points);
// A position is used when both coordinates are present and their Easting (x) and Northing (y) are
// defined (neither empty nor null, and changeable to a double). E_POINTER for a null array.
HRESULT GatherIdenticalPoints(int32_t count, ISurveyCoordinate* const* source,
                              ISurveyCoordinate* const* target, IdenticalPoints* points);

// Gathers the identical points of the two arrays and returns what `estimate`(count, source pairs,
// target pairs) answers for them.
template <class Entry, class Estimate>
HRESULT EstimateFromIdenticalPoints(int32_t count, Entry* const* source, Entry* const* target,
                                    Estimate estimate) {
  IdenticalPoints points;
  if (HRESULT hr = GatherIdenticalPoints(count, source, target, &points); FAILED(hr)) return hr;
  return estimate(points.Count(), points.source.data(), points.target.data());
}

}  // namespace survey
