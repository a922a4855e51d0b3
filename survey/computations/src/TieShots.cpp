/*
 * Groups tie shots by target with a linear search through the points held so far, each compared by
 * COM identity.
 */
#include "TieShots.h"

#include <new>

namespace survey {

TiePoint* TieShots::Find(ISurveyCoordinate* target) {
  for (TiePoint& point : points_) {
    if (com::IsSameObject(point.target.Get(), target)) return &point;
  }
  return nullptr;
}

HRESULT TieShots::Add(ISurveyCoordinate* target, IPolarMeasurement* shot, int32_t entryIndex) {
  try {
    if (TiePoint* known = Find(target)) {
      known->shots.emplace_back(shot);
      return S_OK;
    }
    // The index is stored only here, so later shots to this target leave it unchanged.
    TiePoint point{com::ComPtr<ISurveyCoordinate>(target), entryIndex, {}};
    point.shots.emplace_back(shot);
    points_.push_back(std::move(point));
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace survey
