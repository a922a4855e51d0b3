#include "ImportSummary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ImportSummaryTest, messages_that_differ_only_in_their_lines_are_one_group) {
  const std::vector<hosts::LoggedProblem> problems = {
      {1, "Not used.", 28, ""},
      {1, "Not used.", 37, ""},
      {2, "Not used.", 40, ""},
      {1, "Not used. Type: SD", 41, ""},
  };
  hosts::ProblemGroups grouped;
  for (const hosts::LoggedProblem& problem : problems) grouped.Add(problem);
  const std::vector<hosts::ProblemGroup>& groups = grouped.Groups();
  EXPECT_EQ(grouped.Count(), 4);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].count, 2);
  EXPECT_EQ(groups[0].lines, (std::vector<int64_t>{28, 37}));
  EXPECT_EQ(hosts::GroupText(groups[0]), "2 warnings at lines 28, 37: Not used.");
  EXPECT_EQ(groups[1].first.level, 2);
  EXPECT_EQ(groups[2].count, 1);
}

// A warning for each of many points is one group, told with its count, its first lines and the
// points its messages are about, whatever their names; messages alike but for their lines name
// none. Guards a fault: a group named a line number its text held as its point ("of 547"), and
// points whose names hold no digit were never grouped.
TEST(ImportSummaryTest, messages_about_many_points_are_one_group_named_by_their_points) {
  hosts::ProblemGroups grouped;
  for (int point = 1; point <= 5; ++point)
    grouped.Add({1,
                 "The setup on P" + std::to_string(point) + " is not oriented: its backsight " +
                     std::to_string(point + 1) + " is 0.5 m off.",
                 point * 10, "P" + std::to_string(point)});
  grouped.Add({1, "The setup on P1 is not oriented: its backsight 2 is 0.7 m off.", 70, "P1"});
  grouped.Add({1, "Record unknown. Type: XX", 3, ""});
  grouped.Add({1, "Record unknown. Type: XX", 4, ""});
  for (const auto& [point, line] : {std::pair{"CK.", 548}, {"AB", 556}, {"CK.", 600}})
    grouped.Add({1,
                 "The point " + std::string(point) + " is shot twice from one setup, at lines " +
                     std::to_string(line - 1) + " and " + std::to_string(line) + ".",
                 line, point});
  grouped.Add({1, "Record unknown. Type: YY", 5, ""});
  ASSERT_EQ(grouped.Groups().size(), 4u);
  const hosts::ProblemGroup& setups = grouped.Groups()[0];
  EXPECT_EQ(setups.count, 6);
  EXPECT_EQ(setups.names, (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_EQ(hosts::GroupText(setups),
            "6 warnings at lines 10, 20, 30 and 3 more, of P1, P2, P3 and others; the first: The "
            "setup on P1 is not oriented: its backsight 2 is 0.5 m off.");
  EXPECT_EQ(hosts::GroupText(grouped.Groups()[1]),
            "2 warnings at lines 3, 4: Record unknown. Type: XX");
  EXPECT_EQ(hosts::GroupText(grouped.Groups()[2]),
            "3 warnings at lines 548, 556, 600, of CK., AB; the first: The point CK. is shot "
            "twice from one setup, at lines 547 and 548.");
  EXPECT_EQ(hosts::GroupText(grouped.Groups()[3]), "warning at line 5: Record unknown. Type: YY");
}

// A message that names hundreds of points is shown cut after a word, and whole where asked.
TEST(ImportSummaryTest, a_long_message_is_shown_cut_after_a_word) {
  std::string text = "A point got no map geometry. (\u00D7500) Points: 1";
  for (int point = 2; point <= 500; ++point) text += ", " + std::to_string(point);
  const hosts::ProblemGroup group{{1, text, std::nullopt, ""}, {}, {}, false, false, 1};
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
         std::nullopt, ""});
  EXPECT_EQ(grouped.Count(), static_cast<int64_t>(kinds));
  EXPECT_EQ(grouped.Groups().size(), hosts::ProblemGroups::kMostGroups);
  EXPECT_EQ(grouped.Ungrouped(), 50);
}

// Another code says something: it stays.
TEST(ImportSummaryTest, a_failure_code_that_says_nothing_is_not_shown) {
  EXPECT_EQ(hosts::WithoutFailureCode("Failed to parse header data. Error: 0x80004005"),
            "Failed to parse header data.");
  EXPECT_EQ(hosts::WithoutFailureCode("Failed to parse header data. Error: 0x080004005"),
            "Failed to parse header data.");
  EXPECT_EQ(hosts::WithoutFailureCode("Failed. Error: 0x8007000E"), "Failed. Error: 0x8007000E");
}

}  // namespace
