/*
 * Keeps point records by index, with at most one registered view for each. Find turns a number
 * into the index the other calls take. The view set last stays outside the map until another
 * index's view displaces it.
 */
#include "PointRecords.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace surveycore {

static_assert(sizeof(PointRecord) == 48);

PointRecords::~PointRecords() {
  // Both holders are emptied before the calls, so a view that calls ForgetView meanwhile cannot
  // disturb the loop.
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
  // Drops an older entry, so an index is never in both places.
  if (!views_.empty()) views_.erase(index);
  lastViewIndex_ = index;
  lastView_ = view;
}

void PointRecords::ForgetView(uint32_t index, const PointView* view) {
  if (lastView_ && lastViewIndex_ == index) {
    // A view already replaced must not remove its successor.
    if (lastView_ == view) lastView_ = nullptr;
    return;
  }
  if (views_.empty()) return;
  if (auto it = views_.find(index); it != views_.end() && it->second == view) views_.erase(it);
}

uint32_t PointRecords::Append(const PointRecord& record) {
  if (records_.Size() == UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "Too many points");
  const auto index = static_cast<uint32_t>(records_.Size());
  records_.Append(record);
  last_ = record.number;
  return index;
}

std::optional<uint32_t> PointRecords::Find(int32_t number) const {
  // After index 4 is found, index 5 is tried before searching.
  if (nextFound_ < records_.Size() && At(nextFound_).number == number) return nextFound_++;
  const std::optional<size_t> found = records_.Find(number);
  if (!found) return std::nullopt;
  nextFound_ = static_cast<uint32_t>(*found + 1);
  return static_cast<uint32_t>(*found);
}

}  // namespace surveycore
