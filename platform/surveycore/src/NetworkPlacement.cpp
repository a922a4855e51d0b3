#include "NetworkPlacement.h"

#include <cmath>
#include <numbers>

namespace surveycore {
namespace {

constexpr double kFullCircle = 2 * std::numbers::pi;

double Normalized(double angle) {
  double a = std::fmod(angle, kFullCircle);
  return a < 0 ? a + kFullCircle : a;
}

// Clockwise from north.
double Azimuth(PlanePosition from, PlanePosition to) {
  return std::atan2(to.x - from.x, to.y - from.y);
}

PlanePosition Polar(PlanePosition from, double azimuth, double distance) {
  return {from.x + distance * std::sin(azimuth), from.y + distance * std::cos(azimuth)};
}

std::pair<std::string, std::string> Key(const std::string& a, const std::string& b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The point at d1 from p1 and d2 from p2 from which p2 appears `angle` clockwise of p1.
std::optional<PlanePosition> Resect(PlanePosition p1, double d1, PlanePosition p2, double d2,
                                    double angle) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double base = std::hypot(dx, dy);
  if (base == 0) return std::nullopt;
  const double along = (d1 * d1 - d2 * d2 + base * base) / (2 * base);
  double across2 = d1 * d1 - along * along;
  // Circles that just miss each other by rounding still meet.
  if (across2 < 0 && across2 > -1e-9 * d1 * d1) across2 = 0;
  if (across2 < 0) return std::nullopt;
  const double across = std::sqrt(across2);
  const double ux = dx / base, uy = dy / base;
  std::optional<PlanePosition> best;
  double bestMiss = 0;
  for (double side : {1.0, -1.0}) {
    PlanePosition s{p1.x + along * ux - side * across * uy, p1.y + along * uy + side * across * ux};
    double turn = Normalized(Azimuth(s, p2) - Azimuth(s, p1));
    double miss = std::abs(std::remainder(turn - Normalized(angle), kFullCircle));
    if (!best || miss < bestMiss) {
      best = s;
      bestMiss = miss;
    }
  }
  return best;
}

}  // namespace

void NetworkPlacement::Add(const DistanceShot& shot) {
  distances_.emplace(Key(shot.from, shot.to), shot.distance);
}

std::optional<double> NetworkPlacement::DistanceBetween(const std::string& a,
                                                        const std::string& b) const {
  auto it = distances_.find(Key(a, b));
  if (it != distances_.end()) return it->second;
  for (const DirectionShot& shot : directions_)
    if (Key(shot.station, shot.target) == Key(a, b)) return shot.distance;
  return std::nullopt;
}

bool NetworkPlacement::PlaceFromStations(Placed& placed) const {
  bool changed = false;
  std::map<std::string, double> orientation;  // azimuth minus direction, per station
  for (const DirectionShot& shot : directions_) {
    auto station = placed.find(shot.station), target = placed.find(shot.target);
    if (station != placed.end() && target != placed.end() && !orientation.count(shot.station))
      orientation[shot.station] = Azimuth(station->second, target->second) - shot.direction;
  }
  for (const DirectionShot& shot : directions_) {
    auto oriented = orientation.find(shot.station);
    if (oriented == orientation.end() || placed.count(shot.target)) continue;
    placed[shot.target] =
        Polar(placed.at(shot.station), oriented->second + shot.direction, shot.distance);
    changed = true;
  }
  for (const AngleShot& shot : angles_) {
    auto station = placed.find(shot.station);
    if (station == placed.end()) continue;
    auto back = placed.find(shot.backsight), fore = placed.find(shot.foresight);
    if (back != placed.end() && fore == placed.end()) {
      if (auto d = DistanceBetween(shot.station, shot.foresight)) {
        placed[shot.foresight] =
            Polar(station->second, Azimuth(station->second, back->second) + shot.angle, *d);
        changed = true;
      }
    } else if (fore != placed.end() && back == placed.end()) {
      if (auto d = DistanceBetween(shot.station, shot.backsight)) {
        placed[shot.backsight] =
            Polar(station->second, Azimuth(station->second, fore->second) - shot.angle, *d);
        changed = true;
      }
    }
  }
  return changed;
}

bool NetworkPlacement::PlaceStations(Placed& placed) const {
  // Pairs of placed targets seen from an unplaced station, with the clockwise angle between.
  struct Pair {
    std::string station, first, second;
    double angle;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < directions_.size(); ++i)
    for (size_t j = i + 1; j < directions_.size(); ++j)
      if (directions_[i].station == directions_[j].station &&
          directions_[i].target != directions_[j].target)
        pairs.push_back({directions_[i].station, directions_[i].target, directions_[j].target,
                         directions_[j].direction - directions_[i].direction});
  for (const AngleShot& shot : angles_)
    pairs.push_back({shot.station, shot.backsight, shot.foresight, shot.angle});

  bool changed = false;
  for (const Pair& pair : pairs) {
    if (placed.count(pair.station)) continue;
    auto first = placed.find(pair.first), second = placed.find(pair.second);
    if (first == placed.end() || second == placed.end()) continue;
    auto d1 = DistanceBetween(pair.station, pair.first);
    auto d2 = DistanceBetween(pair.station, pair.second);
    if (!d1 || !d2) continue;
    if (auto s = Resect(first->second, *d1, second->second, *d2, pair.angle)) {
      placed[pair.station] = *s;
      changed = true;
    }
  }
  return changed;
}

std::map<std::string, PlanePosition> NetworkPlacement::Place() const {
  Placed placed = placed_;
  for (;;) {
    bool fromStations = PlaceFromStations(placed);
    bool stations = PlaceStations(placed);
    if (!fromStations && !stations) return placed;
  }
}

}  // namespace surveycore
