// StationParts: the coordinate parts of the stations whose heights a provisional pass reads next,
// read together and held while it reads them. A point holds a stored part by its id: read alone,
// each part would be a round trip to a server's database; held, the point's Related finds it.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace survey {

class MergeRecords;

class StationParts {
 public:
  // Reads the parts of the points of these records (rows of `records`) and holds them, those held
  // before let go. A part not read is left to be read when its point is asked for it.
  void Hold(const MergeRecords& records, const std::vector<uint32_t>& rows);

 private:
  std::vector<com::ComPtr<IUnknown>> held_;
};

}  // namespace survey
