#include "ProvisionalHeights.h"

#include <algorithm>

namespace survey {

void ProvisionalHeights::AddPoint(int32_t point, std::optional<double> height, bool placed) {
  if (height)
    given_.emplace(point, *height);
  else if (!placed)
    computed_.insert(point);
}

void ProvisionalHeights::AddSight(int32_t station, int32_t target, double rise) {
  const Sight sight{station, target, rise};
  // A station that is computed may be given its height by a later setup.
  if (!Take(sight) && computed_.count(station) && computed_.count(target) && !Found(target))
    waiting_.push_back(sight);
}

void ProvisionalHeights::Settle() {
  // Each round gives at least one more point its height, or ends.
  for (bool gave = true; gave && !waiting_.empty();) {
    const size_t before = waiting_.size();
    std::erase_if(waiting_,
                  [&](const Sight& sight) { return Take(sight) || HeightOf(sight.target); });
    gave = waiting_.size() < before;
  }
  waiting_.clear();
}

std::optional<double> ProvisionalHeights::Found(int32_t point) const {
  const auto found = found_.find(point);
  return found == found_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<double> ProvisionalHeights::HeightOf(int32_t point) const {
  const auto given = given_.find(point);
  return given != given_.end() ? std::optional(given->second) : Found(point);
}

bool ProvisionalHeights::Take(const Sight& sight) {
  if (!computed_.count(sight.target) || Found(sight.target)) return false;
  const std::optional<double> station = HeightOf(sight.station);
  if (!station) return false;
  found_.emplace(sight.target, *station + sight.rise);
  return true;
}

}  // namespace survey
