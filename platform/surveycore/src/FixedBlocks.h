// FixedBlocks: a list appended to one element at a time whose elements never move: they live in
// blocks of a fixed count, so that a list of hundreds of thousands grows without copying itself
// and holds at most one block of room unused, where a doubling vector holds up to half its size.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace surveycore {

template <class T, size_t kPerBlock = 8192>
class FixedBlocks {
 public:
  FixedBlocks() = default;
  FixedBlocks(const FixedBlocks&) = delete;
  FixedBlocks& operator=(const FixedBlocks&) = delete;
  ~FixedBlocks() {
    for (size_t i = 0; i < size_; ++i) (*this)[i].~T();
  }

  size_t size() const { return size_; }
  T& operator[](size_t i) {
    return *std::launder(reinterpret_cast<T*>(&blocks_[i / kPerBlock][i % kPerBlock]));
  }
  const T& operator[](size_t i) const {
    return *std::launder(reinterpret_cast<const T*>(&blocks_[i / kPerBlock][i % kPerBlock]));
  }
  // Throws std::bad_alloc, unchanged.
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == blocks_.size() * kPerBlock) {
      blocks_.reserve(blocks_.size() + 1);
      blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
    }
    T* made = new (&blocks_[size_ / kPerBlock][size_ % kPerBlock]) T(std::forward<Args>(args)...);
    ++size_;
    return *made;
  }

 private:
  struct Slot {
    alignas(T) std::byte bytes[sizeof(T)];
  };

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  size_t size_ = 0;
};

}  // namespace surveycore
