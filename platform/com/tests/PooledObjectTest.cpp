#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "com/ObjectPool.h"

namespace {

// Pooled objects of three sizes, deleted through their base as COM objects are: each is stamped
// through all its bytes with its number, so that a slot handed out twice, or given back to the
// wrong size, shows as a stamp overwritten.
class Stamped : public com::PooledObject {
 public:
  virtual ~Stamped() = default;
  virtual bool Intact() const = 0;
  virtual std::size_t Size() const = 0;
};

template <std::size_t Words>
class StampedOf final : public Stamped {
 public:
  explicit StampedOf(uint64_t stamp) { std::fill(std::begin(words_), std::end(words_), stamp); }
  bool Intact() const override {
    return std::all_of(std::begin(words_), std::end(words_),
                       [&](uint64_t word) { return word == words_[0]; });
  }
  std::size_t Size() const override { return sizeof(*this); }

 private:
  uint64_t words_[Words];
};

std::unique_ptr<Stamped> MakeStamped(uint64_t number) {
  switch (number % 4) {
    case 0:
      return std::make_unique<StampedOf<8>>(number);
    case 1:
      return std::make_unique<StampedOf<13>>(number);
    case 2:
      return std::unique_ptr<Stamped>(new (std::nothrow) StampedOf<40>(number));
    default:
      return std::make_unique<StampedOf<100>>(number);  // beyond the pool's sizes
  }
}

// Makes `count` objects, frees a random half, makes as many again and frees a random half once
// more; every object left must be intact, aligned and apart from every other.
void ChurnAndCheck(uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::vector<std::unique_ptr<Stamped>> objects;
  uint64_t next = uint64_t{seed} << 32;
  for (int i = 0; i < count; ++i) objects.push_back(MakeStamped(next++));
  for (int round = 0; round < 2; ++round) {
    std::shuffle(objects.begin(), objects.end(), random);
    objects.resize(objects.size() / 2);
    for (int i = 0; i < count / 2; ++i) objects.push_back(MakeStamped(next++));
  }
  std::set<const std::byte*> starts;
  for (const auto& object : objects) {
    ASSERT_TRUE(object->Intact());
    const auto* start = reinterpret_cast<const std::byte*>(object.get());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % 8, 0u);
    starts.insert(start);
  }
  ASSERT_EQ(starts.size(), objects.size());
  // Sorted by address, each object ends before the next begins.
  std::vector<const Stamped*> byAddress;
  for (const auto& object : objects) byAddress.push_back(object.get());
  std::sort(byAddress.begin(), byAddress.end());
  for (size_t i = 1; i < byAddress.size(); ++i)
    ASSERT_LE(reinterpret_cast<const std::byte*>(byAddress[i - 1]) + byAddress[i - 1]->Size(),
              reinterpret_cast<const std::byte*>(byAddress[i]));
}

TEST(PooledObjectTest, objects_freed_and_made_again_in_any_order_keep_apart_and_intact) {
  // More than a block of every pooled size, so that blocks fill, empty and come back.
  ChurnAndCheck(7, 160'000);
  ChurnAndCheck(8, 160'000);
}

TEST(PooledObjectTest, threads_making_and_freeing_at_once_keep_their_objects_apart) {
  std::vector<std::thread> threads;
  for (uint32_t t = 1; t <= 4; ++t) threads.emplace_back([t] { ChurnAndCheck(100 + t, 40'000); });
  for (auto& thread : threads) thread.join();
}

// What the process holds in memory, as the kernel counts it.
std::size_t ResidentBytes() {
  std::size_t total = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(PooledObjectTest, a_size_holds_memory_as_its_slots_are_used_and_gives_it_back) {
  if (com::kPoolIsPlainHeap) GTEST_SKIP() << "the pool hands out plain heap memory";
  // A size no other object here has; a block and three quarters of its slots, each written.
  constexpr std::size_t kSize = 488;
  constexpr std::size_t kSlots = (std::size_t{7} << 20) / 2 / kSize;
  std::vector<void*> slots;
  slots.reserve(kSlots);
  const std::size_t before = ResidentBytes();
  for (std::size_t i = 0; i < kSlots; ++i) {
    slots.push_back(com::PoolAllocate(kSize));
    ASSERT_NE(slots.back(), nullptr);
    std::memset(slots.back(), 0xA5, kSize);
  }
  const std::size_t grown = ResidentBytes() - before;
  for (void* slot : slots) com::PoolFree(slot, kSize);
  // Not the whole of the block begun last.
  EXPECT_LT(grown, kSlots * kSize + (std::size_t{1} << 20));
  // All free: the full block went, the one kept in reserve holds no more than its first pages.
  EXPECT_LT(ResidentBytes(), before + (std::size_t{1} << 20));
  // And serves again.
  for (void*& slot : slots) {
    slot = com::PoolAllocate(kSize);
    ASSERT_NE(slot, nullptr);
    std::memset(slot, 0x5A, kSize);
  }
  for (void* slot : slots) com::PoolFree(slot, kSize);
}

// Pages of a size's block are taken a little ahead of its slots, in a few calls rather than a
// fault each: a size with few slots still holds few pages.
TEST(PooledObjectTest, a_size_takes_pages_little_ahead_of_its_slots) {
  if (com::kPoolIsPlainHeap) GTEST_SKIP() << "the pool hands out plain heap memory";
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  struct Case {
    std::size_t size;  // one no other object here has
    std::size_t slots;
  };
  for (const Case c : {Case{472, 1}, Case{464, 100}, Case{456, 2000}}) {
    std::vector<void*> slots;
    for (std::size_t i = 0; i < c.slots; ++i) slots.push_back(com::PoolAllocate(c.size));
    ASSERT_NE(slots.back(), nullptr);
    auto* last = static_cast<std::byte*>(*std::max_element(slots.begin(), slots.end()));
    auto* block =
        reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(last) & ~(kBlock - 1));
    std::vector<unsigned char> resident(kBlock / page);
    ASSERT_EQ(mincore(block, kBlock, resident.data()), 0);
    const std::size_t held = static_cast<std::size_t>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
    const auto used = static_cast<std::size_t>(last + c.size - block);
    // The pages the slots reach, and at most an eighth of them (a page at least) besides.
    const std::size_t reached = (used + page - 1) / page;
    EXPECT_LE(held, reached + std::max<std::size_t>(1, reached / 8) + 1) << c.size;
    for (void* slot : slots) com::PoolFree(slot, c.size);
  }
}

}  // namespace
