// Looking at eight characters at a time finds what looking at each one finds.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "survey/converters/WordScan.h"

namespace {

using survey::converters::FindInWord;
using survey::converters::kWordSize;
using survey::converters::LoadWord;

TEST(WordScan, the_first_character_found_in_a_word_is_the_first_one_in_its_text) {
  // Bytes next to the one looked for and bytes whose subtraction borrows, in every place.
  const char alphabet[] = {',', '\0', '\x01', '+', '-', '\x80', '\xAC', '\xFF', 'x'};
  std::mt19937 random(20261215);
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
  for (int i = 0; i < 20000; ++i) {
    char text[kWordSize];
    for (char& c : text) c = alphabet[pick(random)];
    const size_t expected = std::string_view(text, kWordSize).find(',');
    EXPECT_EQ(FindInWord(LoadWord(text), ','),
              expected == std::string_view::npos ? kWordSize : expected)
        << std::string_view(text, kWordSize);
  }
}

}  // namespace
