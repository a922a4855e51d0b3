// SpilledRows: rows of survey objects set aside in a SpillFile while they wait for their write,
// so that a merger holding a million of them keeps a few bytes of each in memory rather than
// the objects. Rows are read back through a window of the file: in the order they were put, a
// file read serves many.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ObjectValues.h"
#include "SurveyStore.h"
#include "surveycore/SpillFile.h"

namespace surveycore {

class SpilledRows {
 public:
  // A row but for its values (and its oid, which is not kept).
  struct Head {
    int32_t survey = 0;
    int32_t kind = 0;
    std::optional<std::pair<double, double>> position;
    std::span<const RelationRow> relations;
  };

  // Sets a row aside, its values those `values` gives the sink it is handed (an object's, named
  // by numbers: no name is compared); answers where it begins, or nothing for a row with a value
  // other than a number or a text (an object, an array), which only an object holds. Throws
  // std::system_error when the file cannot be made or written, std::bad_alloc.
  std::optional<uint64_t> Put(const Head& head, const std::function<void(ValueSink&)>& values);
  // The row set aside at `at`, its oid 0. Throws std::system_error when it cannot be read.
  void Get(uint64_t at, ObjectRow& row) const;

 private:
  std::optional<SpillFile> file_;  // made with the first row
  std::vector<unsigned char> encoded_;
  mutable std::vector<unsigned char> window_;
  mutable uint64_t windowAt_ = 0;
};

}  // namespace surveycore
