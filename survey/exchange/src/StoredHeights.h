// StoredHeights: the heights the placed points of a provisional pass show (a point's own, else
// its coordinate part's), read together by their mergers: read alone, each would be a round trip
// to a server's database, and a point waiting as its values would be made again.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace survey {

class MergeRecords;
class ProvisionalPoints;

class StoredHeights {
 public:
  explicit StoredHeights(const MergeRecords& records) : records_(records) {}

  // Reads the heights the points of these records (rows of the merge records) show, those read
  // before let go.
  void Read(const std::vector<uint32_t>& rows);
  // The height the point of the record at `row` shows, as read, else read alone now; none where
  // it shows none.
  std::optional<double> Of(uint32_t row);
  // Gives the placed point at `row` of `points` the height it shows, once.
  void GiveTo(ProvisionalPoints& points, uint32_t row);

 private:
  const MergeRecords& records_;
  std::unordered_map<uint32_t, double> read_;  // NaN: none
};

}  // namespace survey
