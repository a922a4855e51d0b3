// The object pool: slots of each size up to 512 bytes, carved from blocks of two megabytes, each
// page taken as its slots are first used. An import makes millions of small objects at once; from
// the general heap each carries its own bookkeeping.
//
// Slots are aligned for pointers and 8-byte numbers, which is all a pooled object may hold. An
// empty block goes back to the system, but for one a size keeps in reserve. Built with
// AddressSanitizer, the pool hands out plain heap memory, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define COM_POOL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COM_POOL_PLAIN_HEAP 1
#endif
#endif

namespace com {

// Whether the pool hands out plain heap memory, as it does under AddressSanitizer.
#ifdef COM_POOL_PLAIN_HEAP
inline constexpr bool kPoolIsPlainHeap = true;
#else
inline constexpr bool kPoolIsPlainHeap = false;
#endif

// A slot of `size` bytes; null when no memory is left. Thread-safe.
void* PoolAllocate(std::size_t size) noexcept;
// Gives back a slot PoolAllocate gave for `size`; nothing for null. Thread-safe.
void PoolFree(void* slot, std::size_t size) noexcept;

// A base that makes a class take its objects from the pool.
class PooledObject {
 public:
  static void* operator new(std::size_t size) {
    if (void* slot = PoolAllocate(size)) return slot;
    throw std::bad_alloc();
  }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return PoolAllocate(size);
  }
  // Sized: deleting through a base with a virtual destructor gives the size of the whole object.
  static void operator delete(void* slot, std::size_t size) noexcept { PoolFree(slot, size); }
};

}  // namespace com
