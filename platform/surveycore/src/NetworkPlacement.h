// NetworkPlacement: places the points of a small survey network on a plane from the points
// already known and the observations between them.
//
// Plane coordinates are x east and y north in meters; directions and angles are clockwise, in
// radians. A station is oriented by its first direction to a placed target; an oriented station
// places its other targets by direction and distance; a placed station places the foresight of
// an angle from a placed backsight (or the other way round) when the distance to it is
// observed; an unplaced station is placed from two placed targets by the two distances and the
// angle between them (the intersection of two circles, the one whose angle turns the observed
// way). Distances are used as given. The rules run until nothing changes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace surveycore {

struct PlanePosition {
  double x = 0;
  double y = 0;
};

struct DirectionShot {
  std::string station;
  std::string target;
  double direction;
  double distance;
};

struct DistanceShot {
  std::string from;
  std::string to;
  double distance;
};

struct AngleShot {
  std::string station;
  std::string backsight;
  std::string foresight;
  double angle;
};

class NetworkPlacement {
 public:
  void AddKnown(const std::string& name, PlanePosition position) { placed_[name] = position; }
  void Add(DirectionShot shot) { directions_.push_back(std::move(shot)); }
  void Add(const DistanceShot& shot);
  void Add(AngleShot shot) { angles_.push_back(std::move(shot)); }

  // The known points and every point the rules reach.
  std::map<std::string, PlanePosition> Place() const;

 private:
  using Placed = std::map<std::string, PlanePosition>;
  std::optional<double> DistanceBetween(const std::string& a, const std::string& b) const;
  bool PlaceFromStations(Placed& placed) const;
  bool PlaceStations(Placed& placed) const;

  Placed placed_;
  std::vector<DirectionShot> directions_;
  std::map<std::pair<std::string, std::string>, double> distances_;  // first given per pair
  std::vector<AngleShot> angles_;
};

}  // namespace surveycore
