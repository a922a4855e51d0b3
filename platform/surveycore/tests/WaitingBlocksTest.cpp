#include "../src/WaitingBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win/testing/FileSizeLimit.h"

namespace surveycore {
namespace {

// A point's values as a merger keeps them: a name, a note (`noteBytes` long: one over 65535
// characters is a variant of its own), a position.
void Fill(HeldValues& values, size_t i, size_t noteBytes) {
  values.SetOwn("Name", com::Variant("P" + std::to_string(i)));
  if (noteBytes > 0)
    values.SetOwn("Description", com::Variant(std::string(noteBytes, 'a' + i % 26)));
  values.SetPosition(std::pair(500000.0 + static_cast<double>(i), 5500000.0));
}

void ExpectValues(const HeldValues& values, size_t i, size_t noteBytes) {
  EXPECT_EQ(values.Own("Name"), com::Variant("P" + std::to_string(i))) << i;
  EXPECT_EQ(values.Own("Description"),
            noteBytes > 0 ? com::Variant(std::string(noteBytes, 'a' + i % 26)) : com::Variant())
      << i;
  EXPECT_EQ(values.Position(), std::pair(500000.0 + static_cast<double>(i), 5500000.0)) << i;
}

void ExpectPacked(const void* packed, size_t i, size_t noteBytes) {
  ExpectValues(*HeldValues::View(packed), i, noteBytes);
}

size_t NoteOf(size_t i) {
  return i % 1000 == 7 ? 70'000 : i % 100 == 3 ? 700 : 0;
}

// Blocks of tiny pages behind a window of three: most of them wait in the file.
struct SmallBlocks {
  WaitingBlocks blocks{256, 3};
  std::vector<WaitingBlocks::Handle> handles;

  void Keep(size_t count) {
    for (size_t i = handles.size(); i < count; ++i) {
      HeldValues values;
      Fill(values, i, NoteOf(i));
      handles.push_back(blocks.Keep(values));
      ASSERT_EQ(values.PackedSize(), 0u);
    }
  }
};

// Values come back as kept once their pages left the window for the file, in the order kept and
// in any other, those across pages (a note longer than a page, one held as a variant) too; a
// block taken back gives its values and what they own to the values taking it.
TEST(WaitingBlocksTest, ValuesComeBackFromTheFileInAnyOrder) {
  SmallBlocks small;
  small.Keep(3000);
  for (size_t i = 0; i < small.handles.size(); ++i)
    ExpectPacked(small.blocks.Read(small.handles[i]), i, NoteOf(i));
  for (size_t i = small.handles.size(); i-- > 0;)
    if (i % 7 == 0) ExpectPacked(small.blocks.Read(small.handles[i]), i, NoteOf(i));
  for (size_t i : {size_t{1007}, size_t{3}, size_t{2999}}) {
    HeldValues values;
    small.blocks.Take(small.handles[i], values);
    ExpectValues(values, i, NoteOf(i));
  }
  HeldValues none;
  EXPECT_EQ(small.blocks.Keep(none), 0u);
  EXPECT_EQ(small.blocks.Read(0), nullptr);
  for (size_t i = 0; i < small.handles.size(); ++i)
    if (i != 1007 && i != 3 && i != 2999) small.blocks.Drop(small.handles[i]);
  EXPECT_EQ(small.blocks.Held(), 0u);
}

// The block carved last, freed, is carved again at once, and the one freed last by the next
// block it has room for (a point made again and waiting again keeps its place); another's bytes
// are left freed, until every block is freed and carving starts over.
TEST(WaitingBlocksTest, TheBlocksFreedLastAreCarvedAgain) {
  SmallBlocks small;
  small.Keep(40);
  // The ends of pages left for the next block count as freed.
  const size_t skipped = small.blocks.Freed();
  small.blocks.Drop(small.handles[39]);
  EXPECT_EQ(small.blocks.Freed(), skipped);
  HeldValues values;
  Fill(values, 39, 0);
  EXPECT_EQ(small.blocks.Keep(values), small.handles[39]);
  const size_t held = small.blocks.Held();
  small.blocks.Drop(small.handles[20]);
  EXPECT_EQ(small.blocks.Freed(), skipped + (held - small.blocks.Held()));
  Fill(values, 20, 0);
  EXPECT_EQ(small.blocks.Keep(values), small.handles[20]);
  ExpectPacked(small.blocks.Read(small.handles[20]), 20, 0);
  ExpectPacked(small.blocks.Read(small.handles[21]), 21, 0);
  // Not a larger one.
  small.blocks.Drop(small.handles[10]);
  Fill(values, 10, 700);
  const WaitingBlocks::Handle larger = small.blocks.Keep(values);
  EXPECT_GT(larger, small.handles[39]);
  ExpectPacked(small.blocks.Read(larger), 10, 700);
  small.blocks.Drop(larger);
  for (size_t i = 0; i < 40; ++i)
    if (i != 10) small.blocks.Drop(small.handles[i]);
  EXPECT_EQ(small.blocks.Freed(), 0u);
  Fill(values, 5, 0);
  const WaitingBlocks::Handle first = small.blocks.Keep(values);
  EXPECT_EQ(first, small.handles[0]);
  ExpectPacked(small.blocks.Read(first), 5, 0);
  small.blocks.Drop(first);
}

// Once the blocks freed outweigh those held and the window, the blocks held move into new pages
// in the order given, keeping their values and what they own; the freed bytes are gone.
TEST(WaitingBlocksTest, CompactingMovesTheBlocksHeldInTheOrderGiven) {
  SmallBlocks small;
  small.Keep(3000);
  std::vector<size_t> kept;
  for (size_t i = 0; i < small.handles.size(); ++i) {
    if (i % 4 == 0 || NoteOf(i) > 1000) {
      kept.push_back(i);
    } else {
      small.blocks.Drop(small.handles[i]);
    }
  }
  ASSERT_TRUE(small.blocks.WorthCompacting());
  const size_t held = small.blocks.Held();
  // Given from the last to the first.
  auto forEach = [&](auto move) {
    for (auto i = kept.rbegin(); i != kept.rend(); ++i)
      if (std::optional<WaitingBlocks::Handle> moved = move(small.handles[*i]))
        small.handles[*i] = *moved;
  };
  small.blocks.Compact(forEach);
  EXPECT_EQ(small.blocks.Held(), held);
  EXPECT_LT(small.blocks.Freed(), 256u * 3);
  EXPECT_FALSE(small.blocks.WorthCompacting());
  EXPECT_LT(small.handles[kept.back()], small.handles[kept.front()]);
  for (size_t i : kept) ExpectPacked(small.blocks.Read(small.handles[i]), i, NoteOf(i));
  for (size_t i : kept) small.blocks.Drop(small.handles[i]);
  EXPECT_EQ(small.blocks.Held(), 0u);
}

// A file that takes no more (here a limit on the process's file size, as a full disk would)
// leaves the pages in memory: every value kept comes back.
TEST(WaitingBlocksTest, ValuesStayInMemoryWhenTheFileTakesNoMore) {
  SmallBlocks small;
  {
    win::testing::FileSizeLimit limit(4096);
    small.Keep(2000);
    for (size_t i = 0; i < small.handles.size(); ++i)
      ExpectPacked(small.blocks.Read(small.handles[i]), i, NoteOf(i));
  }
  for (WaitingBlocks::Handle handle : small.handles) small.blocks.Drop(handle);
}

}  // namespace
}  // namespace surveycore
