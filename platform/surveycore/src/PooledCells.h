// PooledCells: cells of one type by number, in chunks that fill a slot of the object pool, whose
// blocks the kernel backs with huge pages: a million records take a few faults rather than one
// for every 4 KB, and a cell never moves once made.
#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

#include "com/ObjectPool.h"

namespace surveycore {

template <class T>
class PooledCells {
 public:
  // A power of two, so that finding a cell takes a shift rather than a division.
  static constexpr size_t kChunkCells = std::bit_floor(512 / sizeof(T));

  size_t Size() const { return chunks_.size() * kChunkCells; }
  T& operator[](size_t index) { return chunks_[index / kChunkCells]->cells[index % kChunkCells]; }
  const T& operator[](size_t index) const {
    return chunks_[index / kChunkCells]->cells[index % kChunkCells];
  }
  // Makes the cells up to `index`, each as T() makes it.
  void Reach(size_t index) {
    while (index >= Size()) chunks_.push_back(std::make_unique<Chunk>());
  }
  // Forgets every cell.
  void Reset() { std::vector<std::unique_ptr<Chunk>>().swap(chunks_); }

 private:
  struct Chunk : com::PooledObject {
    T cells[kChunkCells] = {};
  };
  static_assert(sizeof(Chunk) <= 512, "a chunk fits the pool's largest slot");
  std::vector<std::unique_ptr<Chunk>> chunks_;
};

}  // namespace surveycore
