// InfoBehavior: the grammar of command parameter texts and its field readers.
#include <string_view>

#include "ParameterTextScan.h"
#include "panels/InfoBehavior.h"
#include "win/Text.h"

namespace designer {

namespace Scan = ParameterTextScan;

namespace {

constexpr char kFieldSeparator = '#';

// Around the first `separator`, or none.
struct Split {
  std::string_view before;
  std::string_view after;
  bool found = false;
};
Split SplitFirst(std::string_view text, std::string_view separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, at), text.substr(at + separator.size()), true};
}

}  // namespace

std::string InfoBehavior::StripEscapes(const std::string& text) {
  Scan::CheckTextLength(text);
  return Scan::StripEscapes(text);
}

std::string InfoBehavior::TrimSeparatorSpaces(const std::string& text) {
  Scan::CheckTextLength(text);
  const size_t first = text.find_first_not_of(' ');
  std::string trimmed = first == std::string::npos
                            ? std::string()
                            : text.substr(first, text.find_last_not_of(' ') - first + 1);
  const bool blankAtSeparator =
      trimmed.find(" #") != std::string::npos || trimmed.find("# ") != std::string::npos ||
      trimmed.find(" \\") != std::string::npos || trimmed.find("\\ ") != std::string::npos;
  if (blankAtSeparator) std::erase(trimmed, ' ');
  // A backslash goes with the character after it; dropping the first one and searching again
  // from the start is one pass from the left.
  std::string out;
  for (size_t pos = 0; pos < trimmed.size();) {
    if (trimmed[pos] == '\\') {
      pos += 1 + win::ByteOffsetOfCodePoint(std::string_view(trimmed).substr(pos + 1), 1);
      continue;
    }
    out += trimmed[pos++];
  }
  return out;
}

std::string InfoBehavior::GetNthItem(const std::string& text, int16_t n) {
  Scan::CheckTextLength(text);
  const auto items = Scan::SplitItems(text);
  if (n < 1 || static_cast<size_t>(n) > items.size()) return std::string(items.back());
  return std::string(items[static_cast<size_t>(n - 1)]);
}

std::string InfoBehavior::GetNthField(const std::string& text, int16_t n,
                                      const std::string& separator) {
  Scan::CheckTextLength(text);
  const auto fields = Scan::SplitAt(text, separator);
  if (n < 1 || static_cast<size_t>(n) > fields.size()) return {};
  return std::string(fields[static_cast<size_t>(n - 1)]);
}

std::string InfoBehavior::ContainerItemName(const std::string& item) {
  Scan::CheckTextLength(item);
  return std::string(SplitFirst(item, "#").before);
}

std::string InfoBehavior::ContainerItemParameters(const std::string& item) {
  Scan::CheckTextLength(item);
  return std::string(SplitFirst(item, "#").after);
}

std::string InfoBehavior::MenuItemCaption(const std::string& item) {
  Scan::CheckTextLength(item);
  const Split caption = SplitFirst(item, "#");
  return caption.found ? std::string(caption.before) : std::string();
}

std::string InfoBehavior::MenuItemName(const std::string& item) {
  Scan::CheckTextLength(item);
  const Split caption = SplitFirst(item, "#");
  return std::string(SplitFirst(caption.after, "#").before);
}

std::string InfoBehavior::MenuItemParameters(const std::string& item) {
  Scan::CheckTextLength(item);
  return std::string(SplitFirst(SplitFirst(item, "#").after, "#").after);
}

std::string InfoBehavior::TextBefore(const std::string& text, const std::string& separator) {
  Scan::CheckTextLength(text);
  const Split split = SplitFirst(text, separator);
  return split.found ? std::string(split.before) : std::string();
}

std::string InfoBehavior::TextAfter(const std::string& text, const std::string& separator) {
  Scan::CheckTextLength(text);
  const Split split = SplitFirst(text, separator);
  return split.found ? std::string(split.after) : text;
}

std::string InfoBehavior::TextBeforeComma(const std::string& text) {
  Scan::CheckTextLength(text);
  return std::string(SplitFirst(text, ",").before);
}

std::string InfoBehavior::TextAfterComma(const std::string& text) {
  Scan::CheckTextLength(text);
  return std::string(SplitFirst(text, ",").after);
}

std::string InfoBehavior::GetClosedField(const std::string& text, int16_t n) {
  Scan::CheckTextLength(text);
  const auto fields = Scan::SplitAt(text, std::string_view(&kFieldSeparator, 1));
  // The last part has no "#" after it.
  if (n < 1 || static_cast<size_t>(n) >= fields.size()) return {};
  return std::string(fields[static_cast<size_t>(n - 1)]);
}

void InfoBehavior::CountFields(const std::string& text, const std::string& separator,
                               int16_t& count) {
  Scan::CheckTextLength(text);
  count = text.empty() ? 0 : static_cast<int16_t>(Scan::SplitAt(text, separator).size());
}

void InfoBehavior::CountPairs(const std::string& text, int16_t& count) {
  Scan::CheckTextLength(text);
  count = 0;
  size_t comma = text.find(',');
  while (comma != std::string::npos) {
    ++count;
    const size_t field = text.find(kFieldSeparator, comma + 1);
    if (field == std::string::npos) break;
    comma = text.find(',', field + 1);
  }
}

}  // namespace designer
