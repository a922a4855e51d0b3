// Looking at eight characters of a line at a time: the readers skip runs of ordinary text this
// way and look closer only at a word that may hold a character they stop at.
#pragma once

#include <bit>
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

inline constexpr uint64_t kByteOnes = 0x0101010101010101, kByteHighs = 0x8080808080808080;

// Whether a byte of `word` is below `limit` (at most 128).
constexpr bool HasByteBelow(uint64_t word, uint8_t limit) {
  return ((word - limit * kByteOnes) & ~word & kByteHighs) != 0;
}

// The place of the first of the eight characters of a loaded word that is below `limit` (at most
// 128), kWordSize for none. The lowest byte flagged is exact: a borrow of the subtraction only
// runs towards higher bytes.
constexpr size_t FirstByteBelow(uint64_t word, uint8_t limit) {
  static_assert(std::endian::native == std::endian::little, "LoadWord puts the first one lowest");
  return static_cast<size_t>(std::countr_zero((word - limit * kByteOnes) & ~word & kByteHighs)) / 8;
}

// The place of the first character `c` among the eight of a loaded word, kWordSize for none.
constexpr size_t FindInWord(uint64_t word, char c) {
  return FirstByteBelow(word ^ (static_cast<unsigned char>(c) * kByteOnes), 1);
}

}  // namespace survey::converters
