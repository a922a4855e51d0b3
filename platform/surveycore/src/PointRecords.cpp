#include "PointRecords.h"

#include <algorithm>
#include <utility>

namespace surveycore {

PointRecords::~PointRecords() {
  for (PointRecord& record : records_)
    if (PointView* view = std::exchange(record.view, nullptr)) view->KeepOwnValues();
}

uint32_t PointRecords::Append(const PointRecord& record) {
  records_.push_back(record);
  return static_cast<uint32_t>(records_.size() - 1);
}

std::optional<int32_t> PointRecords::LastNumber() const {
  if (records_.empty()) return std::nullopt;
  return records_.back().number;
}

std::optional<uint32_t> PointRecords::Find(int32_t number) const {
  auto at =
      std::lower_bound(records_.begin(), records_.end(), number,
                       [](const PointRecord& record, int32_t n) { return record.number < n; });
  if (at == records_.end() || at->number != number) return std::nullopt;
  return static_cast<uint32_t>(at - records_.begin());
}

}  // namespace surveycore
