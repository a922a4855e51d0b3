// WaitingBlocks: the memory a merger keeps its waiting points' values in (HeldValues packed),
// carved one block after another from slabs of 256 KB of their own (com::MapAligned): a book's
// hundred thousand points so wait at their own bytes each, without a pooled slot's rounding or a
// heap chunk's head. A slab goes back to the system once every block carved from it is freed;
// the slabs left go with the set.
#pragma once

#include <cstddef>

namespace surveycore {

class WaitingBlocks {
 public:
  WaitingBlocks() = default;
  WaitingBlocks(const WaitingBlocks&) = delete;
  WaitingBlocks& operator=(const WaitingBlocks&) = delete;
  // Frees every slab, with the blocks still carved from it, and every large block.
  ~WaitingBlocks();

  // `bytes` aligned for 4-byte numbers; null for none. Throws std::bad_alloc.
  void* Carve(size_t bytes);
  // Gives back the `bytes` at `block`, which Carve gave; nothing for null. The block carved last
  // is carved again at once; another's room waits for its slab to empty.
  void Free(void* block, size_t bytes) noexcept;

  // The slabs held: for tests.
  size_t Slabs() const noexcept;

 private:
  struct Slab;
  struct Large;

  Slab* slabs_ = nullptr;   // the one carved from first
  Large* large_ = nullptr;  // the heap's blocks, too large for a slab
};

}  // namespace surveycore
