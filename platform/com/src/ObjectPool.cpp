#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "com/ObjectPool.h"

namespace com {

#ifdef COM_POOL_PLAIN_HEAP

void* PoolAllocate(std::size_t size) noexcept {
  return ::operator new(size, std::nothrow);
}

void PoolFree(void* slot, std::size_t) noexcept {
  ::operator delete(slot);
}

#else

namespace {

constexpr std::size_t kBlockSize = std::size_t{2} << 20;
constexpr std::size_t kSlotAlignment = 8;
constexpr std::size_t kLargestSlot = 512;  // larger objects come from the heap

struct FreeSlot {
  FreeSlot* next;
};
struct SizeClass;

// The head of a block, in its first bytes; the slots follow.
struct Block {
  SizeClass* owner = nullptr;
  Block* previous = nullptr;  // in the owner's list of blocks with room
  Block* next = nullptr;
  FreeSlot* freed = nullptr;
  std::byte* fresh = nullptr;  // the slots from here on were never handed out
  std::byte* ready = nullptr;  // the pages from here on are still to be taken from the system
  std::size_t live = 0;
  bool listed = false;
};

struct SizeClass {
  Block* withRoom;  // most recently given room first
};

constexpr std::size_t kFirstSlot = (sizeof(Block) + kSlotAlignment - 1) & ~(kSlotAlignment - 1);

// Held for a few instructions at a time, where a mutex's calls would cost more than the work.
class SpinLock {
 public:
  void lock() {
    if (held_.test_and_set(std::memory_order_acquire)) [[unlikely]]
      Wait();
  }
  void unlock() { held_.clear(std::memory_order_release); }

