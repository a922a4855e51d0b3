#include "WaitingBlocks.h"

#include <cstdint>
#include <new>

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

// Slabs are aligned to their size, so that a block finds its slab from its address alone.
constexpr size_t kSlabBytes = size_t{64} << 10;
// A larger block (a point with a long text) is the heap's own.
constexpr size_t kLargestCarved = kSlabBytes / 8;
constexpr size_t kAlignment = 4;

size_t Rounded(size_t bytes) {
  return (bytes + kAlignment - 1) & ~(kAlignment - 1);
}

}  // namespace

struct WaitingBlocks::Slab {
  WaitingBlocks* owner;
  Slab* previous;
  Slab* next;
  size_t live;  // bytes carved and not freed
  std::byte* fresh;

  std::byte* Start() { return reinterpret_cast<std::byte*>(this) + kFirst; }
  std::byte* End() { return reinterpret_cast<std::byte*>(this) + kSlabBytes; }
  static constexpr size_t kFirst = (sizeof(WaitingBlocks*) + 2 * sizeof(Slab*) + sizeof(size_t) +
                                    sizeof(std::byte*) + kAlignment - 1) &
                                   ~(kAlignment - 1);
};

WaitingBlocks::~WaitingBlocks() {
  while (Slab* slab = slabs_) {
    slabs_ = slab->next;
    WAITING_UNPOISON(slab, kSlabBytes);
    ::operator delete (slab, std::align_val_t{kSlabBytes});
  }
}

void* WaitingBlocks::Carve(size_t bytes) {
  if (bytes == 0) return nullptr;
  bytes = Rounded(bytes);
  if (bytes > kLargestCarved) return ::operator new(bytes);
  Slab* slab = slabs_;
  if (!slab || slab->fresh + bytes > slab->End()) {
    slab = static_cast<Slab*>(::operator new (kSlabBytes, std::align_val_t{kSlabBytes}));
    slab = new (slab) Slab{this, nullptr, slabs_, 0, nullptr};
    slab->fresh = slab->Start();
    if (slabs_) slabs_->previous = slab;
    slabs_ = slab;
    WAITING_POISON(slab->Start(), kSlabBytes - Slab::kFirst);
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
  if (bytes > kLargestCarved) return ::operator delete(block);
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  WAITING_POISON(block, bytes);
  if (static_cast<std::byte*>(block) + bytes == slab->fresh) slab->fresh -= bytes;
  slab->live -= bytes;
  if (slab->live == 0) slab->owner->Emptied(slab);
}

void WaitingBlocks::Emptied(Slab* slab) noexcept {
  if (slab == slabs_) {
    slab->fresh = slab->Start();
    return;
  }
  (slab->previous ? slab->previous->next : slabs_) = slab->next;
  if (slab->next) slab->next->previous = slab->previous;
  WAITING_UNPOISON(slab, kSlabBytes);
  ::operator delete (slab, std::align_val_t{kSlabBytes});
}

size_t WaitingBlocks::Slabs() const noexcept {
  size_t count = 0;
  for (const Slab* slab = slabs_; slab; slab = slab->next) ++count;
  return count;
}

}  // namespace surveycore
