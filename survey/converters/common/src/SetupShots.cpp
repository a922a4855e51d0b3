/*
 * Turns polar shots into offsets from the instrument and collects the shots of one target that
 * disagree. Add keeps the first shot of each target and queues a later one that lies too far from
 * it. TakeShotsTwice empties that queue and resolves targets to point names, and ShotTwiceText
 * words one entry for a person.
 */
#include "survey/converters/SetupShots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "survey/common/SightTolerance.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::converters {

// Angles are in radians. A shot without a zenith counts its slope distance as horizontal and gets
// no height.
void SetupShots::Add(int32_t target, int32_t line, const PolarShot& shot) {
  // A face II reading (a zenith beyond a half circle, the direction turned by one) gives the same
  // offset: both sines change their sign.
  const double horizontal =
      shot.zenith ? shot.slopeDistance * std::sin(*shot.zenith) : shot.slopeDistance;
  CoordinateValues offset{horizontal * std::sin(shot.direction),
                          horizontal * std::cos(shot.direction), std::nullopt};
  // The height is relative to the instrument: 50 m at a zenith of 90 degrees with a 1.5 m rod
  // gives -1.5.
  if (shot.zenith) offset.height = shot.slopeDistance * std::cos(*shot.zenith) - shot.rodHeight;
  // try_emplace leaves an existing entry alone, so a third shot is compared with the first, not
  // the second.
  const auto [first, added] = first_.try_emplace(target, Placed{offset, shot.slopeDistance, line});
  if (added) return;
  // Two shots of a point differ by the instrument's noise, which grows with the distance.
  const double tolerance = SightTolerance(std::max(first->second.distance, shot.slopeDistance));
  if (const std::optional<CoordinateDifference> difference =
          DifferenceBeyondTolerance(first->second.offset, offset, 1.0, tolerance))
    twice_.push_back({target, first->second.line, line, *difference});
}

std::string ShotTwiceText(const std::string& name, const ShotAgain& again) {
  char said[200];
  // The name stays outside the fixed buffer, so a long one cannot cut the text short.
  std::snprintf(said, sizeof said,
                " is shot twice from one setup, at lines %d and %d, which place it %.3f m apart in "
                "position and %.3f m in height: the first shot places it.",
                again.earlierLine, again.line, again.difference.apart, again.difference.higher);
  return "The point " + name + said;
}

std::vector<std::pair<std::string, ShotAgain>> SetupShots::TakeShotsTwice(
    IDataObjectSet* points, const std::function<bool(const std::string&)>& positionedByRecord) {
  std::vector<std::pair<std::string, ShotAgain>> named;
  // The exchange empties the queue up front, so entries skipped below are dropped too and a second
  // call does not repeat them.
  for (const ShotAgain& again : std::exchange(twice_, {})) {
    com::ComPtr<IDataObject> point;
    com::ComPtr<ITLSurveyPoint> namedPoint;
    com::Bstr name;
    if (!points || points->ItemByID(again.target, point.ReleaseAndGetAddressOf()) != S_OK ||
        FAILED(point.As(&namedPoint)) || FAILED(namedPoint->Name(&name)))
      continue;
    if (std::string text = name.str(); !positionedByRecord(text))
      named.emplace_back(std::move(text), again);
  }
  return named;
}

}  // namespace survey::converters
