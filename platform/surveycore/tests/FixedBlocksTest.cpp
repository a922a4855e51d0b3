#include "../src/FixedBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace surveycore {
namespace {

// Elements appended over several blocks keep their places and values, and go with the list.
TEST(FixedBlocksTest, ElementsNeverMoveAndGoWithTheList) {
  auto gone = std::make_shared<int>(0);
  struct Counted {
    Counted(int value, std::shared_ptr<int> gone) : value(value), gone(std::move(gone)) {}
    ~Counted() { ++*gone; }
    int value;
    std::shared_ptr<int> gone;
  };
  {
    FixedBlocks<Counted, 4> list;
    std::vector<const Counted*> places;
    for (int i = 0; i < 10; ++i) places.push_back(&list.emplace_back(i, gone));
    ASSERT_EQ(list.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(&list[i], places[i]);
      EXPECT_EQ(list[i].value, i);
    }
    EXPECT_EQ(*gone, 0);
  }
  EXPECT_EQ(*gone, 10);
}

}  // namespace
}  // namespace surveycore
