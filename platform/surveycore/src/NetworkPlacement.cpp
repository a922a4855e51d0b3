/*
 * Spreads coordinates through an observation network in rounds. Shots are first collected in spill
 * storage, with their distances in two pair tables; Place then indexes those tables, lists the
 * stations that have directions and links each station's directions. Each round runs three rules
 * over one shared placement: placed stations give positions to targets, then unplaced stations are
 * intersected from pairs of directions, then from angles. The rules fill only points without a
 * position, so known points stay fixed. All shots must be added before Place, which indexes the
 * distances once.
 */
#include "NetworkPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace surveycore {
namespace {

constexpr double kFullCircle = 2 * std::numbers::pi;
// Distances sorted in memory at once: 1 MB.
constexpr size_t kSortedDistances = 65536;

// Brings an angle into one turn from zero. fmod keeps the sign of its argument, so a quarter turn
// back, -pi/2, stays negative there and becomes 3*pi/2 by the added circle.
double Normalized(double angle) {
  double a = std::fmod(angle, kFullCircle);
  return a < 0 ? a + kFullCircle : a;
}

// Clockwise from north.
double Azimuth(PlanePosition from, PlanePosition to) {
  // East goes first, the reverse of the usual atan2(y, x): due north then gives 0 and due east
  // pi/2. The result lies between -pi and pi, so differences of two azimuths need normalizing
  // before they are compared.
  return std::atan2(to.x - from.x, to.y - from.y);
}

PlanePosition Polar(PlanePosition from, double azimuth, double distance) {
  return {from.x + distance * std::sin(azimuth), from.y + distance * std::cos(azimuth)};
}

// The same for both ways round.
uint64_t Key(int32_t a, int32_t b) {
  // The smaller number goes into the high half, so (5, 2) and (2, 5) both give 2 << 32 | 5. The
  // unsigned casts keep a sign from spreading into the other half.
  const auto low = static_cast<uint32_t>(a < b ? a : b),
             high = static_cast<uint32_t>(a < b ? b : a);
  return uint64_t{low} << 32 | high;
}

// The point at d1 from p1 and d2 from p2 from which p2 appears `angle` clockwise of p1.
std::optional<PlanePosition> Resect(PlanePosition p1, double d1, PlanePosition p2, double d2,
                                    double angle) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double base = std::hypot(dx, dy);
  // Two targets at one position give no line to measure along, and the division below would be by
  // zero.
  if (base == 0) return std::nullopt;
  // Distance from p1 along the line to p2 at which the circles' common chord crosses it. With d1 =
  // 3, d2 = 4 and base = 5 it is (9 - 16 + 25) / 10 = 1.8, which leaves 9 - 3.24 = 5.76 for the
  // square across, so the point lies 2.4 off the line.
  const double along = (d1 * d1 - d2 * d2 + base * base) / (2 * base);
  double across2 = d1 * d1 - along * along;
  // Circles that just miss each other by rounding still meet.
  if (across2 < 0 && across2 > -1e-9 * d1 * d1) across2 = 0;
  if (across2 < 0) return std::nullopt;
  const double across = std::sqrt(across2);
  const double ux = dx / base, uy = dy / base;
  std::optional<PlanePosition> best;
  double bestMiss = 0;
  // The circles meet at two points mirrored in the line from p1 to p2. Distances cannot tell them
  // apart, but p2 appears clockwise of p1 from one and counterclockwise from the other, so the
  // turn nearest to the observed angle decides.
  for (double side : {1.0, -1.0}) {
    PlanePosition s{p1.x + along * ux - side * across * uy, p1.y + along * uy + side * across * ux};
    double turn = Normalized(Azimuth(s, p2) - Azimuth(s, p1));
    // The remainder folds the difference into half a turn either way: turns of 0.01 and 2*pi -
    // 0.01 count as 0.02 apart, not nearly a full circle.
    double miss = std::abs(std::remainder(turn - Normalized(angle), kFullCircle));
    if (!best || miss < bestMiss) {
      best = s;
      bestMiss = miss;
    }
  }
  return best;
}

}  // namespace

PairDistances::PairDistances(size_t windowPages)
    : added_(std::in_place, kSortedDistances, ByPair()), sorted_(windowPages) {}
PairDistances::~PairDistances() = default;

void PairDistances::Add(int32_t a, int32_t b, double distance) {
  added_->Add(Entry{Key(a, b), distance});
}

void PairDistances::Index() {
  // The sorter is gone after the first call, so a further call does nothing. Add needs the sorter
  // and must not follow.
  if (!added_) return;
  std::optional<uint64_t> last;
  added_->Merge([&](const Entry& entry) {
    // A pair given again keeps its first distance, which comes first.
    if (last == entry.pair) return;
    sorted_.Append(entry);
    last = entry.pair;
  });
  added_.reset();
}

