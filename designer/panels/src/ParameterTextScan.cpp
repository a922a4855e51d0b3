#include "ParameterTextScan.h"

#include <limits>

#include "com/VbError.h"
#include "win/Text.h"

namespace designer::ParameterTextScan {

namespace {
constexpr size_t kEscapeCharacters = 8;
}  // namespace

void CheckTextLength(std::string_view text) {
  // A byte is at most one code point, so only longer texts need counting.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()) &&
      win::CodePointCount(text) > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
}

std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  if (!separator.empty()) {
    for (size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
      parts.push_back(text.substr(start, found - start));
      start = found + separator.size();
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string StripEscapes(std::string_view text, std::vector<size_t>* rawOffsets) {
  // Removing the first escape and searching again from the start is one pass from the left:
  // what stands before a removed escape holds no backslash.
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\\') {
      const std::string_view rest = text.substr(pos + 1);
      pos += 1 + win::ByteOffsetOfCodePoint(rest, kEscapeCharacters);
      continue;
    }
    out += text[pos];
    if (rawOffsets) rawOffsets->push_back(pos);
    ++pos;
  }
  return out;
}

}  // namespace designer::ParameterTextScan
