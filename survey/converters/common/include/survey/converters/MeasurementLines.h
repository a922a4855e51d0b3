// The line of the book's record that gave each measurement, by the measurement's id in its set,
// kept from the reading until the merge ends: the merge names the line of a sight it warns of.
// A converter answers IBookMeasurementLines from them.
#pragma once

#include <cstdint>
#include <vector>

#include "com/Unknown.h"

namespace survey::converters {

class MeasurementLines {
 public:
  // The measurement `id` was given at `line`.
  void Add(int32_t id, int32_t line);
  void Clear() { lines_ = {}; }
  // As IBookMeasurementLines::MeasurementLine answers.
  HRESULT MeasurementLine(int32_t id, int32_t* line) const;

 private:
  std::vector<int32_t> lines_;  // by id; 0 for none
};

}  // namespace survey::converters
