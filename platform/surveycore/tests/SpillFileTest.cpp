#include "surveycore/SpillFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace surveycore {
namespace {

std::vector<unsigned char> Bytes(size_t size, unsigned char first) {
  std::vector<unsigned char> bytes(size);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

std::vector<unsigned char> ReadBack(const SpillFile& file, uint64_t offset, size_t size) {
  std::vector<unsigned char> bytes(size);
  file.Read(offset, bytes.data(), size);
  return bytes;
}

// Small appends stay gathered, a large one goes straight to the file; reads and writes that
// straddle the two come back whole.
TEST(SpillFileTest, AppendsReadsAndWritesAcrossTheGatheredBytes) {
  SpillFile file;
  std::vector<unsigned char> all;
  for (size_t size : {10u, 70'000u, 3u, 65'530u, 200'000u, 1u}) {
    std::vector<unsigned char> bytes = Bytes(size, static_cast<unsigned char>(size));
    EXPECT_EQ(file.Append(bytes.data(), bytes.size()), all.size());
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  ASSERT_EQ(file.Size(), all.size());
  EXPECT_EQ(ReadBack(file, 0, all.size()), all);

  // Over the last large append and the gathered bytes after it.
  const uint64_t at = all.size() - 5;
  std::vector<unsigned char> over = Bytes(5, 200);
  file.Write(at, over.data(), over.size());
  std::copy(over.begin(), over.end(), all.begin() + static_cast<std::ptrdiff_t>(at));
  file.Append("x", 1);
  all.push_back('x');
  EXPECT_EQ(ReadBack(file, 0, all.size()), all);
  EXPECT_EQ(ReadBack(file, at, 6), std::vector<unsigned char>(all.end() - 6, all.end()));
}

// Runs read each into its own place come back as the file holds them: in the file, among the
// gathered bytes, across the two, more runs than one call takes.
TEST(SpillFileTest, ScatteredRunsComeBackAsHeld) {
  SpillFile file;
  std::vector<unsigned char> all = Bytes(300'000, 1);
  file.Append(all.data(), 200'000);
  file.Append(all.data() + 200'000, 40'000);
  file.Append(all.data() + 240'000, 60'000);  // gathered: the file holds 240,000
  struct Case {
    uint64_t offset;
    size_t count;
    size_t size;
  };
  for (const Case& c : {Case{0, 1, 4096}, Case{100, 8, 4096}, Case{190'000, 8, 4096},
                        Case{236'000, 4, 2000}, Case{266'000, 4, 1000}, Case{5, 40, 700}}) {
    SCOPED_TRACE(testing::Message() << c.offset << ", " << c.count << " x " << c.size);
    std::vector<std::vector<unsigned char>> runs(c.count, std::vector<unsigned char>(c.size));
    std::vector<void*> places;
    for (auto& run : runs) places.push_back(run.data());
    file.ReadScattered(c.offset, places.data(), c.count, c.size);
    for (size_t i = 0; i < c.count; ++i) {
      const auto from = all.begin() + static_cast<std::ptrdiff_t>(c.offset + i * c.size);
      EXPECT_EQ(runs[i],
                std::vector<unsigned char>(from, from + static_cast<std::ptrdiff_t>(c.size)))
          << i;
    }
  }
}

// Writes over the file, of runs of pages each from its own place (one call), of whole pages and
// of a few bytes, read back between them whole, in runs, over the end of the file and across the
// appended bytes: each byte is the last written to it.
TEST(SpillFileTest, WritesOverTheFileComeBackAsLastWritten) {
  struct Case {
    size_t pageBytes;
    size_t pages;
    bool inOrder;  // mostly the page after the last written, as pages leave a window
  };
  for (const Case& c : {Case{4096, 64, true}, Case{4096, 64, false}, Case{4080, 40, true},
                        Case{10'000, 30, true}, Case{70'000, 6, true}, Case{100, 2000, false}}) {
    SCOPED_TRACE(testing::Message()
                 << c.pages << " x " << c.pageBytes << (c.inOrder ? "" : ", any"));
    SpillFile file;
    std::vector<unsigned char> all = Bytes(c.pageBytes * c.pages, 3);
    file.Append(all.data(), all.size() - c.pageBytes / 2);
    file.Append(all.data() + all.size() - c.pageBytes / 2, c.pageBytes / 2);
    std::mt19937 random(11);
    size_t page = 0;
    for (int step = 0; step < 3000; ++step) {
      page = c.inOrder && random() % 8 ? (page + 1) % c.pages : random() % c.pages;
      const size_t at = page * c.pageBytes;
      switch (random() % 5) {
        case 0: {  // a part of a page, maybe across the next
          const size_t from = at + random() % c.pageBytes;
          const size_t size = std::min<size_t>(1 + random() % c.pageBytes, all.size() - from);
          EXPECT_EQ(
              ReadBack(file, from, size),
              std::vector<unsigned char>(all.begin() + static_cast<std::ptrdiff_t>(from),
                                         all.begin() + static_cast<std::ptrdiff_t>(from + size)))
              << step;
          break;
        }
        case 1: {  // pages in a run, each into its own place
          const size_t count = std::min<size_t>(1 + random() % 8, c.pages - page);
          std::vector<std::vector<unsigned char>> runs(count,
                                                       std::vector<unsigned char>(c.pageBytes));
          std::vector<void*> places;
          for (auto& run : runs) places.push_back(run.data());
          file.ReadScattered(at, places.data(), count, c.pageBytes);
          for (size_t i = 0; i < count; ++i) {
            const auto from = all.begin() + static_cast<std::ptrdiff_t>(at + i * c.pageBytes);
            ASSERT_EQ(runs[i], std::vector<unsigned char>(
                                   from, from + static_cast<std::ptrdiff_t>(c.pageBytes)))
                << step << " " << i;
          }
          break;
        }
        case 2: {  // pages in a run, each from its own place
          const size_t count = std::min<size_t>(1 + random() % 20, c.pages - page);
          std::vector<std::vector<unsigned char>> runs;
          std::vector<const void*> places;
          for (size_t i = 0; i < count; ++i) {
            runs.push_back(Bytes(c.pageBytes, static_cast<unsigned char>(random())));
            std::copy(runs[i].begin(), runs[i].end(),
                      all.begin() + static_cast<std::ptrdiff_t>(at + i * c.pageBytes));
          }
          for (const auto& run : runs) places.push_back(run.data());
          file.WriteScattered(at, places.data(), count, c.pageBytes);
          break;
        }
        default: {  // a whole page, or a few bytes of one
          const size_t size = random() % 3 ? c.pageBytes : 1 + random() % 16;
          const size_t from = at + random() % (c.pageBytes - size + 1);
          std::vector<unsigned char> bytes = Bytes(size, static_cast<unsigned char>(random()));
          file.Write(from, bytes.data(), size);
          std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(from));
        }
      }
    }
    ASSERT_EQ(file.Size(), all.size());
    EXPECT_EQ(ReadBack(file, 0, all.size()), all);
  }
}

TEST(SpillFileTest, RefusesRangesPastItsEnd) {
  SpillFile file;
  file.Append("abc", 3);
  unsigned char byte = 0;
  EXPECT_THROW(file.Read(3, &byte, 1), std::system_error);
  EXPECT_THROW(file.Write(2, "yz", 2), std::system_error);
  file.Read(2, &byte, 1);
  EXPECT_EQ(byte, 'c');
}

// A folder no file can be made in (TMPDIR set so) is named in the error.
TEST(SpillFileTest, NamesTheFolderItCannotBeMadeIn) {
  const char* was = std::getenv("TMPDIR");
  const std::optional<std::string> kept = was ? std::optional<std::string>(was) : std::nullopt;
  ::setenv("TMPDIR", "/proc", 1);
  std::string message;
  try {
    SpillFile file;
  } catch (const std::system_error& e) {
    message = e.what();
  }
  if (kept)
    ::setenv("TMPDIR", kept->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_NE(message.find("The temporary file could not be made in /proc"), std::string::npos)
      << message;
}

}  // namespace
}  // namespace surveycore