 private:
  // Out of line, so that a lock taken at once costs its exchange alone.
  [[gnu::noinline]] void Wait() {
    while (held_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }

  std::atomic_flag held_;  // clear
};

SpinLock poolLock;
SizeClass sizeClasses[kLargestSlot / kSlotAlignment];

std::size_t SlotSize(const SizeClass& sizeClass) {
  return static_cast<std::size_t>(&sizeClass - sizeClasses + 1) * kSlotAlignment;
}

void Link(SizeClass& sizeClass, Block* block) {
  block->previous = nullptr;
  block->next = sizeClass.withRoom;
  if (block->next) block->next->previous = block;
  sizeClass.withRoom = block;
  block->listed = true;
}

void Unlink(SizeClass& sizeClass, Block* block) {
  (block->previous ? block->previous->next : sizeClass.withRoom) = block->next;
  if (block->next) block->next->previous = block->previous;
  block->listed = false;
}

// `size` bytes (a power of two, whole pages) aligned to their size; null when no memory is left.
void* MapAligned(std::size_t size) noexcept {
  void* mapped =
      mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + size - 1) & ~(size - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t end = start + 2 * size;
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  // Small pages, taken as they are used, also where the system would back every mapping with
  // huge pages: as huge pages, each pool size's newest block held its whole 2 MB while mostly
  // unused.
  madvise(reinterpret_cast<void*>(aligned), size, MADV_NOHUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void UnmapAligned(void* pages, std::size_t size) noexcept {
  munmap(pages, size);
}

// A block aligned to its size, so that a slot finds its block from its address alone.
Block* NewBlock(SizeClass& sizeClass) {
  auto* first = static_cast<std::byte*>(MapAligned(kBlockSize));
  if (!first) return nullptr;
  return new (first) Block{.owner = &sizeClass, .fresh = first + kFirstSlot, .ready = first};
}

// A page first touched costs a fault, under a hypervisor several microseconds; pages asked for
// together in one call cost about half as much each. The slots ahead of the fresh ones are taken
// so, an eighth of what the block has handed out at a time (from one page to 64 KB): what a size
// leaves unused stays small.
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kMostReady = 64 << 10;
bool populateRefused = false;  // a kernel without MADV_POPULATE_WRITE: pages come by fault

void MakeReady(Block* block, std::byte* upTo) {
  auto* start = reinterpret_cast<std::byte*>(block);
  const std::size_t used = static_cast<std::size_t>(block->fresh - start);
  const std::size_t ahead = std::clamp(used / 8, kPageSize, kMostReady) & ~(kPageSize - 1);
  std::byte* const end = std::min(
      start + kBlockSize,
      std::max(block->ready + ahead, start + ((upTo - start + kPageSize - 1) & ~(kPageSize - 1))));
#ifdef MADV_POPULATE_WRITE
  if (!populateRefused &&
      madvise(block->ready, static_cast<std::size_t>(end - block->ready), MADV_POPULATE_WRITE) != 0)
    populateRefused = true;
#endif
  block->ready = end;
}

// An empty block kept in reserve gives back the pages its slots took beyond its first ones: a
// size made by the million in one step of an import then holds little in the steps after it. The
// first pages stay, so that a size made and freed a few at a time does not take them again and
// again.
constexpr std::size_t kKeptBytes = std::size_t{512} << 10;

void GiveBackPages(Block* block) {
  auto* start = reinterpret_cast<std::byte*>(block);
  if (block->fresh <= start + kKeptBytes) return;
  block->freed = nullptr;
  block->fresh = start + kFirstSlot;
  block->ready = std::min(block->ready, start + kKeptBytes);
  madvise(start + kKeptBytes, kBlockSize - kKeptBytes, MADV_DONTNEED);
}

bool Full(const Block* block, std::size_t slotSize) {
  return !block->freed &&
         block->fresh + slotSize > reinterpret_cast<const std::byte*>(block) + kBlockSize;
}

// Counts a slot taken from `block`, which leaves the list of blocks with room when full.
void TakeSlot(SizeClass& sizeClass, Block* block) {
  ++block->live;
  if (Full(block, SlotSize(sizeClass))) Unlink(sizeClass, block);
}

// A slot never handed out, from a new block when no block has room; with the lock held. Out of
// line, so that a slot given back and taken again (most are) costs no call and saves no registers.
[[gnu::noinline]] void* TakeFreshSlot(SizeClass& sizeClass, Block* block) {
  if (!block) {
    if (!(block = NewBlock(sizeClass))) return nullptr;
    Link(sizeClass, block);
  }
  void* slot = block->fresh;
  block->fresh += SlotSize(sizeClass);
  if (block->fresh > block->ready) MakeReady(block, block->fresh);
  TakeSlot(sizeClass, block);
  return slot;
}

// Frees an empty block, or keeps it when it is the only one of its size with room; with the lock
// held.
[[gnu::noinline]] void ReleaseEmptyBlock(SizeClass& sizeClass, Block* block) {
  if (block->previous || block->next) {
    Unlink(sizeClass, block);
    UnmapAligned(block, kBlockSize);
  } else {
    GiveBackPages(block);
  }
}

}  // namespace

void* PoolAllocate(std::size_t size) noexcept {
  if (size == 0 || size > kLargestSlot) return ::operator new(size, std::nothrow);
  SizeClass& sizeClass = sizeClasses[(size - 1) / kSlotAlignment];
  std::lock_guard<SpinLock> lock(poolLock);
  Block* block = sizeClass.withRoom;
  if (!block || !block->freed) return TakeFreshSlot(sizeClass, block);
  FreeSlot* slot = block->freed;
  block->freed = slot->next;
  TakeSlot(sizeClass, block);
  return slot;
}

void PoolFree(void* slot, std::size_t size) noexcept {
  if (!slot) return;
  if (size == 0 || size > kLargestSlot) return ::operator delete(slot);
  auto* block =
      reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockSize - 1));
  std::lock_guard<SpinLock> lock(poolLock);
  SizeClass& sizeClass = *block->owner;
  block->freed = new (slot) FreeSlot{block->freed};
  --block->live;
  if (!block->listed) Link(sizeClass, block);
  if (block->live == 0) ReleaseEmptyBlock(sizeClass, block);
}

#endif

}  // namespace com
