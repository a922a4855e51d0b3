#include "ImportSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ImportSummaryTest, a_message_names_the_first_line_reference_it_holds) {
  const struct {
    std::string text;
    std::optional<int64_t> line;
  } cases[] = {
      {"Not used. Line: 28", 28},
      {"Line No:   7 and Line: 9", 7},
      {"Line No 5, then Line:12", 12},
      {"Line: ", std::nullopt},
      {"Lines: 4", std::nullopt},
      {"no reference", std::nullopt},
      {"Line: 1234567890123456789", 123456789012345678},
  };
  for (const auto& c : cases) EXPECT_EQ(hosts::NamedLine(c.text), c.line) << c.text;
}

TEST(ImportSummaryTest, messages_that_differ_only_in_their_lines_are_one_group) {
  const std::vector<hosts::LoggedProblem> problems = {
      {1, "Not used. Line: 28", 28},        {1, "Not used. Line No: 37", 37},
      {2, "Not used. Line: 40", 40},        {1, "Not used. Line: 1234567890123456789", 0},
      {1, "Twice: Line: 1 and Line: 2", 1}, {1, "Twice: Line: 3 and Line: 4", 3},
  };
  hosts::ProblemGroups grouped;
  for (const hosts::LoggedProblem& problem : problems) grouped.Add(problem);
  const std::vector<hosts::ProblemGroup>& groups = grouped.Groups();
  EXPECT_EQ(grouped.Count(), 6);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].count, 2);
  EXPECT_EQ(groups[0].lines, (std::vector<int64_t>{28, 37}));
  EXPECT_EQ(groups[1].first.level, 2);
  // Digits past the eighteenth stay in the text, so that message is a group of its own.
  EXPECT_EQ(groups[2].count, 1);
  EXPECT_EQ(groups[3].count, 2);
}

// A warning for each of many points is one group, told with its count, its first lines and the
// first words that tell its messages apart; messages alike but for their lines name none.
TEST(ImportSummaryTest, messages_that_differ_in_their_numbered_words_are_one_group) {
  hosts::ProblemGroups grouped;
  for (int point = 1; point <= 5; ++point)
    grouped.Add({1,
                 "The setup on P" + std::to_string(point) + " is not oriented: its backsight " +
                     std::to_string(point + 1) +
                     " is 0.5 m off. Line: " + std::to_string(point * 10),
                 point * 10});
  grouped.Add({1, "The setup on P1 is not oriented: its backsight 2 is 0.7 m off. Line: 70", 70});
  grouped.Add({1, "Record unknown. Line: 3, Type: XX", 3});
  grouped.Add({1, "Record unknown. Line: 4, Type: XX", 4});
  ASSERT_EQ(grouped.Groups().size(), 2u);
  const hosts::ProblemGroup& setups = grouped.Groups()[0];
  EXPECT_EQ(setups.count, 6);
  EXPECT_EQ(setups.names, (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_EQ(hosts::GroupText(setups),
            "6 warnings at lines 10, 20, 30 and 3 more, of P1, P2, P3 and others; the first: The "
            "setup on P1 is not oriented: its backsight 2 is 0.5 m off.");
  EXPECT_EQ(hosts::GroupText(grouped.Groups()[1]),
            "2 warnings at lines 3, 4: Record unknown. Type: XX");
}

// A message that names hundreds of points is shown cut after a word, and whole where asked.
TEST(ImportSummaryTest, a_long_message_is_shown_cut_after_a_word) {
  std::string text = "A point got no map geometry. (\u00D7500) Points: 1";
  for (int point = 2; point <= 500; ++point) text += ", " + std::to_string(point);
  const hosts::ProblemGroup group{{1, text, std::nullopt}, {}, {}, false, 1};
  const std::string shown = hosts::GroupText(group);
  EXPECT_TRUE(shown.starts_with("warning: A point got no map geometry. (\u00D7500) Points: 1, 2,"));
  EXPECT_TRUE(shown.ends_with(", ..."));
  EXPECT_LE(shown.size(), hosts::kLongestShownText + 20);
  EXPECT_EQ(hosts::GroupText(group, std::string::npos), "warning: " + text);
}

// However many kinds of message a book logs, the groups kept are bounded: the rest are counted.
TEST(ImportSummaryTest, kinds_beyond_the_most_kept_are_only_counted) {
  hosts::ProblemGroups grouped;
  const size_t kinds = hosts::ProblemGroups::kMostGroups + 50;
  for (size_t kind = 0; kind < kinds; ++kind)
    grouped.Add(
        {1,
         "Point " + std::string(kind % 26 + 1, 'A') + std::string(kind / 26 + 1, 'B') + " is odd.",
         std::nullopt});
  EXPECT_EQ(grouped.Count(), static_cast<int64_t>(kinds));
  EXPECT_EQ(grouped.Groups().size(), hosts::ProblemGroups::kMostGroups);
  EXPECT_EQ(grouped.Ungrouped(), 50);
}

TEST(ImportSummaryTest, a_message_behind_its_lines_names_none_and_no_failure_code) {
  const std::pair<std::string, std::string> cases[] = {
      {"Record unknown. Line: 3, Type: XX", "Record unknown. Type: XX"},
      {"The command code/ note data are not used. Line: 3",
       "The command code/ note data are not used."},
      {"Line No: 5. Failed to create survey point. Error: 0x80004005",
       "Failed to create survey point."},
      {"Line No: 6 The observation is not used: the setup's first observation is 09MC.",
       "The observation is not used: the setup's first observation is 09MC."},
      {"Line No: 9 might be corrupted. Failed to read record line. Error: 0x80070057",
       "The line might be corrupted. Failed to read record line. Error: 0x80070057"},
      {"A point got no map geometry.", "A point got no map geometry."},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(hosts::TextAfterItsLines(text), shown);
  // Another code says something: it stays.
  EXPECT_EQ(hosts::WithoutFailureCode("Failed to parse header data. Error: 0x80004005"),
            "Failed to parse header data.");
  EXPECT_EQ(hosts::WithoutFailureCode("Failed to parse header data. Error: 0x080004005"),
            "Failed to parse header data.");
  EXPECT_EQ(hosts::WithoutFailureCode("Failed. Error: 0x8007000E"), "Failed. Error: 0x8007000E");
}

TEST(ImportSummaryTest, records_are_counted_by_the_text_before_their_first_comma) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "import-summary-records.txt").string();
  {
    std::ofstream book(path, std::ios::binary);
    book << "SS,OP1,FP2\r\n  SS ,x\n\n \t \n-- a note, with commas\nBK\nMO12345\n"
            "S\xe9,1\nTR,last without a line break";
  }
  const std::map<std::string, int64_t> counts = hosts::RecordsByType(path);
  EXPECT_EQ(counts, (std::map<std::string, int64_t>{
                        {"--", 1}, {"BK", 1}, {"MO12", 1}, {"S?", 1}, {"SS", 2}, {"TR", 1}}));
  std::filesystem::remove(path);
}

TEST(ImportSummaryTest, record_types_are_printable_text_without_byte_order_mark_or_controls) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "import-summary-controls.txt").string();
  {
    std::ofstream book(path, std::ios::binary);
    book << "\xEF\xBB\xBFMO,UN1\r\n\x03\r\n08KI\x02P1\n\x1a\x1a\x1a";
  }
  EXPECT_EQ(hosts::RecordsByType(path), (std::map<std::string, int64_t>{{"08KI", 1}, {"MO", 1}}));
  std::filesystem::remove(path);
}

}  // namespace
