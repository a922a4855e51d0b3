#include "surveycore/SpillPages.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>

namespace surveycore {
namespace {

// At most this many pages a read, and a quarter of the window: a read costs about what a dozen
// pages more in it do (a call's cost is mostly its entry into the kernel, not the bytes).
constexpr uint32_t kReadAhead = 16;
// At most this many pages a write: as many as one scattered write takes.
constexpr uint32_t kWriteRun = 16;

}  // namespace

SpillPages::SpillPages(size_t pageBytes, size_t cachedPages)
    : pageBytes_(pageBytes), cachedPages_(cachedPages) {
  if (pageBytes == 0 || cachedPages < 3)
    throw std::invalid_argument("A window of pages needs a size and room for three");
}

SpillPages::~SpillPages() = default;

void SpillPages::Reach(uint32_t page) {
  while (page >= slotOf_.size()) {
    const auto made = static_cast<uint32_t>(slotOf_.size());
    const uint32_t slot = FreeSlot();
    slotOf_.push_back(slot);
    slots_[slot] = {made, true, true};
    std::memset(memory_[slot].get(), 0, pageBytes_);
  }
}

uint32_t SpillPages::FreeSlot() {
  if (slots_.size() < cachedPages_ || unbounded_) {
    slots_.emplace_back();
    // Not zeroed: a slot given out is filled whole, zeroed by Reach or read by Load.
    memory_.push_back(std::make_unique_for_overwrite<std::byte[]>(pageBytes_));
    return static_cast<uint32_t>(slots_.size() - 1);
  }
  for (;; hand_ = (hand_ + 1) % static_cast<uint32_t>(slots_.size())) {
    Slot& slot = slots_[hand_];
    // A slot without a page is one just given out, still to be filled.
    if (slot.page == kNone || slot.page == last_[0] || slot.page == last_[1]) continue;
    if (slot.used) {
      slot.used = false;
      continue;
    }
    if (slot.dirty && !WriteBack(hand_)) {
      // The file takes no more (a full disk): the pages stay in memory rather than be lost.
      unbounded_ = true;
      return FreeSlot();
    }
    if (slot.ahead) run_ = std::max(run_ - 1, 2u);
    slotOf_[slot.page] = kNone;
    slot = {};
    const uint32_t freed = hand_;
    hand_ = (hand_ + 1) % static_cast<uint32_t>(slots_.size());
    return freed;
  }
}

bool SpillPages::WriteBack(uint32_t slot) {
  const uint64_t offset = uint64_t{slots_[slot].page} * pageBytes_;
  try {
    if (!file_) file_ = std::make_unique<SpillFile>();
    if (offset < file_->Size()) {
      WriteBackRun(slot);
    } else {
      // Pages still in the window before it get their places now (appends are gathered: pages
      // mostly leave in the order they were made).
      static const std::byte zeros[4096]{};
      while (file_->Size() < offset)
        file_->Append(
            zeros, static_cast<size_t>(std::min<uint64_t>(sizeof zeros, offset - file_->Size())));
      file_->Append(memory_[slot].get(), pageBytes_);
    }
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void SpillPages::WriteBackRun(uint32_t slot) {
  // Pages leave mostly in the order of their numbers: the changed ones after this page in the
  // window go with it, in the same call, and leave later unchanged. Not the last two asked for:
  // their bytes may still be changed where they are, unmarked.
  const uint32_t first = slots_[slot].page;
  const void* places[kWriteRun] = {memory_[slot].get()};
  std::array<uint32_t, kWriteRun> run{slot};
  uint32_t count = 1;
  for (uint32_t page = first + 1; count < kWriteRun && page < slotOf_.size(); ++page, ++count) {
    const uint32_t at = slotOf_[page];
    if (at == kNone || !slots_[at].dirty || page == last_[0] || page == last_[1] ||
        uint64_t{page + 1} * pageBytes_ > file_->Size())
      break;
    places[count] = memory_[at].get();
    run[count] = at;
  }
  file_->WriteScattered(uint64_t{first} * pageBytes_, places, count, pageBytes_);
  for (uint32_t i = 1; i < count; ++i) slots_[run[i]].dirty = false;
}

std::byte* SpillPages::Ask(uint32_t page, bool change) {
  if (page != last_[0]) {
    // Mostly a page in the window, not read ahead: no more to do than to make it the last.
    if (page < slotOf_.size() && slotOf_[page] != kNone && !slots_[slotOf_[page]].ahead) {
      last_[1] = last_[0];
      last_[0] = page;
    } else {
      Bring(page);
    }
  }
  const uint32_t at = slotOf_[page];
  Slot& slot = slots_[at];
  slot.used = true;
  slot.dirty = slot.dirty || change;
  lastDirty_ = slot.dirty;
  lastBytes_ = memory_[at].get();
  return lastBytes_;
}

void SpillPages::Bring(uint32_t page) {
  if (page >= slotOf_.size()) throw std::out_of_range("A page past the last");
  if (slotOf_[page] == kNone) {
    Load(page);
  } else if (Slot& slot = slots_[slotOf_[page]]; slot.ahead) {
    slot.ahead = false;
    run_ = std::min(run_ + 1, kReadAhead);
  }
  last_[1] = last_[0];
  last_[0] = page;
}

void SpillPages::Load(uint32_t page) {
  // A page out of the window was written back when it left it.
  const uint32_t most = std::min(run_, static_cast<uint32_t>(cachedPages_ / 4));
  uint32_t run = 1;
  while (run < most && page + run < slotOf_.size() && slotOf_[page + run] == kNone) ++run;
  // The slots first: a page leaving may be written back, never to the run, which is out of the
  // window.
  uint32_t slots[kReadAhead];
  for (uint32_t i = 0; i < run; ++i) slots[i] = FreeSlot();
  void* places[kReadAhead];
  for (uint32_t i = 0; i < run; ++i) places[i] = memory_[slots[i]].get();
  file_->ReadScattered(uint64_t{page} * pageBytes_, places, run, pageBytes_);
  for (uint32_t i = 0; i < run; ++i) {
    const uint32_t brought = page + i;
    slotOf_[brought] = slots[i];
    // A page read ahead and never asked for is the first to leave again.
    slots_[slots[i]] = {brought, false, i == 0, i > 0};
  }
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
  std::vector<uint32_t>().swap(slotOf_);
  std::vector<Slot>().swap(slots_);
  std::vector<std::unique_ptr<std::byte[]>>().swap(memory_);
  hand_ = 0;
  run_ = 2;
  last_[0] = last_[1] = kNone;
  file_.reset();
  unbounded_ = false;
}

}  // namespace surveycore
