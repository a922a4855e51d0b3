// InfoBehavior: the grammar of command parameter texts and its field readers.
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "ParameterTextScan.h"
#include "com/VbError.h"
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
  const size_t fields = text.empty() ? 0 : Scan::SplitAt(text, separator).size();
  // 32,767 separators make one field more than a count holds.
  if (fields > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  count = static_cast<int16_t>(fields);
}

namespace {

// The pairs of a toggle half: its "#"-fields before its status field, one empty pair when
// there is none. `pairs` is the half up to where its status field starts.
std::vector<std::string> TogglePairs(std::string_view pairs) {
  if (!pairs.empty() && pairs.back() == kFieldSeparator) pairs.remove_suffix(1);
  if (pairs.empty()) return {std::string()};
  std::vector<std::string> fields;
  for (std::string_view field : Scan::SplitAt(pairs, std::string_view(&kFieldSeparator, 1)))
    fields.emplace_back(field);
  return fields;
}

}  // namespace

std::pair<InfoBehavior::ToggleHalf, InfoBehavior::ToggleHalf> InfoBehavior::ReadToggleText(
    const std::string& storedText) {
  const std::string text = TrimSeparatorSpaces(storedText);
  ToggleHalf activate;
  ToggleHalf deactivate;
  // Positions count code points from 1; the keywords are ASCII. A keyword found leaves the
  // position after it, "##" (an empty keyword) on its second "#": either way the keyword's
  // field starts at the position less the keyword's length.
  int16_t position = 1;
  activate.status = NextStateKeyword(text, position);
  if (position == 1) {
    // Neither a status nor "##": the writer makes no such text; it is all activate pairs.
    activate.pairs = TogglePairs(text);
    deactivate.pairs = TogglePairs({});
    return {activate, deactivate};
  }
  const size_t activateStatusField = position - activate.status.size();
  activate.pairs = TogglePairs(win::Left(text, activateStatusField - 1));
  activate.displayMode = NextDisplayModeKeyword(text, position);

  // The deactivate half starts after the "#" that ends the activate display mode.
  const int16_t halfEnd = position;
  deactivate.status = NextStateKeyword(text, position);
  if (position == halfEnd && deactivate.status.empty()) {
    deactivate.pairs = TogglePairs(win::Mid(text, halfEnd + 1));
  } else {
    const size_t statusField = position - deactivate.status.size();
    const size_t halfStart = static_cast<size_t>(halfEnd) + 1;
    deactivate.pairs = TogglePairs(
        statusField > halfStart ? win::Mid(text, halfStart, statusField - halfStart) : "");
  }
  deactivate.displayMode = NextDisplayModeKeyword(text, position);
  return {activate, deactivate};
}

}  // namespace designer
