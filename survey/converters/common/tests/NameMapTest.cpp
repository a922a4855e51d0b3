// The table a reader keeps its points and feature codes in, by name.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

#include "survey/converters/NameMap.h"

namespace {

using survey::converters::NameHash;
using survey::converters::NameMap;

TEST(NameMap, names_that_differ_in_any_byte_or_in_length_are_kept_apart) {
  // Short names, names of exactly one and two words, and names whose tails hold zero bytes, which
  // a hash reading whole words pads with.
  const std::string names[] = {"",
                               std::string(1, '\0'),
                               std::string(2, '\0'),
                               "P",
                               "P1",
                               "P10",
                               "OPS1234",
                               "OPS12345",
                               "OPS12346",
                               "OPS123456",
                               std::string("OPS12345\0", 9),
                               "A long point name of many words",
                               "A long point name of many wordt"};
  NameMap<int> map;
  for (int i = 0; i < static_cast<int>(std::size(names)); ++i) EXPECT_EQ(map.Add(names[i], i), i);
  EXPECT_EQ(map.Size(), std::size(names));
  for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
    SCOPED_TRACE(i);
    const int* found = map.Find(names[i]);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, i);
  }
  EXPECT_EQ(map.Find("OPS1"), nullptr);
  EXPECT_EQ(map.Find("P2"), nullptr);
}

TEST(NameMap, a_name_added_again_keeps_its_first_value) {
  NameMap<std::string> map;
  EXPECT_EQ(map.Add("FP7", "first"), "first");
  EXPECT_EQ(map.Add(std::string_view("FP7x", 3), "second"), "first");
  EXPECT_EQ(map.Size(), 1u);
  EXPECT_EQ(*map.Find("FP7"), "first");
}

TEST(NameMap, every_name_is_found_with_its_value_while_the_table_grows) {
  NameMap<std::string> map;
  const int count = 20'000;
  for (int i = 0; i < count; ++i) {
    const std::string name = "PN" + std::to_string(i);
    map.Add(name, "value of " + name);
    // A name added early is still found after the table moved it.
    ASSERT_NE(map.Find("PN0"), nullptr) << i;
  }
  EXPECT_EQ(map.Size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string name = "PN" + std::to_string(i);
    const std::string* found = map.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, "value of " + name);
  }
  EXPECT_EQ(map.Find("PN" + std::to_string(count)), nullptr);
}

TEST(NameMap, a_table_grown_into_large_pages_finds_every_name) {
  // 140,000 names take 2^19 slots, 4 MB: the table's last two sizes lie in large pages.
  NameMap<int> map;
  const int count = 140'000;
  for (int i = 0; i < count; ++i) map.Add("FP" + std::to_string(i), i);
  for (int i = 0; i < count; ++i) {
    const int* found = map.Find("FP" + std::to_string(i));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, i);
  }
  EXPECT_EQ(map.Find("FP" + std::to_string(count)), nullptr);
  map.Clear();
  EXPECT_EQ(map.Find("FP0"), nullptr);
}

TEST(NameMap, a_value_found_stays_where_it_is_while_names_are_added) {
  // Readers hold the entry of a record's target while its station is made.
  NameMap<std::string> map;
  std::string* first = &map.Add("FP1", "target");
  for (int i = 0; i < 5'000; ++i) map.Add("OP" + std::to_string(i), "station");
  EXPECT_EQ(map.Find("FP1"), first);
  EXPECT_EQ(*first, "target");
  *first = "changed";
  EXPECT_EQ(*map.Find("FP1"), "changed");
}

TEST(NameMap, a_cleared_table_finds_nothing_and_takes_names_again) {
  NameMap<int> map;
  for (int i = 0; i < 100; ++i) map.Add("P" + std::to_string(i), i);
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.Find("P5"), nullptr);
  EXPECT_EQ(map.Add("P5", 55), 55);
  EXPECT_EQ(*map.Find("P5"), 55);
}

TEST(NameMap, the_hash_is_never_the_empty_slot_mark_and_depends_on_every_byte) {
  EXPECT_NE(NameHash(""), 0u);
  EXPECT_NE(NameHash(""), NameHash(std::string(1, '\0')));
  EXPECT_NE(NameHash("OPS12345"), NameHash(std::string("OPS12345\0", 9)));
  const std::string base = "A long point name";
  for (size_t i = 0; i < base.size(); ++i) {
    std::string changed = base;
    changed[i] ^= 1;
    EXPECT_NE(NameHash(changed), NameHash(base)) << i;
  }
}

}  // namespace
