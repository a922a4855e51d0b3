// ProvisionalHeights: the heights of the points a provisional computation places. A point it
// places (one without a position of its own) and without a height takes that of the first sight
// that gives one: its station's height plus the instrument height, less the target height, plus
// the vertical component of the slope distance. A point so given a height passes it on to the
// targets of its own setups.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace survey {

class ProvisionalHeights {
 public:
  // A point as first met, with its own height or none; `placed` where it has a position of its
  // own, so that no height is computed for it.
  void AddPoint(int32_t point, std::optional<double> height, bool placed);
  // A sight from `station` (a point added before) to `target` that rises by `rise`: instrument
  // height - target height + slope distance times the cosine of the zenith angle.
  void AddSight(int32_t station, int32_t target, double rise);
  // Once every sight is in: the sights that waited for their station's height give theirs.
  void Settle();
  // The height found for a point that had none.
  std::optional<double> Found(int32_t point) const;

 private:
  struct Sight {
    int32_t station, target;
    double rise;
  };
  std::optional<double> HeightOf(int32_t point) const;
  // Whether the sight gave its target a height.
  bool Take(const Sight& sight);

  std::unordered_map<int32_t, double> given_, found_;
  std::unordered_set<int32_t> computed_;  // without a position and a height of their own
  // Sights from a station without a height yet: few, as a book's stations mostly come first.
  std::vector<Sight> waiting_;
};

}  // namespace survey
