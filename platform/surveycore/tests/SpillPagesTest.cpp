#include "surveycore/SpillPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "win/testing/FileSizeLimit.h"

namespace surveycore {
namespace {

// Pages written in a random order, or mostly in runs (as pages read ahead are then asked for),
// through windows from the smallest to one holding them all, read back as a plain copy of them
// holds them: what left the window came back as it was, and a page read ahead never hid a
// change made to it in the window.
TEST(SpillPagesTest, PagesComeBackAsWrittenThroughAnyWindow) {
  struct Case {
    size_t pageBytes;
    size_t cachedPages;
    uint32_t pages;
    bool runs;
  };
  for (const Case& c : {Case{64, 3, 40, false}, Case{4096, 5, 64, false}, Case{100, 8, 8, false},
                        Case{16, 3, 1000, false}, Case{64, 40, 400, false}, Case{64, 40, 400, true},
                        Case{32, 12, 90, true}, Case{64, 80, 600, true}}) {
    SCOPED_TRACE(testing::Message() << c.pageBytes << " B, " << c.cachedPages << " cached");
    SpillPages pages(c.pageBytes, c.cachedPages);
    std::vector<std::vector<unsigned char>> copy;
    std::mt19937 random(7);
    uint32_t page = 0;
    for (int step = 0; step < 5000; ++step) {
      page = c.runs && random() % 4 ? (page + 1) % c.pages : random() % c.pages;
      if (page >= pages.Count()) {
        pages.Reach(page);
        copy.resize(page + 1, std::vector<unsigned char>(c.pageBytes, 0));
      }
      const size_t at = random() % c.pageBytes;
      if (random() % 3) {
        const auto byte = static_cast<unsigned char>(random());
        pages.Put(page, at, byte);
        copy[page][at] = byte;
      } else {
        ASSERT_EQ(pages.Get<unsigned char>(page, at), copy[page][at]) << page << " " << at;
      }
    }
    for (uint32_t page = 0; page < pages.Count(); ++page)
      for (size_t at = 0; at < c.pageBytes; ++at)
        ASSERT_EQ(pages.Get<unsigned char>(page, at), copy[page][at]) << page << " " << at;
  }
}

// A caller may hold the bytes of two pages at once (a record's cell and its kind, a link and the
// next), however many pages leave the window in between.
TEST(SpillPagesTest, TheLastTwoPagesAskedForStayPut) {
  SpillPages pages(32, 3);
  pages.Reach(9);
  for (uint32_t first = 0; first < 9; ++first) {
    std::byte* a = pages.Write(first);
    std::byte* b = pages.Write(first + 1);
    a[0] = std::byte{1};
    b[1] = std::byte{2};
    EXPECT_EQ(pages.Read(first)[0], std::byte{1});
    EXPECT_EQ(pages.Read(first + 1)[1], std::byte{2});
  }
}

// Changes made through the bytes of the last two pages asked for, while the pages before them
// leave the window and take the changed pages after them along to the file: none is lost.
TEST(SpillPagesTest, ChangesThroughTheLastTwoPagesOutliveTheirNeighboursLeaving) {
  constexpr uint32_t kPages = 300;
  for (size_t cached : {3u, 8u, 40u}) {
    SCOPED_TRACE(testing::Message() << cached << " cached");
    SpillPages pages(64, cached);
    pages.Reach(kPages - 1);
    std::vector<std::vector<unsigned char>> copy(kPages, std::vector<unsigned char>(64, 0));
    std::mt19937 random(5);
    for (int round = 0; round < 3; ++round) {
      for (uint32_t page = 0; page + 1 < kPages; ++page) {
        std::byte* a = pages.Write(page);
        std::byte* b = pages.Write(page + 1);
        const size_t x = random() % 64, y = random() % 64;
        const auto byte = static_cast<unsigned char>(random());
        a[x] = std::byte{byte};
        b[y] = std::byte{static_cast<unsigned char>(byte + 1)};
        copy[page][x] = byte;
        copy[page + 1][y] = static_cast<unsigned char>(byte + 1);
      }
    }
    for (uint32_t page = 0; page < kPages; ++page)
      for (size_t at = 0; at < 64; ++at)
        ASSERT_EQ(pages.Get<unsigned char>(page, at), copy[page][at]) << page << " " << at;
  }
}

// Runs of bytes longer than a page, and ones that straddle two, written over the window's size.
TEST(SpillPagesTest, RunsOfBytesAcrossPagesComeBackWhole) {
  SpillPages pages(10, 3);
  std::vector<unsigned char> copy;
  for (size_t size : {3u, 10u, 7u, 25u, 1u, 64u, 9u}) {
    std::vector<unsigned char> run(size);
    for (size_t i = 0; i < size; ++i) run[i] = static_cast<unsigned char>(copy.size() + i);
    pages.WriteBytes(copy.size(), run.data(), size);
    copy.insert(copy.end(), run.begin(), run.end());
  }
  const unsigned char over[] = {200, 201, 202, 203};
  pages.WriteBytes(8, over, sizeof over);
  std::copy(std::begin(over), std::end(over), copy.begin() + 8);
  std::vector<unsigned char> read(copy.size());
  pages.ReadBytes(0, read.data(), read.size());
  EXPECT_EQ(read, copy);
  std::vector<unsigned char> middle(30);
  pages.ReadBytes(17, middle.data(), middle.size());
  EXPECT_EQ(middle, std::vector<unsigned char>(copy.begin() + 17, copy.begin() + 47));
}

// A file that takes no more (here a limit on the process's file size, as a full disk would)
// leaves the pages that could not go in memory: nothing written is lost.
TEST(SpillPagesTest, PagesStayInMemoryWhenTheFileTakesNoMore) {
  win::testing::FileSizeLimit limit(32 * 1024);
  SpillPages pages(4096, 3);
  constexpr uint32_t kPages = 100;
  for (uint32_t page = 0; page < kPages; ++page) {
    pages.Reach(page);
    pages.Put<uint32_t>(page, 4000, page * 7 + 1);
  }
  for (uint32_t page = 0; page < kPages; ++page)
    EXPECT_EQ(pages.Get<uint32_t>(page, 4000), page * 7 + 1) << page;
}

TEST(SpillPagesTest, NewPagesAreZeroAndResetForgetsThem) {
  SpillPages pages(8, 3);
  pages.Reach(5);
  pages.Put<uint64_t>(5, 0, 42);
  pages.Reset();
  EXPECT_EQ(pages.Count(), 0u);
  pages.Reach(6);
  for (uint32_t page = 0; page <= 6; ++page) EXPECT_EQ(pages.Get<uint64_t>(page, 0), 0u);
  EXPECT_THROW(pages.Read(7), std::out_of_range);
  EXPECT_THROW(SpillPages(8, 2), std::invalid_argument);
}

}  // namespace
}  // namespace surveycore