std::optional<double> PairDistances::Find(int32_t a, int32_t b) const {
  const uint64_t pair = Key(a, b);
  // The entry after the last hit is tried before the search. A miss leaves nextFound_ where it
  // was, so one absent pair does not lose the place in the run.
  if (nextFound_ < sorted_.Size())
    if (const Entry next = sorted_.Get(nextFound_); next.pair == pair) {
      ++nextFound_;
      return next.distance;
    }
  const std::optional<size_t> at = sorted_.Find(pair);
  if (!at) return std::nullopt;
  nextFound_ = *at + 1;
  return sorted_.Get(*at).distance;
}

NetworkPlacement::NetworkPlacement(size_t points, size_t directionWindowPages)
    : placed_(points), directions_(directionWindowPages) {}
NetworkPlacement::~NetworkPlacement() = default;

void NetworkPlacement::Add(const DirectionShot& shot) {
  directions_.Reach(directionCount_);
  directions_.Set(directionCount_, shot);
  ++directionCount_;
  directionDistances_.Add(shot.station, shot.target, shot.distance);
}

void NetworkPlacement::Add(const DistanceShot& shot) {
  distances_.Add(shot.from, shot.to, shot.distance);
}

void NetworkPlacement::Add(const AngleShot& shot) {
  // Copied field by field over zeros: the file gets no unset padding bytes.
  AngleShot kept;
  std::memset(&kept, 0, sizeof kept);
  kept.station = shot.station;
  kept.backsight = shot.backsight;
  kept.foresight = shot.foresight;
  kept.angle = shot.angle;
  angles_.Append(&kept, sizeof kept);
  ++angleCount_;
}

template <class Visit>
void NetworkPlacement::ForEachAngle(Visit&& visit) const {
  constexpr size_t kBlock = 2048;
  std::vector<AngleShot> block(std::min(kBlock, angleCount_));
  // Reads the angles in shot order, a block at a time: 5000 of them come as 2048, 2048 and 904.
  // The file offset is in bytes, hence the factor.
  for (size_t first = 0; first < angleCount_; first += kBlock) {
    const size_t n = std::min(kBlock, angleCount_ - first);
    angles_.Read(first * sizeof(AngleShot), block.data(), n * sizeof(AngleShot));
    for (size_t i = 0; i < n; ++i) visit(block[i]);
  }
}

std::optional<double> NetworkPlacement::DistanceBetween(int32_t a, int32_t b) const {
  if (auto d = distances_.Find(a, b)) return d;
  return directionDistances_.Find(a, b);
}

// The station must be one of stations_, which must be sorted by now. For another number the search
// would give the slot where it would be inserted, which belongs to a different station or lies
// past the end.
size_t NetworkPlacement::StationSlot(int32_t station) const {
  return static_cast<size_t>(std::lower_bound(stations_.begin(), stations_.end(), station) -
                             stations_.begin());
}

// Orients the placed stations in a first pass over the directions and places targets in a second.
// Orientations are worked out anew at each call, from the positions known when it starts; a
// station with no placed target waits for a later round.
bool NetworkPlacement::PlaceFromStations(Placed& placed) const {
  bool changed = false;
  // By station slot: azimuth minus direction.
  std::vector<std::optional<double>> orientation(stations_.size());
  for (size_t i = 0; i < directionCount_; ++i) {
    const DirectionShot shot = directions_.Get(i);
    const std::optional<PlanePosition> station = placed[shot.station], target = placed[shot.target];
    if (!station || !target) continue;
    std::optional<double>& oriented = orientation[StationSlot(shot.station)];
    // The azimuth at which the station's direction zero points. If a target at azimuth 1.5 was
    // read at 0.5, this is 1.0, and a target read at 0.7 then lies at azimuth 1.7.
    if (!oriented) oriented = Azimuth(*station, *target) - shot.direction;
  }
  for (size_t i = 0; i < directionCount_; ++i) {
    const DirectionShot shot = directions_.Get(i);
    if (placed.Has(shot.target)) continue;
    const std::optional<double>& oriented = orientation[StationSlot(shot.station)];
    // An orientation is set only for a placed station, so the station's position read below has a
    // value.
    if (!oriented) continue;
    placed.Put(shot.target,
               Polar(*placed[shot.station], *oriented + shot.direction, shot.distance));
    changed = true;
  }
  // This pass already sees the targets placed just above. An angle turns clockwise from backsight
  // to foresight, so it is added to reach the foresight and subtracted to reach the backsight;
  // with both or neither placed it has nothing to give.
  ForEachAngle([&](const AngleShot& shot) {
    const std::optional<PlanePosition> station = placed[shot.station];
    if (!station) return;
    const std::optional<PlanePosition> back = placed[shot.backsight], fore = placed[shot.foresight];
    if (back && !fore) {
      if (auto d = DistanceBetween(shot.station, shot.foresight)) {
        placed.Put(shot.foresight, Polar(*station, Azimuth(*station, *back) + shot.angle, *d));
        changed = true;
      }
    } else if (fore && !back) {
      if (auto d = DistanceBetween(shot.station, shot.backsight)) {
        placed.Put(shot.backsight, Polar(*station, Azimuth(*station, *fore) - shot.angle, *d));
        changed = true;
      }
    }
  });
  return changed;
}

