// The tie shots of one station computation grouped into tie points: every tie shot (a polar
// measurement of role 1 or 3) to one target coordinate object belongs to one tie point. Objects
// are told apart by identity, so two coordinate objects with equal values are two tie points.
// Tie points keep the order of their first tie shot in the measurement container.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

struct TiePoint {
  com::ComPtr<ISurveyCoordinate> target;
  int32_t entryIndex = 0;                             // container index of the first tie shot
  std::vector<com::ComPtr<IPolarMeasurement>> shots;  // in container order
};

class TieShots {
 public:
  void Clear() { points_.clear(); }
  int Count() const { return static_cast<int>(points_.size()); }
  const TiePoint& operator[](int index) const { return points_[index]; }
  const std::vector<TiePoint>& Points() const { return points_; }

  // Adds the tie shot to its target's tie point; a target not reached before becomes a new tie
  // point with `entryIndex` as its first tie shot's index. E_OUTOFMEMORY when the lists cannot
  // grow (nothing added).
  HRESULT Add(ISurveyCoordinate* target, IPolarMeasurement* shot, int32_t entryIndex);

 private:
  TiePoint* Find(ISurveyCoordinate* target);

  std::vector<TiePoint> points_;
};

}  // namespace survey
