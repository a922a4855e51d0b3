// NetworkPlacement: places the points of a small survey network on a plane from the points
// already known and the observations between them.
//
// Points are numbered 0 to n - 1 by the caller. Plane coordinates are x east and y north in
// meters; directions and angles are clockwise, in radians. A station is oriented by its first
// direction to a placed target; an oriented station places its other targets by direction and
// distance; a placed station places the foresight of an angle from a placed backsight (or the
// other way round) when the distance to it is observed; an unplaced station is placed from two
// placed targets by the two distances and the angle between them (the intersection of two
// circles, the one whose angle turns the observed way). Distances are used as given. The rules
// run until nothing changes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "SortedCells.h"
#include "surveycore/SpillFile.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SpillSort.h"

namespace surveycore {

struct PlanePosition {
  double x = 0;
  double y = 0;
};

struct DirectionShot {
  int32_t station;
  int32_t target;
  double direction;
  double distance;
};

struct DistanceShot {
  int32_t from;
  int32_t to;
  double distance;
};

struct AngleShot {
  int32_t station;
  int32_t backsight;
  int32_t foresight;
  double angle;
};

// Distances by unordered pair of points, the first one given for a pair. A large network has
// a million: they are sorted by pair as they are added, in runs set aside in a temporary file
// (stable, so that a pair given again comes after its first distance), and kept for the lookups
// in pages of another behind a window, which a run walks mostly in order, as the shots were given.
class PairDistances {
 public:
  // Pages of distances in memory: a network of a 1 MB book's.
  static constexpr size_t kWindowPages = 64;

  explicit PairDistances(size_t windowPages = kWindowPages);
  ~PairDistances();

  // These throw std::system_error when a temporary file fails.
  void Add(int32_t a, int32_t b, double distance);
  // Once every distance is added, before the first Find.
  void Index();
  std::optional<double> Find(int32_t a, int32_t b) const;

 private:
  struct Entry {
    uint64_t pair;
    double distance;
  };
  struct ByPair {
    bool operator()(const Entry& x, const Entry& y) const { return x.pair < y.pair; }
  };
  struct PairOf {
    uint64_t operator()(const Entry& entry) const { return entry.pair; }
  };

  std::optional<SpillSort<Entry, ByPair>> added_;  // until Index
  SortedCells<Entry, PairOf> sorted_;
  // The distance after the one found last, looked at first: a run asks for a setup's distances
  // in the order of its shots, which is theirs.
  mutable size_t nextFound_ = 0;
};

// Where each point is placed, if it is: 16 bytes a point (a large network has a million
// points; an optional position would take 24). A point not placed holds a signalling NaN, which
// no arithmetic gives (it gives quiet ones).
class Placement {
 public:
  explicit Placement(size_t points)
      : positions_(points, PlanePosition{std::bit_cast<double>(kNotPlaced), 0}) {}

  std::optional<PlanePosition> operator[](int32_t point) const {
    if (!Has(point)) return std::nullopt;
    return positions_[point];
  }
  bool Has(int32_t point) const {
    return std::bit_cast<uint64_t>(positions_[point].x) != kNotPlaced;
  }
  // The mark given is put as arithmetic would have it, quiet.
  void Put(int32_t point, PlanePosition position) {
    if (std::bit_cast<uint64_t>(position.x) == kNotPlaced)
      position.x = std::bit_cast<double>(kNotPlaced | kQuiet);
    positions_[point] = position;
  }

 private:
  static constexpr uint64_t kNotPlaced = 0x7ff4000000000000;
  static constexpr uint64_t kQuiet = uint64_t{1} << 51;

  std::vector<PlanePosition> positions_;
};

class NetworkPlacement {
 public:
  using Placed = Placement;

  // Pages of directions in memory: a network of a 1 MB book's.
  static constexpr size_t kDirectionWindowPages = 256;

  // A network of `points` points, none placed. Throws std::system_error when no temporary file
  // can be made for the shots that wait in one.
  explicit NetworkPlacement(size_t points, size_t directionWindowPages = kDirectionWindowPages);
  ~NetworkPlacement();

  // Shots name points below the count given at construction.
  void AddKnown(int32_t point, PlanePosition position) { placed_.Put(point, position); }
  void Add(const DirectionShot& shot);
  void Add(const DistanceShot& shot);
  void Add(const AngleShot& shot);

  // By point: the known points and every point the rules reach. Shots go in before; once, as
  // the known points' table becomes the placement (a large network has a million points).
  Placed Place();

 private:
  std::optional<double> DistanceBetween(int32_t a, int32_t b) const;
  // Where `station` is in stations_.
  size_t StationSlot(int32_t station) const;
  // Each direction's next one from the same station, -1 after the last.
  std::vector<int32_t> NextFromSameStation() const;
  template <class Visit>
  void ForEachAngle(Visit&& visit) const;
  bool PlaceFromStations(Placed& placed) const;
  bool PlaceStationsByDirections(const std::vector<int32_t>& next, Placed& placed) const;
  bool PlaceStationsByAngles(Placed& placed) const;

  Placed placed_;
  // In pages of a temporary file behind a window (a large network has a million, which a vector
  // would hold twice over while it doubled): each round of the rules walks them in order.
  SpillCells<DirectionShot> directions_;
  size_t directionCount_ = 0;
  // The directions' stations, sorted, once they are all given: a network of a million points
  // has a few hundred.
  std::vector<int32_t> stations_;
  // A taped distance wins over one of a direction.
  PairDistances distances_;
  PairDistances directionDistances_;
  // Read back in order at each round of the rules.
  SpillFile angles_;
  size_t angleCount_ = 0;
};

}  // namespace surveycore
