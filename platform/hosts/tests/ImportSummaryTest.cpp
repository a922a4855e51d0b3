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
