// The shots of one setup, so that a point the setup shoots twice is told where the two shots
// place it further apart in position or height than the sight checks let a sight miss at the
// longer shot's distance (SightTolerance.h): the first shot places it, as the merge
// places a point by the first shot that reaches it. The station and its orientation are common
// to the shots of a setup, so they are compared in the setup's own frame, before either is placed.
// A point that a coordinate record of the book positions, before its shots or after them, is
// placed by that record and not by its shots: the points shot twice are kept until the book is
// read, for the reader to say those that no coordinate record positions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "survey/converters/CoordinateDifference.h"

struct IDataObjectSet;

namespace survey::converters {

// A shot in metres and radians: its clockwise direction, its zenith angle (none: the shot is
// taken as level and gives no height), slope distance and rod height.
struct PolarShot {
  double direction = 0.0;
  std::optional<double> zenith;
  double slopeDistance = 0.0;
  double rodHeight = 0.0;
};

// A point shot again: the point, the lines of the setup's shot that placed it and of the later
// one, and how far the two differ.
struct ShotAgain {
  int32_t target = 0;
  int32_t earlierLine = 0;
  int32_t line = 0;
  CoordinateDifference difference;
};

// What a reader says of the point `name` shot again ("The point 2 is shot twice from one setup,
// at lines 3 and 5, which place it 0.500 m apart ... the first shot places it."), without the
// line, which each reader gives in its own way.
std::string ShotTwiceText(const std::string& name, const ShotAgain& again);

class SetupShots {
 public:
  // A new setup: the last one's shots are let go; the points shot twice stay.
  void Clear() { first_.clear(); }
  // The shot at `line` of the point `target` (any number that names it); where the setup shot it
  // before and the two place it further apart than the sight tolerance, it is kept as shot twice.
  void Add(int32_t target, int32_t line, const PolarShot& shot);
  // The points shot twice so far, in the order of their later shots, each with its name in the
  // reader's point set `points`; those that `positionedByRecord` says a coordinate record of the
  // book positions (before their shots or after them) are left out, as the record places them.
  // They are let go.
  std::vector<std::pair<std::string, ShotAgain>> TakeShotsTwice(
      IDataObjectSet* points, const std::function<bool(const std::string&)>& positionedByRecord);

 private:
  struct Placed {
    CoordinateValues offset;  // from the station, in the setup's frame; the height's rise
    double distance;          // slope
    int32_t line;
  };
  std::unordered_map<int32_t, Placed> first_;
  std::vector<ShotAgain> twice_;
};

}  // namespace survey::converters
