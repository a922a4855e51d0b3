// LargePageAllocator: memory for a table read at random places, as a reader's name table is for
// nearly every record. A table of 2 MB or more is given pages of 2 MB (the kernel's transparent
// huge pages, asked for with madvise): a lookup in a table of millions of names then costs a
// cache miss, not a TLB miss and a page walk before it, which a prefetch of the slot waits for
// too. A smaller one is allocated as std::allocator does.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace survey::converters {

template <class T>
struct LargePageAllocator {
  using value_type = T;
  static constexpr size_t kLargePage = size_t{2} << 20;

  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(size_t count) {
    const size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) return std::allocator<T>().allocate(count);
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(kLargePage, rounded);
    if (!memory) throw std::bad_alloc();
    // A hint: where the kernel gives no large pages, the table works as well in small ones.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, size_t count) {
    if (count * sizeof(T) < kLargePage) return std::allocator<T>().deallocate(memory, count);
    std::free(memory);
  }
  friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

}  // namespace survey::converters
