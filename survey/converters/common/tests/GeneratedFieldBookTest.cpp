// Field books made from known true points with an instrument's noise, TDS and SDR (in degrees, gon
// or mils, meters or feet), each with at most one blunder of a kind a crew makes, imported by the
// survey host's import command (GeneratedBookImport.h): a warning names the sight that holds the
// blunder or one that reveals it, whether or not a point was misplaced (a blank azimuth the
// coordinates make up for: every point lies right), over one day or two. A book without a blunder
// (its side shots once, or in face pairs) imports without a warning, every point at its true
// position within the noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/GeneratedBookImport.h"
#include "survey/converters/testing/GeneratedFieldBook.h"
#include "survey/converters/testing/GeneratedTraverseBook.h"
#include "win/testing/ScopedTempDir.h"

namespace generated_field_book {

using survey::converters::testing::Blunder;
using survey::converters::testing::BlunderName;
using survey::converters::testing::BookFormat;
using survey::converters::testing::GeneratedBookFault;
using survey::converters::testing::GeneratedFieldBook;
using survey::converters::testing::HoldsBlunder;
using survey::converters::testing::kBlunders;
using survey::converters::testing::MakeGeneratedFieldBook;

// The seeds the suite runs (bench/GeneratedBookCheck.cpp runs more).
constexpr uint32_t kSeeds = 300;

class GeneratedFieldBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
};

// The seeds in blocks, each a test of its own, so that the test program's shards share them out.
constexpr uint32_t kSeedBlocks = 10;

class GeneratedFieldBookBlock : public GeneratedFieldBookTest,
                                public ::testing::WithParamInterface<uint32_t> {};

TEST_P(GeneratedFieldBookBlock, every_blunder_the_book_can_reveal_is_warned) {
  for (uint32_t seed = GetParam(); seed < kSeeds; seed += kSeedBlocks) {
    const std::string fault = GeneratedBookFault(seed, dir_.Path());
    EXPECT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedFieldBookBlock, ::testing::Range(0u, kSeedBlocks));

// Six traverses of 100 setups, a check sight keyed 30' off in each, in position or in height:
// each is said, and nothing else is (no good sight after it called wrong, no station placed
// without a height).
TEST_F(GeneratedFieldBookTest, a_keyed_check_in_a_traverse_is_its_only_warning) {
  using survey::converters::testing::TraverseBlunder;
  for (TraverseBlunder blunder : {TraverseBlunder::kPosition, TraverseBlunder::kHeight}) {
    const std::string name = dir_.Path() + "/traverses" + std::to_string(static_cast<int>(blunder));
    survey::converters::testing::TdsBookWriter writer;
    int setups = 0, blunders = 0;
    std::ofstream(name + ".raw", std::ios::binary) << survey::converters::testing::TraverseBook(
        writer, 400e3, blunder, 100, &setups, &blunders);
    ASSERT_EQ(blunders, 6);
    const survey::converters::testing::generated::Imported imported =
        survey::converters::testing::generated::ImportBooks({name + ".raw"}, name + ".gpkg");
    ASSERT_TRUE(imported.imported) << imported.err;
    EXPECT_NE(imported.outs[0].find("\nWarnings: 6\n"), std::string::npos) << imported.outs[0];
  }
}

// The generator itself: the same seed makes the same points in both formats and days, a book
// without a blunder names no blunder, and every kind is put in where something can reveal it (a
// moved point on a second day).
TEST(GeneratedFieldBook, makes_the_same_points_in_both_formats_and_names_its_blunder) {
  auto anyLine = [](const GeneratedFieldBook& book) {
    return std::any_of(book.lines.begin(), book.lines.end(),
                       [](const std::set<int>& lines) { return !lines.empty(); });
  };
  for (uint32_t seed = 0; seed < 40; ++seed) {
    for (Blunder blunder : kBlunders) {
      for (int days : {1, 2}) {
        SCOPED_TRACE(std::to_string(seed) + " " + BlunderName(blunder) + " " +
                     std::to_string(days));
        const GeneratedFieldBook tds =
            MakeGeneratedFieldBook(seed, BookFormat::kTds, blunder, days);
        const GeneratedFieldBook sdr =
            MakeGeneratedFieldBook(seed, BookFormat::kSdr, blunder, days);
        ASSERT_EQ(tds.survey.truth.size(), sdr.survey.truth.size());
        EXPECT_EQ(tds.days.size(), blunder == Blunder::kMovedPoint ? 2u : size_t(days));
        EXPECT_EQ(sdr.days.size(), tds.days.size());
        EXPECT_EQ(tds.survey.what, sdr.survey.what);
        EXPECT_EQ(tds.survey.names, sdr.survey.names);
        if (!HoldsBlunder(blunder)) {
          EXPECT_TRUE(tds.survey.names.empty() && tds.survey.what.empty());
          continue;
        }
        EXPECT_FALSE(tds.survey.names.empty());
        EXPECT_TRUE(anyLine(tds));
        EXPECT_TRUE(anyLine(sdr));
      }
    }
  }
}

}  // namespace generated_field_book
