#include "survey/converters/SetupShots.h"

#include <cmath>

namespace survey::converters {

std::optional<ShotAgain> SetupShots::Add(int32_t target, int32_t line, const PolarShot& shot) {
  // A face II reading (a zenith beyond a half circle, the direction turned by one) gives the same
  // offset: both sines change their sign.
  const double horizontal =
      shot.zenith ? shot.slopeDistance * std::sin(*shot.zenith) : shot.slopeDistance;
  CoordinateValues offset{horizontal * std::sin(shot.direction),
                          horizontal * std::cos(shot.direction), std::nullopt};
  if (shot.zenith) offset.height = shot.slopeDistance * std::cos(*shot.zenith) - shot.rodHeight;
  const auto [first, added] = first_.try_emplace(target, Placed{offset, line});
  if (added) return std::nullopt;
  const std::optional<CoordinateDifference> difference =
      DifferenceBeyondTolerance(first->second.offset, offset, 1.0);
  if (!difference) return std::nullopt;
  return ShotAgain{first->second.line, *difference};
}

}  // namespace survey::converters
