#include "../src/ObservationRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using surveycore::ObservationRecord;
using surveycore::ObservationRecords;

TEST(ObservationRecords, numbers_names_once_in_the_order_first_given) {
  // Enough names to grow each of the tables several times and fill several blocks of characters,
  // given again in another order, with names that differ only in their last character or
  // length, the empty name, and names whose length takes more than a byte, one longer than a
  // block.
  ObservationRecords records;
  std::vector<std::string> names = {"", "Pt-1", "Pt-10", "Pt-1 ", "pt-1"};
  for (int i = 0; i < 20000; ++i) {
    names.push_back("Pt-" + std::to_string(100000 + i * 7));
    if (i % 1000 == 0) names.push_back(std::string(254 + i / 1000, 'L') + std::to_string(i));
  }
  names.push_back(std::string(70000, 'X'));
  names.push_back("Pt-after-the-longest");
  for (size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(records.NameOf(std::string_view(names[i])), static_cast<int32_t>(i)) << names[i];
  EXPECT_EQ(records.NameCount(), names.size());
  for (size_t i = names.size(); i-- > 0;) {
    EXPECT_EQ(records.NameOf(std::string_view(names[i])), static_cast<int32_t>(i)) << names[i];
    EXPECT_EQ(records.NameText(static_cast<int32_t>(i)), names[i]);
  }
  EXPECT_EQ(records.NameCount(), names.size());
  EXPECT_EQ(records.NameOf(com::Bstr("Pt-10")), 2);
  EXPECT_EQ(records.NameOf(com::Bstr()), ObservationRecord::kNoName);
  EXPECT_EQ(records.NameText(ObservationRecord::kNoName), "");

  // A table let go is made again by the next name given, whether new or known.
  records.LetNameTableGo();
  EXPECT_EQ(records.NameOf(std::string_view("Pt-new")), static_cast<int32_t>(names.size()));
  records.LetNameTableGo();
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(records.NameOf(std::string_view(names[i])), static_cast<int32_t>(i)) << names[i];
  EXPECT_EQ(records.NameOf(std::string_view("Pt-new")), static_cast<int32_t>(names.size()));
}

TEST(ObservationRecords, tells_apart_the_names_just_given) {
  // As a method names them: a station and backsight in every observation, each target twice;
  // names alike in their first 8 bytes, or in their first and last, or one the start of another,
  // are not the same.
  ObservationRecords records;
  const std::pair<std::string_view, int32_t> given[] = {{"STATION-0001", 0},
                                                        {"STATION-0002", 1},
                                                        {"STATION-", 2},
                                                        {"STATION-0001", 0},
                                                        {"STATION-0", 3},
                                                        {"STATION-0002", 1},
                                                        {"STATION-0003", 4},
                                                        {"STATION-0003", 4},
                                                        {"STATION-0001", 0},
                                                        {"STATION-", 2},
                                                        {"S", 5},
                                                        {"", 6},
                                                        {"S", 5},
                                                        {"STATION-0", 3},
                                                        {"", 6},
                                                        {"STATION-00010", 7},
                                                        {"STATION-A-0001-LAST-8B", 8},
                                                        {"STATION-B-0001-LAST-8B", 9},
                                                        {"STATION-A-0001-LAST-8B", 8},
                                                        {"abc", 10},
                                                        {"axc", 11},
                                                        {"abc", 10},
                                                        {"Pt-1x5", 12},
                                                        {"Pt-1y5", 13},
                                                        {"Pt-1x5", 12}};
  for (const auto& [name, number] : given) EXPECT_EQ(records.NameOf(name), number) << name;
  EXPECT_EQ(records.NameCount(), 14u);
}

}  // namespace
