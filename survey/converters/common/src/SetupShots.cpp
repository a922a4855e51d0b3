#include "survey/converters/SetupShots.h"

#include <cmath>
#include <utility>

namespace survey::converters {

void SetupShots::Add(int32_t target, int32_t line, const PolarShot& shot) {
  // A face II reading (a zenith beyond a half circle, the direction turned by one) gives the same
  // offset: both sines change their sign.
  const double horizontal =
      shot.zenith ? shot.slopeDistance * std::sin(*shot.zenith) : shot.slopeDistance;
  CoordinateValues offset{horizontal * std::sin(shot.direction),
                          horizontal * std::cos(shot.direction), std::nullopt};
  if (shot.zenith) offset.height = shot.slopeDistance * std::cos(*shot.zenith) - shot.rodHeight;
  const auto [first, added] = first_.try_emplace(target, Placed{offset, line});
  if (added) return;
  if (const std::optional<CoordinateDifference> difference =
          DifferenceBeyondTolerance(first->second.offset, offset, 1.0))
    twice_.push_back({target, first->second.line, line, *difference});
}

std::vector<ShotAgain> SetupShots::TakeShotsTwice() {
  return std::exchange(twice_, {});
}

}  // namespace survey::converters
