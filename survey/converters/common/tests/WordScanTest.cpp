// Looking at eight characters at a time finds what looking at each one finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>

#include "survey/converters/WordScan.h"

namespace {

using survey::converters::FindInWord;
using survey::converters::FirstByteBelow;
using survey::converters::kWordSize;
using survey::converters::LoadWord;

TEST(WordScan, the_first_byte_found_in_a_word_is_the_first_one_in_its_text) {
  // Bytes next to the ones looked for and bytes whose subtraction borrows, in every place.
  const char alphabet[] = {',', '\0', '\x01', '\t', '\x1F', ' ', '+', '-', '\x80', '\xAC', '\xFF'};
  std::mt19937 random(20261215);
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
  for (int i = 0; i < 20000; ++i) {
    char text[kWordSize];
    for (char& c : text) c = alphabet[pick(random)];
    const std::string_view view(text, kWordSize);
    const uint64_t word = LoadWord(text);
    const size_t comma = view.find(',');
    EXPECT_EQ(FindInWord(word, ','), comma == std::string_view::npos ? kWordSize : comma) << view;
    const size_t below = static_cast<size_t>(
        std::find_if(view.begin(), view.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32; }) -
        view.begin());
    EXPECT_EQ(FirstByteBelow(word, 32), below) << view;
  }
}

}  // namespace
