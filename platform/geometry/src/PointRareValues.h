// PointRareValues: what a point holds beyond its X, Y, Z and ID, in one word. Its M and spatial
// reference, which few points set, live in a block made at the first set; its two awareness flags
// ride in the low bits of the block's address, which 8-byte aligned slots leave free. The millions
// of points an import makes so hold their coordinates and IDs and little else.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "com/ComPtr.h"
#include "com/ObjectPool.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

class PointRareValues {
 public:
  PointRareValues() = default;
  PointRareValues(const PointRareValues&) = delete;
  PointRareValues& operator=(const PointRareValues&) = delete;
  ~PointRareValues() { delete Held(); }

  double M() const {
    const Block* block = Held();
    return block ? block->m : std::numeric_limits<double>::quiet_NaN();
  }
  // Throws std::bad_alloc when the block cannot be made.
  void SetM(double m) {
    if (Block* block = Held())
      block->m = m;
    else if (!std::isnan(m))
      Make().m = m;
  }

  // Not counted; null for none.
  ISpatialReference* Reference() const {
    const Block* block = Held();
    return block ? block->reference.Get() : nullptr;
  }
  // Throws std::bad_alloc when the block cannot be made.
  void SetReference(ISpatialReference* reference) {
    if (Block* block = Held())
      block->reference = reference;
    else if (reference)
      Make().reference = reference;
  }

  bool ZAware() const { return bits_ & kZAware; }
  void SetZAware(bool aware) { SetFlag(kZAware, aware); }
  bool IdAware() const { return bits_ & kIdAware; }
  void SetIdAware(bool aware) { SetFlag(kIdAware, aware); }

 private:
  struct Block : com::PooledObject {
    double m = std::numeric_limits<double>::quiet_NaN();
    com::ComPtr<ISpatialReference> reference;
  };
  static constexpr std::uintptr_t kZAware = 1, kIdAware = 2, kFlags = kZAware | kIdAware;
  static_assert(alignof(Block) > kFlags, "the flags need the address's low bits");

  Block* Held() const { return reinterpret_cast<Block*>(bits_ & ~kFlags); }
  Block& Make() {
    auto* block = new Block;
    bits_ = reinterpret_cast<std::uintptr_t>(block) | (bits_ & kFlags);
    return *block;
  }
  void SetFlag(std::uintptr_t flag, bool on) { bits_ = on ? bits_ | flag : bits_ & ~flag; }

  std::uintptr_t bits_ = 0;  // the block's address, or 0, with the flags
};

}  // namespace geometry
