// LargePageAllocator: memory for a table read at random places, as a reader's name table is for
// nearly every record. A table of 2 MB or more is given pages of 2 MB (the kernel's transparent
// huge pages, asked for with madvise): a lookup in a table of millions of names then costs a
// cache miss, not a TLB miss and a page walk before it, which a prefetch of the slot waits for
// too. A smaller one is allocated as std::allocator does.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace survey::converters {

template <class T>
struct LargePageAllocator {
  using value_type = T;
  static constexpr size_t kLargePage = size_t{2} << 20;

  static size_t Rounded(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(size_t count) {
    const size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) return std::allocator<T>().allocate(count);
    // Mapped apart from the heap, so that a table let go as it grows is given back whole; the
    // mapping is cut to whole large pages.
    const size_t rounded = Rounded(bytes);
    void* mapped = mmap(nullptr, rounded + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (start + kLargePage > aligned)
      munmap(reinterpret_cast<void*>(aligned + rounded), start + kLargePage - aligned);
    // A hint: where the kernel gives no large pages, the table works as well in small ones.
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    return reinterpret_cast<T*>(aligned);
  }
  void deallocate(T* memory, size_t count) {
    const size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) return std::allocator<T>().deallocate(memory, count);
    munmap(memory, Rounded(bytes));
  }
  friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

}  // namespace survey::converters
