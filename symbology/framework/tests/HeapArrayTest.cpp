// The growable array: what insertions and removals leave, and how its capacity steps.
#include "symbology/framework/HeapArray.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

using symbology::HeapArray;

// Copies the elements out through Count and the index operator, so a test can compare the whole
// content with a vector in one check.
std::vector<int32_t> HeapArrayElements(const HeapArray<>& array) {
  std::vector<int32_t> elements;
  for (int32_t i = 0; i < array.Count(); ++i) elements.push_back(array[i]);
  return elements;
}

// InsertAt without an index appends, so the letters lie at indices 0 to 3.
void FillHeapArrayAbcd(HeapArray<>& array) {
  for (int32_t letter : {'a', 'b', 'c', 'd'}) array.InsertAt(letter);
}

TEST(HeapArray, appends_read_back_in_order_and_the_capacity_steps_at_64_then_1024_bytes) {
  HeapArray<> array;
  EXPECT_EQ(array.Capacity(), 16);
  // Keys are element counts, values the capacity in elements. With 4-byte elements, 64 bytes are
  // 16 elements and 1024 bytes are 256: the 17th element takes the capacity from 16 to 32, the
  // 33rd to 48, and the 257th from 256 to 512.
  const std::map<int32_t, int32_t> capacityAfter = {{16, 16},   {17, 32},   {33, 48},
                                                    {256, 256}, {257, 512}, {300, 512}};
  for (int32_t i = 0; i < 300; ++i) {
    array.InsertAt(i);
    if (auto it = capacityAfter.find(i + 1); it != capacityAfter.end()) {
      EXPECT_EQ(array.Capacity(), it->second) << "after " << i + 1;
    }
  }
  ASSERT_EQ(array.Count(), 300);
  for (int32_t i = 0; i < 300; ++i) ASSERT_EQ(array[i], i);

  // Without an index the removal takes the last 45 elements, leaving 0 to 254. The capacity
  // shrinks too, from 512 to 256, because 255 elements fit below the larger step again.
  array.RemoveAt(45);
  EXPECT_EQ(array.Count(), 255);
  EXPECT_EQ(array.Capacity(), 256);
  for (int32_t i = 0; i < 255; ++i) ASSERT_EQ(array[i], i);
}

TEST(HeapArray, insertion_moves_the_tail_up) {
  HeapArray<> array;
  FillHeapArrayAbcd(array);
  // Gives a x b c d; the next insertion, at 0, then moves all five elements up.
  array.InsertAt('x', 1);
  array.InsertAt('y', 0);
  EXPECT_EQ(HeapArrayElements(array), (std::vector<int32_t>{'y', 'a', 'x', 'b', 'c', 'd'}));
}

TEST(HeapArray, removal_moves_the_index_back_when_too_few_elements_follow) {
  struct Case {
    int32_t number;
    int32_t index;
    std::vector<int32_t> left;
  };
  // In the second case only c and d follow index 2, so removing three starts at index 1 and leaves
  // a. With kEnd the start moves back to the last element, d.
  for (const Case& c : std::vector<Case>{{2, 1, {'a', 'd'}},
                                         {3, 2, {'a'}},
                                         {1, HeapArray<>::kEnd, {'a', 'b', 'c'}},
                                         {4, 0, {}}}) {
    HeapArray<> array;
    FillHeapArrayAbcd(array);
    array.RemoveAt(c.number, c.index);
    EXPECT_EQ(HeapArrayElements(array), c.left) << c.number << " at " << c.index;
  }
}

TEST(HeapArray, an_empty_array_takes_any_index_and_a_cleared_one_starts_a_new_buffer) {
  HeapArray<> array;
  // Index 5 lies beyond the empty array, yet the element lands at index 0.
  array.InsertAt(7, 5);
  EXPECT_EQ(HeapArrayElements(array), std::vector<int32_t>{7});

  // Clear gives up the capacity as well as the elements, so the next insertion has to allocate the
  // first 16 again.
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 0);
  array.InsertAt(1);
  EXPECT_EQ(array.Capacity(), 16);
  EXPECT_EQ(HeapArrayElements(array), std::vector<int32_t>{1});
}

TEST(HeapArray, a_full_array_over_a_borrowed_buffer_throws_and_keeps_its_elements) {
  int32_t buffer[2] = {};
  HeapArray<> array(buffer, 2);
  array.InsertAt(1);
  array.InsertAt(2);
  // A borrowed buffer is not exchanged for a larger one, so the third element has nowhere to go.
  EXPECT_THROW(array.InsertAt(3), std::length_error);
  EXPECT_EQ(HeapArrayElements(array), (std::vector<int32_t>{1, 2}));
  // Read through the caller's own buffer: the array works in it directly and not in a copy.
  EXPECT_EQ(buffer[1], 2);
}

}  // namespace
