#include "../src/WaitingBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace surveycore {
namespace {

// Blocks follow one another in a slab, 4-byte aligned, and keep what is written into them; a
// slab whose blocks are all freed goes, but for the one carved from.
TEST(WaitingBlocksTest, SlabsGoOnceTheirBlocksAreFreed) {
  WaitingBlocks blocks;
  EXPECT_EQ(blocks.Carve(0), nullptr);
  blocks.Free(nullptr, 0);
  std::vector<std::pair<std::byte*, size_t>> carved;
  for (size_t i = 0; i < 60000; ++i) {
    const size_t bytes = 18 + i % 23;
    auto* block = static_cast<std::byte*>(blocks.Carve(bytes));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4, 0u);
    std::memset(block, static_cast<int>(i % 251), bytes);
    carved.emplace_back(block, bytes);
  }
  EXPECT_GT(blocks.Slabs(), 2u);
  for (size_t i = 0; i < carved.size(); ++i)
    ASSERT_EQ(carved[i].first[carved[i].second - 1], std::byte(i % 251));
  // Freed in the order carved, as a book's points are made again: the older slabs go.
  for (size_t i = 0; i + 1 < carved.size(); ++i) blocks.Free(carved[i].first, carved[i].second);
  EXPECT_EQ(blocks.Slabs(), 1u);
  blocks.Free(carved.back().first, carved.back().second);
  EXPECT_EQ(blocks.Slabs(), 1u);
  // The slab carved from, emptied, is carved again from its start.
  for (int i = 0; i < 2000; ++i) blocks.Carve(20);
  EXPECT_EQ(blocks.Slabs(), 1u);
}

// The block carved last, freed, is carved again at once (a point made again and waiting again
// unchanged); another's room waits for its slab to empty. A block larger than a slab's share is
// the heap's.
TEST(WaitingBlocksTest, TheLastBlockIsCarvedAgainAndLargeOnesAreTheHeaps) {
  WaitingBlocks blocks;
  void* first = blocks.Carve(30);
  void* second = blocks.Carve(30);
  blocks.Free(second, 30);
  EXPECT_EQ(blocks.Carve(29), second);
  blocks.Free(first, 30);
  EXPECT_NE(blocks.Carve(30), first);
  void* large = blocks.Carve(100'000);
  void* larger = blocks.Carve(200'000);
  void* largest = blocks.Carve(300'000);
  std::memset(large, 1, 100'000);
  std::memset(larger, 2, 200'000);
  std::memset(largest, 3, 300'000);
  EXPECT_EQ(blocks.Slabs(), 1u);
  blocks.Free(larger, 200'000);
  blocks.Free(largest, 300'000);
  blocks.Free(large, 100'000);
}

// Blocks still carved when their set goes, large ones too, go with it (run under
// AddressSanitizer, nothing leaks).
TEST(WaitingBlocksTest, ASetGoesWithItsBlocks) {
  auto blocks = std::make_unique<WaitingBlocks>();
  for (int i = 0; i < 30000; ++i) blocks->Carve(40);
  for (int i = 0; i < 3; ++i) blocks->Carve(50'000);
  EXPECT_GT(blocks->Slabs(), 2u);
  blocks.reset();
}

}  // namespace
}  // namespace surveycore
