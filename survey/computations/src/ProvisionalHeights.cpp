#include "ProvisionalHeights.h"

#include <vector>

namespace survey {

void ProvisionalHeights::AddPoint(std::optional<double> height, bool placed) {
  heights_.push_back(height.value_or(0.0));
  kinds_.push_back(height ? Kind::kGiven : placed ? Kind::kWithout : Kind::kComputed);
}

void ProvisionalHeights::AddSight(uint32_t station, uint32_t target, double rise) {
  const Sight sight{station, target, rise};
  // A computed station may be given its height by a later setup.
  if (!Take(sight) && kinds_[station] == Kind::kComputed && kinds_[target] == Kind::kComputed)
    waiting_.push_back(sight);
}

void ProvisionalHeights::Settle() {
  // Each round gives at least one more point its height, or ends.
  for (bool gave = true; gave && !waiting_.empty();) {
    const size_t before = waiting_.size();
    std::erase_if(waiting_, [&](const Sight& sight) {
      return Take(sight) || kinds_[sight.target] != Kind::kComputed;
    });
    gave = waiting_.size() < before;
  }
  waiting_.clear();
}

std::optional<double> ProvisionalHeights::Found(uint32_t point) const {
  return kinds_[point] == Kind::kFound ? std::optional(heights_[point]) : std::nullopt;
}

bool ProvisionalHeights::Take(const Sight& sight) {
  const Kind station = kinds_[sight.station];
  if (kinds_[sight.target] != Kind::kComputed ||
      (station != Kind::kGiven && station != Kind::kFound))
    return false;
  heights_[sight.target] = heights_[sight.station] + sight.rise;
  kinds_[sight.target] = Kind::kFound;
  return true;
}

}  // namespace survey
