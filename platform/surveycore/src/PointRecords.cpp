#include "PointRecords.h"

#include <utility>

namespace surveycore {

PointRecords::~PointRecords() {
  for (uint32_t i = 0; i < size_; ++i)
    if (PointView* view = std::exchange((*this)[i].view, nullptr)) view->KeepOwnValues();
}

uint32_t PointRecords::Append(const PointRecord& record) {
  const auto index = static_cast<uint32_t>(size_);
  if ((index & (kBlock - 1)) == 0) blocks_.push_back(std::make_unique<PointRecord[]>(kBlock));
  (*this)[index] = record;
  ++size_;
  return index;
}

std::optional<int32_t> PointRecords::LastNumber() const {
  if (size_ == 0) return std::nullopt;
  return (*this)[static_cast<uint32_t>(size_ - 1)].number;
}

std::optional<uint32_t> PointRecords::Find(int32_t number) const {
  size_t low = 0, high = size_;  // the record sought is in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int32_t at = (*this)[static_cast<uint32_t>(middle)].number;
    if (at == number) return static_cast<uint32_t>(middle);
    if (at < number)
      low = middle + 1;
    else
      high = middle;
  }
  return std::nullopt;
}

}  // namespace surveycore
