// WaitingBlocks: where a merger keeps its waiting points' values (HeldValues packed), each block
// named by a handle, its place in a run of pages that live in a spill file behind a small window
// (SpillPages): a book's million points wait at their own bytes each and cost the process the
// window. Blocks are carved one after another, as the points are added, placed and written, so
// that those are read in runs. A block no larger than a page lies within one and is read in
// place; a larger one is read through a copy. A freed block is left where it lies: the last one
// carved is carved again at once, and the last one freed by the next that fits it (a point made
// again and waiting again keeps its place), others not, until the freed bytes outweigh both those
// held and the window: the holder then moves those held into new pages (Compact), so that the
// file stays under twice the larger of the two and a block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "HeldValues.h"
#include "surveycore/SpillPages.h"

namespace surveycore {

class WaitingBlocks {
 public:
  // A block's place; 0 for none (values that hold nothing).
  using Handle = uint64_t;
  static constexpr size_t kPageBytes = size_t{32} << 10;
  static constexpr size_t kWindowPages = 16;

  explicit WaitingBlocks(size_t pageBytes = kPageBytes, size_t windowPages = kWindowPages);
  WaitingBlocks(const WaitingBlocks&) = delete;
  WaitingBlocks& operator=(const WaitingBlocks&) = delete;

  // Keeps `values` packed in a new block (they are then empty); its handle. Throws std::bad_alloc
  // or std::system_error (a block of the file not read back), with the values unchanged.
  Handle Keep(HeldValues& values);
  // The values packed at `handle`, read where they lie until the next call of these blocks.
  // Throws as Keep.
  const void* Read(Handle handle);
  // `values` take those packed at `handle`, whose block is freed. Throws as Keep, unchanged.
  void Take(Handle handle, HeldValues& values);
  // Drops what the values packed at `handle` own, and frees their block. Where the file does not
  // give them back, what they own is lost to the process rather than freed twice.
  void Drop(Handle handle) noexcept;

  // Whether the bytes freed outweigh those held and the window: time to Compact.
  bool WorthCompacting() const noexcept {
    return Freed() > std::max(held_, pages_->PageBytes() * windowPages_);
  }
  // Moves every block held into new pages, one after another in the order `forEach` names them:
  // `forEach(move)` calls `move(handle)` for each block's handle, and again with the same handles
  // in the same order, where `move` then answers the block's new handle, to be kept. Nothing
  // moves where a block is not read back or no memory is left.
  template <class ForEach>
  void Compact(ForEach forEach);

  // The bytes held and freed, and the bytes of pages in the file: for tests.
  size_t Held() const noexcept { return held_; }
  size_t Freed() const noexcept { return freed_ + spareBytes_; }

 private:
  static constexpr Handle kFirst = 4;  // so that no block is at 0

  // The place of a block of `bytes` carved at `end`; `end` then follows it.
  Handle Place(Handle& end, size_t bytes) const noexcept;
  // Carves a block of `bytes` with room in the pages. Throws as Keep, nothing carved.
  Handle Carve(size_t bytes);
  void Free(Handle handle, size_t bytes) noexcept;
  // Copies the block at `handle` of `from` to a new block of these; its bytes.
  size_t CopyIn(WaitingBlocks& from, Handle handle);
  // Takes the pages and counts of `other`, which gets these.
  void Swap(WaitingBlocks& other) noexcept;

  size_t windowPages_;
  std::unique_ptr<SpillPages> pages_;
  Handle end_;        // where the next block is carved
  size_t held_ = 0;   // bytes of the blocks carved and not freed
  size_t freed_ = 0;  // bytes before end_ not held, the spare block's left out
  Handle spare_ = 0;  // the block freed last, for the next block it has room for
  size_t spareBytes_ = 0;
  size_t blocks_ = 0;
  std::vector<uint32_t> copy_;  // a block read across pages
};

template <class ForEach>
void WaitingBlocks::Compact(ForEach forEach) {
  WaitingBlocks moved(pages_->PageBytes(), windowPages_);
  // The sizes of the blocks moved, in their order, so that their new places are found without
  // reading them again, which can fail: in 4-byte words, 0 for one of more than 65535.
  std::vector<uint16_t> words;
  std::vector<size_t> larger;
  try {
    words.reserve(blocks_);
    forEach([&](Handle handle) -> std::optional<Handle> {
      const size_t bytes = moved.CopyIn(*this, handle);
      const size_t word = (bytes + 3) / 4;
      words.push_back(word > UINT16_MAX ? 0 : static_cast<uint16_t>(word));
      if (words.back() == 0) larger.push_back(bytes);
      return std::nullopt;
    });
  } catch (const std::exception&) {
    return;  // the blocks stay where they are
  }
  Handle end = kFirst;
  size_t next = 0, nextLarger = 0;
  forEach([&](Handle) -> std::optional<Handle> {
    const uint16_t word = words[next++];
    return Place(end, word != 0 ? size_t{word} * 4 : larger[nextLarger++]);
  });
  Swap(moved);
}

}  // namespace surveycore
