#include "surveycore/SpillSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace surveycore {
namespace {

struct Keyed {
  int32_t key;
  uint32_t added;  // the how-manieth item added
};

bool ByKey(const Keyed& a, const Keyed& b) {
  return a.key < b.key;
}

// Keys with many equals, through runs from one item to more than all of them: the items come
// out as std::stable_sort orders them, equal keys in the order they were added, whether the
// runs were merged from the file or the sort stayed in memory.
TEST(SpillSortTest, GivesTheOrderOfAStableSortWhateverTheRuns) {
  struct Case {
    uint32_t items;
    size_t runItems;
    int32_t keys;  // how many different keys
  };
  for (const Case& c : {Case{0, 4, 3}, Case{1, 4, 3}, Case{4, 4, 2}, Case{5, 4, 2},
                        Case{1000, 1, 10}, Case{1000, 7, 5}, Case{5000, 64, 1000},
                        Case{3000, 1000, 3}, Case{3000, 5000, 3}, Case{20000, 2048, 1}}) {
    SCOPED_TRACE(testing::Message() << c.items << " items, runs of " << c.runItems);
    std::mt19937 random(c.items);
    std::vector<Keyed> expected;
    SpillSort<Keyed, decltype(&ByKey)> sort(c.runItems, ByKey);
    for (uint32_t i = 0; i < c.items; ++i) {
      const Keyed item{static_cast<int32_t>(random() % c.keys) - c.keys / 2, i};
      sort.Add(item);
      expected.push_back(item);
    }
    EXPECT_EQ(sort.Count(), c.items);
    std::stable_sort(expected.begin(), expected.end(), ByKey);
    std::vector<Keyed> given;
    sort.Merge([&](const Keyed& item) { given.push_back(item); });
    ASSERT_EQ(given.size(), expected.size());
    for (size_t i = 0; i < given.size(); ++i) {
      ASSERT_EQ(given[i].key, expected[i].key) << i;
      ASSERT_EQ(given[i].added, expected[i].added) << i;
    }
  }
}

// Keys all different, sorted unstably in runs: the same order, through the file or not.
TEST(SpillSortTest, SortsRunsUnstablyWhereNoTwoItemsAreEqual) {
  for (size_t runItems : {size_t{7}, size_t{5000}}) {
    SCOPED_TRACE(runItems);
    std::vector<int32_t> keys(3000);
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<int32_t>(i);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(1));
    SpillSort<Keyed, decltype(&ByKey), false> sort(runItems, ByKey);
    for (int32_t key : keys) sort.Add({key, 0});
    int32_t next = 0;
    sort.Merge([&](const Keyed& item) { EXPECT_EQ(item.key, next++); });
    EXPECT_EQ(next, 3000);
  }
}

}  // namespace
}  // namespace surveycore
