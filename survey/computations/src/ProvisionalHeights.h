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

#include "surveycore/SpillPages.h"

namespace survey {

class ProvisionalHeights {
 public:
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
  enum class Kind : uint8_t { kGiven, kComputed, kFound, kWithout };
  struct Point {
    double height;  // given or found
    Kind kind;
  };
  struct Sight {
    uint32_t station, target;
    double rise;
  };
  // A large book places a million points, added and asked for setup by setup: they wait in a
  // spill file behind a window.
  static constexpr size_t kWindowPages = 32;

  // Whether the sight gave its target a height.
  bool Take(const Sight& sight);
  Kind KindOf(uint32_t point) const { return points_.Get(point).kind; }

  surveycore::SpillCells<Point> points_{kWindowPages};
  uint32_t count_ = 0;
  // Sights from a computed station without a height yet: few, as a book's stations mostly come
  // first.
  std::vector<Sight> waiting_;
};

}  // namespace survey
