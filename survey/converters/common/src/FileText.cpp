#include "survey/converters/FileText.h"

#include <cstdint>
#include <cstring>

#include "win/CodePage.h"

namespace survey::converters {
namespace {

template <class Word>
Word WordAt(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// A word at a time, the last one overlapping those before: every name and note of a book is asked.
bool IsAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  const char* at = text.data();
  const size_t size = text.size();
  uint64_t seen = 0;
  if (size >= 8) {
    for (size_t i = 0; i + 8 < size; i += 8) seen |= WordAt<uint64_t>(at + i);
    seen |= WordAt<uint64_t>(at + size - 8);
  } else if (size >= 4) {
    seen = WordAt<uint32_t>(at) | WordAt<uint32_t>(at + size - 4);
  } else {
    for (size_t i = 0; i < size; ++i) seen |= static_cast<unsigned char>(at[i]);
  }
  return (seen & kHighBits) == 0;
}

}  // namespace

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
