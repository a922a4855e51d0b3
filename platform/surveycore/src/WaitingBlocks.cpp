#include "WaitingBlocks.h"

#include <cstdint>
#include <new>

#include "com/ObjectPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define WAITING_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define WAITING_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define WAITING_POISON(at, bytes) ((void)(at), (void)(bytes))
#define WAITING_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace surveycore {
namespace {

// Slabs are aligned to their size, so that a block finds its slab from its address alone; their
// pages are taken as the blocks are carved.
constexpr size_t kSlabBytes = size_t{256} << 10;
// A larger block (a point with a long text) is the heap's own.
constexpr size_t kLargestCarved = size_t{8} << 10;
constexpr size_t kAlignment = 4;

size_t Rounded(size_t bytes) {
  return (bytes + kAlignment - 1) & ~(kAlignment - 1);
}

}  // namespace

// The head of a slab, in its first bytes; the blocks follow.
struct WaitingBlocks::Slab {
  Slab* previous;
  Slab* next;
  size_t live;  // bytes carved and not freed
  std::byte* fresh;

  std::byte* Start() { return reinterpret_cast<std::byte*>(this + 1); }
  std::byte* End() { return reinterpret_cast<std::byte*>(this) + kSlabBytes; }
};

// A block too large for a slab (a point with a long text): the heap's, after this head.
struct WaitingBlocks::Large {
  Large* previous;
  Large* next;
};

WaitingBlocks::~WaitingBlocks() {
  while (Large* large = large_) {
    large_ = large->next;
    ::operator delete(large);
  }
  while (Slab* slab = slabs_) {
    slabs_ = slab->next;
    WAITING_UNPOISON(slab, kSlabBytes);
    com::UnmapAligned(slab, kSlabBytes);
  }
}

void* WaitingBlocks::Carve(size_t bytes) {
  if (bytes == 0) return nullptr;
  bytes = Rounded(bytes);
  if (bytes > kLargestCarved) {
    auto* large = new (::operator new(sizeof(Large) + bytes)) Large{nullptr, large_};
    if (large_) large_->previous = large;
    large_ = large;
    return large + 1;
  }
  Slab* slab = slabs_;
  if (!slab || slab->fresh + bytes > slab->End()) {
    void* pages = com::MapAligned(kSlabBytes);
    if (!pages) throw std::bad_alloc();
    slab = new (pages) Slab{nullptr, slabs_, 0, nullptr};
    slab->fresh = slab->Start();
    if (slabs_) slabs_->previous = slab;
    slabs_ = slab;
    WAITING_POISON(slab->Start(), static_cast<size_t>(slab->End() - slab->Start()));
  }
  std::byte* block = slab->fresh;
  slab->fresh += bytes;
  slab->live += bytes;
  WAITING_UNPOISON(block, bytes);
  return block;
}

void WaitingBlocks::Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  bytes = Rounded(bytes);
  if (bytes > kLargestCarved) {
    Large* large = static_cast<Large*>(block) - 1;
    (large->previous ? large->previous->next : large_) = large->next;
    if (large->next) large->next->previous = large->previous;
    return ::operator delete(large);
  }
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  WAITING_POISON(block, bytes);
  if (static_cast<std::byte*>(block) + bytes == slab->fresh) slab->fresh -= bytes;
  if ((slab->live -= bytes) > 0) return;
  if (slab == slabs_) {
    slab->fresh = slab->Start();
    return;
  }
  // Not the first: it has one before it.
  slab->previous->next = slab->next;
  if (slab->next) slab->next->previous = slab->previous;
  WAITING_UNPOISON(slab, kSlabBytes);
  com::UnmapAligned(slab, kSlabBytes);
}

size_t WaitingBlocks::Slabs() const noexcept {
  size_t count = 0;
  for (const Slab* slab = slabs_; slab; slab = slab->next) ++count;
  return count;
}

}  // namespace surveycore
