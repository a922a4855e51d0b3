/*
 * Heights spread from points that have one to points that need one. Each sight is tried as soon as
 * it is added, and one whose station still lacks a height is kept until Settle tries it again,
 * round after round. Points must be added before the sights that name them, and Settle must run
 * before Found gives the full result. The first sight to reach a point decides its height.
 */
#include "ProvisionalHeights.h"

#include <vector>

namespace survey {

void ProvisionalHeights::AddPoint(std::optional<double> height, bool placed) {
  points_.Reach(count_);
  points_.Set(count_++, {height.value_or(0.0), height   ? Kind::kGiven
                                               : placed ? Kind::kWithout
                                                        : Kind::kComputed});
}

void ProvisionalHeights::AddSight(uint32_t station, uint32_t target, double rise) {
  const Sight sight{station, target, rise};
  // A computed station may be given its height by a later setup.
  if (!Take(sight) && KindOf(station) == Kind::kComputed && KindOf(target) == Kind::kComputed)
    waiting_.push_back(sight);
}

void ProvisionalHeights::Settle() {
  // Each round gives at least one more point its height, or ends.
  for (bool gave = true; gave && !waiting_.empty();) {
    const size_t before = waiting_.size();
    // The test itself gives heights while it erases: waiting sights 1 to 2 and 2 to 3 settle in
    // one round in that order, in two when reversed.
    std::erase_if(waiting_, [&](const Sight& sight) {
      return Take(sight) || KindOf(sight.target) != Kind::kComputed;
    });
    gave = waiting_.size() < before;
  }
  // What is left hangs on stations that got no height, such as two computed points that sight only
  // each other.
  waiting_.clear();
}

std::optional<double> ProvisionalHeights::Found(uint32_t point) const {
  const Point found = points_.Get(point);
  return found.kind == Kind::kFound ? std::optional(found.height) : std::nullopt;
}

bool ProvisionalHeights::Take(const Sight& sight) {
  const Point station = points_.Get(sight.station);
  if (KindOf(sight.target) != Kind::kComputed ||
      (station.kind != Kind::kGiven && station.kind != Kind::kFound))
    return false;
  points_.Set(sight.target, {station.height + sight.rise, Kind::kFound});
  return true;
}

}  // namespace survey
