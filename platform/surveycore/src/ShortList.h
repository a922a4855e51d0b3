// ShortList: the few entries of a generic data object beyond the one it keeps in place. A million
// objects each hold one, so the list is one pointer: an empty list holds nothing, and its count
// and room are kept at the head of the block of its entries rather than in the object. The blocks
// come from the object pool, as the objects do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "com/ObjectPool.h"

namespace surveycore {

template <class T>
class ShortList {
 public:
  ShortList() = default;
  ShortList(const ShortList&) = delete;
  ShortList& operator=(const ShortList&) = delete;
  ~ShortList() { Free(block_); }

  size_t size() const { return block_ ? block_->size : 0; }
  size_t capacity() const { return block_ ? block_->capacity : 0; }
  bool empty() const { return size() == 0; }

  T* begin() { return Items(block_); }
  T* end() { return Items(block_) + size(); }
  const T* begin() const { return Items(block_); }
  const T* end() const { return Items(block_) + size(); }
  T& operator[](size_t index) { return begin()[index]; }
  const T& operator[](size_t index) const { return begin()[index]; }
  T& front() { return *begin(); }
  T& back() { return end()[-1]; }
  const T& back() const { return end()[-1]; }

  // Room for `count` entries in all; the entries move to a new block when it grows.
  void reserve(size_t count) {
    if (count <= capacity()) return;
    Head* grown = Allocate(count);
    std::uninitialized_move(begin(), end(), Items(grown));
    grown->size = static_cast<uint32_t>(size());
    Free(block_);
    block_ = grown;
  }

  // `value` before `at`, the entries from there on moving up one; the new entry.
  T* insert(T* at, T value) {
    const size_t index = at - begin();
    if (size() == capacity()) reserve(std::max<size_t>(1, 2 * size()));
    T* first = begin() + index;
    T* last = end();
    if (first == last) {
      new (last) T(std::move(value));
    } else {
      new (last) T(std::move(last[-1]));
      std::move_backward(first, last - 1, last);
      *first = std::move(value);
    }
    ++block_->size;
    return first;
  }
  void push_back(T value) { insert(end(), std::move(value)); }

  // Removes the entries `match` accepts, the others keeping their order; how many went.
  template <class Match>
  size_t erase_if(Match match) {
    T* kept = std::remove_if(begin(), end(), match);
    const size_t removed = end() - kept;
    std::destroy(kept, end());
    if (block_) block_->size -= static_cast<uint32_t>(removed);
    return removed;
  }
  void erase(T* at) {
    std::move(at + 1, end(), at);
    std::destroy_at(end() - 1);
    --block_->size;
  }

 private:
  struct Head {
    uint32_t size;
    uint32_t capacity;
  };
  // The entries follow the head, at the first offset their alignment allows.
  static constexpr size_t kItemsOffset = (sizeof(Head) + alignof(T) - 1) / alignof(T) * alignof(T);

  static size_t BlockSize(size_t count) { return kItemsOffset + count * sizeof(T); }
  static T* Items(Head* block) {
    return block ? reinterpret_cast<T*>(reinterpret_cast<std::byte*>(block) + kItemsOffset)
                 : nullptr;
  }
  static const T* Items(const Head* block) {
    return block ? reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(block) +
                                              kItemsOffset)
                 : nullptr;
  }
  static Head* Allocate(size_t count) {
    static_assert(alignof(T) <= 8, "pool slots are aligned for 8-byte members");
    void* block = com::PoolAllocate(BlockSize(count));
    if (!block) throw std::bad_alloc();
    return new (block) Head{0, static_cast<uint32_t>(count)};
  }
  static void Free(Head* block) {
    if (!block) return;
    std::destroy(Items(block), Items(block) + block->size);
    com::PoolFree(block, BlockSize(block->capacity));
  }

  Head* block_ = nullptr;
};

}  // namespace surveycore
