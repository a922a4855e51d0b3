/*
 * Collects matching coordinate pairs from two parallel object arrays. Both public overloads run
 * the same Gather template, where the entry type picks the PlaneCoordinates overload that reads
 * one object. An unreadable entry is not an error: it yields nullopt and its position is left out.
 */
#include "IdenticalPoints.h"

#include <optional>
#include <utility>

#include "SurveyDataConventions.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

namespace {

using Pair = std::pair<double, double>;

std::optional<Pair> PlaneCoordinates(IPoint* point) {
  Pair xy;
  if (!point || FAILED(point->QueryCoords(&xy.first, &xy.second))) return std::nullopt;
  return xy;
}

std::optional<Pair> PlaneCoordinates(ISurveyCoordinate* coordinate) {
  if (!coordinate) return std::nullopt;
  com::Variant easting, northing;
  Pair xy;
  if (FAILED(coordinate->Easting(&easting)) || !ReadNumber(easting, &xy.first) ||
      FAILED(coordinate->Northing(&northing)) || !ReadNumber(northing, &xy.second))
    return std::nullopt;
  return xy;
}

template <class Entry>
HRESULT Gather(int32_t count, Entry* const* source, Entry* const* target, IdenticalPoints* points) {
  if (!source || !target) return E_POINTER;
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<Pair> from = PlaneCoordinates(source[i]);
    // The target is queried only when the source gave its coordinates.
    const std::optional<Pair> to = from ? PlaneCoordinates(target[i]) : std::nullopt;
    // Dropping the position from both lists keeps pair k of source matched to pair k of target.
    // With three positions and source[1] null, each list gains four doubles, from positions 0 and
    // 2.
    if (!to) continue;
    points->source.insert(points->source.end(), {from->first, from->second});
    points->target.insert(points->target.end(), {to->first, to->second});
  }
  return S_OK;
}

}  // namespace

HRESULT GatherIdenticalPoints(int32_t count, IPoint* const* source, IPoint* const* target,
                              IdenticalPoints* points) {
  return Gather(count, source, target, points);
}

HRESULT GatherIdenticalPoints(int32_t count, ISurveyCoordinate* const* source,
                              ISurveyCoordinate* const* target, IdenticalPoints* points) {
  return Gather(count, source, target, points);
}

}  // namespace survey
