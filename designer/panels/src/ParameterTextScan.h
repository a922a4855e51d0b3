// The scanning the parameter-text members share. Every separator of the grammar is ASCII, so
// searches run on bytes; characters (escape lengths, positions) count code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace designer::ParameterTextScan {

// Positions in a parameter text are 16-bit: a longer text is an overflow (error 6).
void CheckTextLength(std::string_view text);

// The parts of `text` between occurrences of `separator`, one more than there are
// occurrences. Each search goes on after the separator found, so "A&&&B" holds the "&&" items
// "A" and "&B", and "A&&&&B" "A", "" and "B". An empty separator is never found.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator);
// The "&&" items.
inline std::vector<std::string_view> SplitItems(std::string_view text) {
  return SplitAt(text, "&&");
}

// `text` without its escapes (a backslash with the 8 characters after it). With `rawOffsets`,
// also the byte offset in `text` of each byte kept.
std::string StripEscapes(std::string_view text, std::vector<size_t>* rawOffsets = nullptr);

}  // namespace designer::ParameterTextScan
