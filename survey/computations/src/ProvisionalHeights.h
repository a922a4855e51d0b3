// ProvisionalHeights: the heights of the points a provisional computation places. A point it
// places (one without a position of its own) and without a height takes that of the first sight
// that gives one: its station's height plus the instrument height, less the target height, plus
// the vertical component of the slope distance. A point so given a height passes it on to the
// targets of its own setups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace survey {

class ProvisionalHeights {
 public:
  // Room for `points` points, so that a large computation does not copy them as it grows.
  void Reserve(size_t points) {
    heights_.reserve(points);
    kinds_.reserve(points);
  }
  // The next point as first met, numbered from 0 in the order added: its own height or none;
  // `placed` where it has a position of its own, so that no height is computed for it.
  void AddPoint(std::optional<double> height, bool placed);
  // A sight from `station` to `target` (points added before) that rises by `rise`: instrument
  // height - target height + slope distance times the cosine of the zenith angle.
  void AddSight(uint32_t station, uint32_t target, double rise);
  // Once every sight is in: the sights that waited for their station's height give theirs.
  void Settle();
  // The height found for a point that had none.
  std::optional<double> Found(uint32_t point) const;

 private:
  // A large book places a million points: nine bytes each.
  enum class Kind : uint8_t { kGiven, kComputed, kFound, kWithout };
  struct Sight {
    uint32_t station, target;
    double rise;
  };
  // Whether the sight gave its target a height.
  bool Take(const Sight& sight);

  std::vector<double> heights_;  // given or found
  std::vector<Kind> kinds_;
  // Sights from a computed station without a height yet: few, as a book's stations mostly come
  // first.
  std::vector<Sight> waiting_;
};

}  // namespace survey
