// Looking at eight characters of a line at a time: the readers skip runs of ordinary text this
// way and look closer only at a word that may hold a character they stop at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace survey::converters {

inline constexpr size_t kWordSize = sizeof(uint64_t);

// The eight characters at `text` as one word.
inline uint64_t LoadWord(const char* text) {
  uint64_t word;
  std::memcpy(&word, text, kWordSize);
  return word;
}

// Whether a byte of `word` is below `limit` (at most 128).
constexpr bool HasByteBelow(uint64_t word, uint8_t limit) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  return ((word - limit * kOnes) & ~word & kHigh) != 0;
}

}  // namespace survey::converters
