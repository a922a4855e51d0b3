/*
 * Hands on text as UTF-8, converting only where it must: the returned view is `text` itself or
 * lies in `converted`, so both have to outlive it.
 */
#include "survey/converters/FileText.h"

#include <cstdint>
#include <cstring>

#include "survey/converters/WordScan.h"
#include "win/CodePage.h"

namespace survey::converters {

// A word at a time, the last one overlapping those before: every name and note of a book is asked.
bool IsAscii(std::string_view text) {
  const char* at = text.data();
  const size_t size = text.size();
  uint64_t seen = 0;
  if (size >= kWordSize) {
    // The loop stops before the last eight characters, which the load below takes: for 20
    // characters it reads at 0 and 8, then the last word covers 12 to 19.
    for (size_t i = 0; i + kWordSize < size; i += kWordSize) seen |= LoadWord(at + i);
    seen |= LoadWord(at + size - kWordSize);
  } else if (size >= 4) {
    // Four to seven characters take two overlapping halves: of five, 0 to 3 and 1 to 4.
    uint32_t first, last;
    std::memcpy(&first, at, sizeof first);
    std::memcpy(&last, at + size - 4, sizeof last);
    seen = first | last;
  } else {
    for (size_t i = 0; i < size; ++i) seen |= static_cast<unsigned char>(at[i]);
  }
  return (seen & kByteHighs) == 0;
}

std::optional<std::string_view> FileTextAsUtf8(std::string_view text, bool utf8, win::UINT codePage,
                                               std::string& converted) {
  if (utf8) return text;
  if (IsAscii(text) && win::IsSupportedCodePage(codePage)) return text;
  std::optional<std::string> made = win::CodePageToUtf8(text, codePage);
  if (!made) return std::nullopt;
  converted = std::move(*made);
  return std::string_view(converted);
}

}  // namespace survey::converters
