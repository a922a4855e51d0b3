#include "PointRecords.h"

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
  const auto index = static_cast<uint32_t>(records_.size());
  records_.emplace_back(record);
  return index;
}

std::optional<int32_t> PointRecords::LastNumber() const {
  if (records_.size() == 0) return std::nullopt;
  return records_[records_.size() - 1].number;
}

std::optional<uint32_t> PointRecords::Find(int32_t number) const {
  if (nextFound_ < records_.size() && (*this)[nextFound_].number == number) return nextFound_++;
  size_t low = 0, high = records_.size();  // the record sought is in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int32_t at = (*this)[static_cast<uint32_t>(middle)].number;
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
