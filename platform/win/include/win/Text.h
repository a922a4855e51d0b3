// Text: the one place for character counts and letter case of UTF-8 text.
//
// Positions and lengths count code points, as the Windows runtime's character functions count
// characters. A byte that does not start a valid UTF-8 sequence counts as one code point, so
// no input is rejected. Case mapping covers ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// (simple one-to-one mappings); other characters compare as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Number of code points (the Windows runtime's Len).
size_t CodePointCount(std::string_view text);

// The first `count` code points (Left); all of the text when it is shorter.
std::string Left(std::string_view text, size_t count);
// The last `count` code points (Right).
std::string Right(std::string_view text, size_t count);
// From the 1-based code point `start`, `count` code points or up to the end (Mid). A start
// past the end gives "". Throws std::out_of_range for start 0.
std::string Mid(std::string_view text, size_t start, size_t count = std::string::npos);
// 1-based code point position of `needle` in `text` at or after `start`, or 0 (InStr). An empty
// needle is found at `start` when start is within the text plus one.
size_t InStr(size_t start, std::string_view text, std::string_view needle);
// Byte offset of the 0-based code point `index` (the text's size when past the end).
size_t ByteOffsetOfCodePoint(std::string_view text, size_t index);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// The "ignore case" comparison: <0, 0 or >0, comparing case-folded code points.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return CompareNoCase(a, b) == 0;
}
// The code points that comparison compares: two texts have equal keys exactly when they are
// equal ignoring case, so the key can index names in a hash.
std::u32string CaseFoldedKey(std::string_view text);
// Ordering for maps keyed by names that ignore case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// The text as a terminal or a log shows it: valid UTF-8 without control characters. A byte that
// starts no valid sequence, and a control character other than a tab, is written "\xNN".
std::string EscapedText(std::string_view text);

// UTF-16 conversions for fields an outside record fixes as UTF-16. Invalid input becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace win
