#include "survey/converters/SetupShots.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "survey/common/SightTolerance.h"

namespace survey::converters {

void SetupShots::Add(int32_t target, int32_t line, const PolarShot& shot) {
  // A face II reading (a zenith beyond a half circle, the direction turned by one) gives the same
  // offset: both sines change their sign.
  const double horizontal =
      shot.zenith ? shot.slopeDistance * std::sin(*shot.zenith) : shot.slopeDistance;
  CoordinateValues offset{horizontal * std::sin(shot.direction),
                          horizontal * std::cos(shot.direction), std::nullopt};
  if (shot.zenith) offset.height = shot.slopeDistance * std::cos(*shot.zenith) - shot.rodHeight;
  const auto [first, added] = first_.try_emplace(target, Placed{offset, shot.slopeDistance, line});
  if (added) return;
  // Two shots of a point differ by the instrument's noise, which grows with the distance.
  const double tolerance = SightTolerance(std::max(first->second.distance, shot.slopeDistance));
  if (const std::optional<CoordinateDifference> difference =
          DifferenceBeyondTolerance(first->second.offset, offset, 1.0, tolerance))
    twice_.push_back({target, first->second.line, line, *difference});
}

std::vector<ShotAgain> SetupShots::TakeShotsTwice() {
  return std::exchange(twice_, {});
}

}  // namespace survey::converters