std::vector<int32_t> NetworkPlacement::NextFromSameStation() const {
  std::vector<int32_t> next(directionCount_, -1);
  std::vector<int32_t> later(stations_.size(), -1);  // by station, its earliest direction after i
  // Walking backward lets each direction pick up the one met just before it from its station.
  // Stations 7, 7, 9, 7 give the links 1, 3, -1, -1.
  for (size_t i = directionCount_; i-- > 0;) {
    int32_t& after = later[StationSlot(directions_.Get(i).station)];
    next[i] = after;
    after = static_cast<int32_t>(i);
  }
  return next;
}

bool NetworkPlacement::PlaceStationsByDirections(const std::vector<int32_t>& next,
                                                 Placed& placed) const {
  // The pairs of directions from one station, by first direction, then by second: a station of
  // n directions has n^2 / 2 of them, so they are walked rather than listed.
  bool changed = false;
  for (size_t i = 0; i < directionCount_; ++i) {
    const DirectionShot first = directions_.Get(i);
    // Skips a direction that has no later partner, whose station is placed already, or whose own
    // target is unknown.
    if (next[i] < 0 || placed.Has(first.station) || !placed.Has(first.target)) continue;
    const std::optional<double> d1 = DistanceBetween(first.station, first.target);
    if (!d1) continue;
    // Stops at the first pair that places the station; a pair whose circles do not meet lets the
    // walk go on to the next.
    for (int32_t j = next[i]; j >= 0 && !placed.Has(first.station); j = next[j]) {
      const DirectionShot second = directions_.Get(static_cast<size_t>(j));
      if (second.target == first.target || !placed.Has(second.target)) continue;
      const std::optional<double> d2 = DistanceBetween(first.station, second.target);
      if (!d2) continue;
      // The difference is the clockwise turn from the first target to the second. It may be
      // negative, since Resect normalizes it.
      if (auto s = Resect(*placed[first.target], *d1, *placed[second.target], *d2,
                          second.direction - first.direction)) {
        placed.Put(first.station, *s);
        changed = true;
      }
    }
  }
  return changed;
}

bool NetworkPlacement::PlaceStationsByAngles(Placed& placed) const {
  bool changed = false;
  ForEachAngle([&](const AngleShot& shot) {
    if (placed.Has(shot.station)) return;
    const std::optional<PlanePosition> back = placed[shot.backsight], fore = placed[shot.foresight];
    if (!back || !fore) return;
    auto d1 = DistanceBetween(shot.station, shot.backsight);
    auto d2 = DistanceBetween(shot.station, shot.foresight);
    if (!d1 || !d2) return;
    // The backsight goes in first because Resect takes the angle as clockwise from its first point
    // to its second.
    if (auto s = Resect(*back, *d1, *fore, *d2, shot.angle)) {
      placed.Put(shot.station, *s);
      changed = true;
    }
  });
  return changed;
}

// The order matters: lookups need both tables indexed, and station slots need the sorted list
// without repeats, which the links between directions use as well.
NetworkPlacement::Placed NetworkPlacement::Place() {
  distances_.Index();
  directionDistances_.Index();
  // A station's directions mostly follow one another: each run of them gives its station once.
  for (size_t i = 0; i < directionCount_; ++i)
    if (const int32_t station = directions_.Get(i).station;
        stations_.empty() || stations_.back() != station)
      stations_.push_back(station);
  std::sort(stations_.begin(), stations_.end());
  stations_.erase(std::unique(stations_.begin(), stations_.end()), stations_.end());
  stations_.shrink_to_fit();
  const std::vector<int32_t> next = NextFromSameStation();
  Placed placed = std::move(placed_);
  for (;;) {
    // Each rule's result is held in its own constant so that all three run in every round. A round
    // that goes on has placed at least one point and none is ever taken back, so the loop ends.
    const bool fromStations = PlaceFromStations(placed);
    const bool byDirections = PlaceStationsByDirections(next, placed);
    const bool byAngles = PlaceStationsByAngles(placed);
    if (!fromStations && !byDirections && !byAngles) return placed;
  }
}

}  // namespace surveycore
