// The shots of one setup, so that a point the setup shoots twice is told where the two shots
// place it more than 1 cm apart in position or height: the first shot places it, as the merge
// places a point by the first shot that reaches it. The station and its orientation are common
// to the shots of a setup, so they are compared in the setup's own frame, before either is placed.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "survey/converters/CoordinateDifference.h"

namespace survey::converters {

// A shot in metres and radians: its clockwise direction, its zenith angle (none: the shot is
// taken as level and gives no height), slope distance and rod height.
struct PolarShot {
  double direction = 0.0;
  std::optional<double> zenith;
  double slopeDistance = 0.0;
  double rodHeight = 0.0;
};

// A point shot again: the line of the setup's shot that placed it, and how far the two differ.
struct ShotAgain {
  int32_t earlierLine = 0;
  CoordinateDifference difference;
};

class SetupShots {
 public:
  // A new setup: the last one's shots are let go.
  void Clear() { first_.clear(); }
  // The shot at `line` of the point `target` (any number that names it); where the setup shot it
  // before and the two place it more than 1 cm apart, the earlier shot's line and the differences.
  std::optional<ShotAgain> Add(int32_t target, int32_t line, const PolarShot& shot);

 private:
  struct Placed {
    CoordinateValues offset;  // from the station, in the setup's frame; the height's rise
    int32_t line;
  };
  std::unordered_map<int32_t, Placed> first_;
};

}  // namespace survey::converters
