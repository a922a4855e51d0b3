// PooledObject: a base that makes a class take its objects from the object pool rather than the
// general heap. The pool carves slots of each object size from blocks of two megabytes that the
// kernel may back with huge pages: an import makes millions of small objects at once, and from the
// heap each carries its own bookkeeping and every 4 KB page of them costs a fault at first use.
//
// Slots are aligned for pointers and 8-byte numbers, which is all a pooled class may hold. An empty
// block goes back to the system, but for one a size keeps in reserve. Built with AddressSanitizer,
// the pool hands out plain heap memory, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace com {

namespace detail {
// A slot of `size` bytes; null when no memory is left. Thread-safe.
void* AllocatePooled(std::size_t size) noexcept;
// Gives back a slot AllocatePooled gave for `size`. Thread-safe.
void FreePooled(void* slot, std::size_t size) noexcept;
}  // namespace detail

class PooledObject {
 public:
  static void* operator new(std::size_t size) {
    if (void* slot = detail::AllocatePooled(size)) return slot;
    throw std::bad_alloc();
  }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return detail::AllocatePooled(size);
  }
  // Sized: deleting through a base with a virtual destructor gives the size of the whole object.
  static void operator delete(void* slot, std::size_t size) noexcept {
    detail::FreePooled(slot, size);
  }
};

}  // namespace com
