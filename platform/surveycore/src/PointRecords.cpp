#include "PointRecords.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace surveycore {

static_assert(sizeof(PointRecord) == 48);

PointRecords::~PointRecords() {
  if (PointView* view = std::exchange(lastView_, nullptr)) view->KeepOwnValues();
  for (const auto& [index, view] : std::exchange(views_, {})) view->KeepOwnValues();
}

PointView* PointRecords::View(uint32_t index) const {
  if (lastView_ && lastViewIndex_ == index) return lastView_;
  if (views_.empty()) return nullptr;
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : it->second;
}

void PointRecords::SetView(uint32_t index, PointView* view) {
  if (lastView_ && lastViewIndex_ != index) views_[lastViewIndex_] = lastView_;
  if (!views_.empty()) views_.erase(index);
  lastViewIndex_ = index;
  lastView_ = view;
}

void PointRecords::ForgetView(uint32_t index, const PointView* view) {
  if (lastView_ && lastViewIndex_ == index) {
    if (lastView_ == view) lastView_ = nullptr;
    return;
  }
  if (views_.empty()) return;
  if (auto it = views_.find(index); it != views_.end() && it->second == view) views_.erase(it);
}

uint32_t PointRecords::Append(const PointRecord& record) {
  if (size_ == UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "Too many points");
  const uint32_t index = size_;
  records_.Reach(index);
  records_.Set(index, record);
  if (index % Cells::kPageCells == 0) pageFirsts_.push_back(record.number);
  last_ = record.number;
  return size_++;
}

std::optional<uint32_t> PointRecords::Find(int32_t number) const {
  if (nextFound_ < size_ && At(nextFound_).number == number) return nextFound_++;
  // The page whose first number is the last at or below the one sought, then its records.
  auto page = std::upper_bound(pageFirsts_.begin(), pageFirsts_.end(), number);
  if (page == pageFirsts_.begin()) return std::nullopt;
  size_t low = static_cast<size_t>(page - 1 - pageFirsts_.begin()) * Cells::kPageCells;
  size_t high = std::min<size_t>(size_, low + Cells::kPageCells);  // sought in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int32_t at = At(static_cast<uint32_t>(middle)).number;
    if (at == number) {
      nextFound_ = static_cast<uint32_t>(middle + 1);
      return static_cast<uint32_t>(middle);
    }
    if (at < number)
      low = middle + 1;
    else
      high = middle;
  }
  return std::nullopt;
}

}  // namespace surveycore
