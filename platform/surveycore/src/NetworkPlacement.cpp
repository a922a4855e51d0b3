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

// The same for both ways round.
uint64_t Key(int32_t a, int32_t b) {
  const auto low = static_cast<uint32_t>(a < b ? a : b),
             high = static_cast<uint32_t>(a < b ? b : a);
  return uint64_t{low} << 32 | high;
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

void NetworkPlacement::Add(const DirectionShot& shot) {
  directions_.push_back(shot);
  directionDistances_.emplace(Key(shot.station, shot.target), shot.distance);
}

void NetworkPlacement::Add(const DistanceShot& shot) {
  distances_.emplace(Key(shot.from, shot.to), shot.distance);
}

std::optional<double> NetworkPlacement::DistanceBetween(int32_t a, int32_t b) const {
  if (auto it = distances_.find(Key(a, b)); it != distances_.end()) return it->second;
  if (auto it = directionDistances_.find(Key(a, b)); it != directionDistances_.end())
    return it->second;
  return std::nullopt;
}

bool NetworkPlacement::PlaceFromStations(Placed& placed) const {
  bool changed = false;
  std::vector<std::optional<double>> orientation(placed.size());  // azimuth minus direction
  for (const DirectionShot& shot : directions_) {
    const auto &station = placed[shot.station], &target = placed[shot.target];
    if (station && target && !orientation[shot.station])
      orientation[shot.station] = Azimuth(*station, *target) - shot.direction;
  }
  for (const DirectionShot& shot : directions_) {
    const std::optional<double>& oriented = orientation[shot.station];
    if (!oriented || placed[shot.target]) continue;
    placed[shot.target] = Polar(*placed[shot.station], *oriented + shot.direction, shot.distance);
    changed = true;
  }
  for (const AngleShot& shot : angles_) {
    const std::optional<PlanePosition> station = placed[shot.station];
    if (!station) continue;
    const std::optional<PlanePosition> back = placed[shot.backsight], fore = placed[shot.foresight];
    if (back && !fore) {
      if (auto d = DistanceBetween(shot.station, shot.foresight)) {
        placed[shot.foresight] = Polar(*station, Azimuth(*station, *back) + shot.angle, *d);
        changed = true;
      }
    } else if (fore && !back) {
      if (auto d = DistanceBetween(shot.station, shot.backsight)) {
        placed[shot.backsight] = Polar(*station, Azimuth(*station, *fore) - shot.angle, *d);
        changed = true;
      }
    }
  }
  return changed;
}

bool NetworkPlacement::PlaceStations(const std::vector<TargetPair>& pairs, Placed& placed) const {
  bool changed = false;
  for (const TargetPair& pair : pairs) {
    if (placed[pair.station]) continue;
    const std::optional<PlanePosition> first = placed[pair.first], second = placed[pair.second];
    if (!first || !second) continue;
    auto d1 = DistanceBetween(pair.station, pair.first);
    auto d2 = DistanceBetween(pair.station, pair.second);
    if (!d1 || !d2) continue;
    if (auto s = Resect(*first, *d1, *second, *d2, pair.angle)) {
      placed[pair.station] = *s;
      changed = true;
    }
  }
  return changed;
}

NetworkPlacement::Placed NetworkPlacement::Place() const {
  // The pairs do not change from round to round.
  std::vector<TargetPair> pairs;
  for (size_t i = 0; i < directions_.size(); ++i)
    for (size_t j = i + 1; j < directions_.size(); ++j)
      if (directions_[i].station == directions_[j].station &&
          directions_[i].target != directions_[j].target)
        pairs.push_back({directions_[i].station, directions_[i].target, directions_[j].target,
                         directions_[j].direction - directions_[i].direction});
  for (const AngleShot& shot : angles_)
    pairs.push_back({shot.station, shot.backsight, shot.foresight, shot.angle});

  Placed placed = placed_;
  for (;;) {
    bool fromStations = PlaceFromStations(placed);
    bool stations = PlaceStations(pairs, placed);
    if (!fromStations && !stations) return placed;
  }
}

}  // namespace surveycore
