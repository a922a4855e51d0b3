#include "SpillPages.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace surveycore {

SpillPages::SpillPages(size_t pageBytes, size_t cachedPages)
    : pageBytes_(pageBytes), cachedPages_(cachedPages) {
  if (pageBytes == 0 || cachedPages < 3)
    throw std::invalid_argument("A window of pages needs a size and room for three");
}

SpillPages::~SpillPages() = default;

void SpillPages::Reach(uint32_t page) {
  while (page >= pages_.size()) {
    const auto made = static_cast<uint32_t>(pages_.size());
    const uint32_t slot = FreeSlot();
    pages_.push_back({slot, kNone});
    slots_[slot] = {made, true, true};
    std::memset(memory_[slot].get(), 0, pageBytes_);
  }
}

uint32_t SpillPages::FreeSlot() {
  if (slots_.size() < cachedPages_ || unbounded_) {
    slots_.emplace_back();
    memory_.push_back(std::make_unique<std::byte[]>(pageBytes_));
    return static_cast<uint32_t>(slots_.size() - 1);
  }
  for (;; hand_ = (hand_ + 1) % static_cast<uint32_t>(slots_.size())) {
    Slot& slot = slots_[hand_];
    if (slot.page == last_[0] || slot.page == last_[1]) continue;
    if (slot.used) {
      slot.used = false;
      continue;
    }
    if (slot.dirty && !WriteBack(hand_)) {
      // The file takes no more (a full disk): the pages stay in memory rather than be lost.
      unbounded_ = true;
      return FreeSlot();
    }
    pages_[slot.page].slot = kNone;
    slot = {};
    const uint32_t freed = hand_;
    hand_ = (hand_ + 1) % static_cast<uint32_t>(slots_.size());
    return freed;
  }
}

bool SpillPages::WriteBack(uint32_t slot) {
  Where& page = pages_[slots_[slot].page];
  try {
    if (!file_) file_ = std::make_unique<SpillFile>();
    if (page.filed == kNone) {
      file_->Append(memory_[slot].get(), pageBytes_);
      page.filed = filedPages_++;
    } else {
      file_->Write(uint64_t{page.filed} * pageBytes_, memory_[slot].get(), pageBytes_);
    }
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void SpillPages::Bring(uint32_t page) {
  if (page >= pages_.size()) throw std::out_of_range("A page past the last");
  if (pages_[page].slot == kNone) {
    const uint32_t slot = FreeSlot();
    file_->Read(uint64_t{pages_[page].filed} * pageBytes_, memory_[slot].get(), pageBytes_);
    pages_[page].slot = slot;
    slots_[slot] = {page, false, true};
  }
  last_[1] = last_[0];
  last_[0] = page;
}

void SpillPages::ReadBytes(uint64_t offset, void* data, size_t size) {
  auto* bytes = static_cast<std::byte*>(data);
  while (size > 0) {
    const auto page = static_cast<uint32_t>(offset / pageBytes_);
    const size_t at = offset % pageBytes_;
    const size_t part = std::min(size, pageBytes_ - at);
    std::memcpy(bytes, Read(page) + at, part);
    bytes += part;
    offset += part;
    size -= part;
  }
}

void SpillPages::WriteBytes(uint64_t offset, const void* data, size_t size) {
  const auto* bytes = static_cast<const std::byte*>(data);
  while (size > 0) {
    const auto page = static_cast<uint32_t>(offset / pageBytes_);
    const size_t at = offset % pageBytes_;
    const size_t part = std::min(size, pageBytes_ - at);
    Reach(page);
    std::memcpy(Write(page) + at, bytes, part);
    bytes += part;
    offset += part;
    size -= part;
  }
}

void SpillPages::Reset() {
  std::vector<Where>().swap(pages_);
  std::vector<Slot>().swap(slots_);
  std::vector<std::unique_ptr<std::byte[]>>().swap(memory_);
  hand_ = 0;
  last_[0] = last_[1] = kNone;
  file_.reset();
  filedPages_ = 0;
  unbounded_ = false;
}

}  // namespace surveycore
