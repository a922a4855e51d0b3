#include "ObservationRecords.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

namespace surveycore {

// Records are read and written whole, as the file holds them.
static_assert(sizeof(ObservationRecord) == 40);

ObservationRecords::ObservationRecords() = default;
ObservationRecords::~ObservationRecords() {
  if (RecordView* view = std::exchange(lastView_, {}).view) view->KeepOwnValues();
  for (const auto& [index, live] : std::exchange(views_, {})) live.view->KeepOwnValues();
}

int32_t ObservationRecords::NameOf(const com::Bstr& name) {
  return name.IsNull() ? ObservationRecord::kNoName : NameOf(std::string_view(name.str()));
}

int32_t ObservationRecords::NameOf(std::string_view name) {
  uint64_t head = 0;
  if (!name.empty()) std::memcpy(&head, name.data(), std::min(name.size(), sizeof head));
  size_t at = 0;
  for (; at < recent_.size(); ++at) {
    const RecentName& given = recent_[at];
    if (given.head == head && given.text.size() == name.size() &&
        given.number != ObservationRecord::kNoName &&
        (name.size() <= sizeof head ||
         std::memcmp(given.text.data() + sizeof head, name.data() + sizeof head,
                     name.size() - sizeof head) == 0))
      break;
  }
  RecentName met;
  if (at < recent_.size()) {
    met = recent_[at];
  } else {
    met.number = NumberOf(name);
    met.head = head;
    met.text = NameText(met.number);
    at = recent_.size() - 1;
  }
  for (; at > 0; --at) recent_[at] = recent_[at - 1];
  recent_[0] = met;
  return met.number;
}

int32_t ObservationRecords::NumberOf(std::string_view name) {
  const auto hash = static_cast<uint32_t>(std::hash<std::string_view>()(name));
  if (slots_.empty()) MakeNameTable(1024);
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  for (; slots_[at].number != ObservationRecord::kNoName; at = (at + 1) & mask)
    if (slots_[at].hash == hash && NameText(slots_[at].number) == name) return slots_[at].number;
  const auto number = static_cast<int32_t>(names_.size());
  names_.push_back(nameTexts_.Add(name));
  slots_[at] = {hash, number};
  if (names_.size() * 4 > slots_.size() * 3) MakeNameTable(slots_.size() * 2);
  return number;
}

void ObservationRecords::MakeNameTable(size_t slots) {
  while (names_.size() * 4 > slots * 3) slots *= 2;
  std::vector<NameSlot> made(slots);
  const size_t mask = slots - 1;
  auto put = [&](const NameSlot& slot) {
    size_t to = slot.hash & mask;
    while (made[to].number != ObservationRecord::kNoName) to = (to + 1) & mask;
    made[to] = slot;
  };
  if (!slots_.empty()) {
    for (const NameSlot& slot : slots_)
      if (slot.number != ObservationRecord::kNoName) put(slot);
  } else {
    for (size_t number = 0; number < names_.size(); ++number) {
      const auto n = static_cast<int32_t>(number);
      put({static_cast<uint32_t>(std::hash<std::string_view>()(NameText(n))), n});
    }
  }
  slots_ = std::move(made);
}

void ObservationRecords::LetNameTableGo() {
  slots_ = std::vector<NameSlot>();
  names_.shrink_to_fit();
}

std::string_view ObservationRecords::NameText(int32_t name) const {
  if (name == ObservationRecord::kNoName) return {};
  return nameTexts_.At(names_[static_cast<size_t>(name)]);
}

com::Bstr ObservationRecords::Name(int32_t name) const {
  return name == ObservationRecord::kNoName ? com::Bstr() : com::Bstr(NameText(name));
}

uint32_t ObservationRecords::Append(const ObservationRecord& record) {
  if (count_ == UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "Too many observations");
  if (!file_) file_ = std::make_unique<SpillFile>();
  file_->Append(&record, sizeof record);
  last_ = record.number;
  return static_cast<uint32_t>(count_++);
}

ObservationRecord ObservationRecords::At(uint32_t index) const {
  ObservationRecord record;
  ReadBlock(index, 1, &record);
  return record;
}

void ObservationRecords::Put(uint32_t index, const ObservationRecord& record) {
  file_->Write(uint64_t{index} * sizeof record, &record, sizeof record);
}

std::optional<uint32_t> ObservationRecords::Find(int32_t number) const {
  size_t low = 0, high = count_;  // the record sought is in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    int32_t at = 0;
    file_->Read(middle * sizeof(ObservationRecord), &at, sizeof at);
    if (at == number) return static_cast<uint32_t>(middle);
    if (at < number)
      low = middle + 1;
    else
      high = middle;
  }
  return std::nullopt;
}

void ObservationRecords::SetView(uint32_t index, IUnknown* identity, RecordView* view) {
  if (lastView_.view) views_[lastViewIndex_] = lastView_;
  lastViewIndex_ = index;
  lastView_ = {identity, view};
}

void ObservationRecords::ForgetView(uint32_t index) {
  if (lastView_.view && lastViewIndex_ == index)
    lastView_ = {};
  else
    views_.erase(index);
}

IUnknown* ObservationRecords::View(uint32_t index) const {
  if (lastView_.view && lastViewIndex_ == index) return lastView_.identity;
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : it->second.identity;
}

void ObservationRecords::ReadBlock(uint32_t first, size_t count, ObservationRecord* into) const {
  file_->Read(uint64_t{first} * sizeof *into, into, count * sizeof *into);
}

}  // namespace surveycore
