#include "survey/sdr/SdrFields.h"

#include <array>
#include <cstring>

#include "survey/converters/DecimalNumber.h"
#include "survey/converters/WordScan.h"
#include "win/Clock.h"
#include "win/Text.h"

namespace survey::sdr {
namespace {

constexpr size_t kSdrFirstNameStart = 4;
constexpr size_t kShortestSdrDate = 15;
// Two-digit years under this one are of the 2000s.
constexpr int kFirstSdrCenturyYear = 50;

SdrLayout LayoutOf(int32_t version, size_t nameWidth, size_t valueWidth) {
  SdrLayout layout{version, nameWidth, valueWidth, kSdrFirstNameStart, {}, {}};
  for (size_t i = 0; i < 4; ++i) layout.value[i] = kSdrFirstNameStart + nameWidth + i * valueWidth;
  for (size_t i = 0; i < 3; ++i) layout.valueAfterTwoNames[i] = layout.value[i] + nameWidth;
  return layout;
}

bool IsCBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');  // tab, LF, VT, FF, CR
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Up to `most` characters of `text` from `at` that `accept` takes; their number.
template <class Accept>
size_t TakeUpTo(std::string_view text, size_t at, size_t most, Accept accept) {
  size_t taken = 0;
  while (taken < most && at + taken < text.size() && accept(text[at + taken])) ++taken;
  return taken;
}

int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// 1 to 12 for "Jan" to "Dec" in any case, else 0.
int MonthNumber(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kSdrMonthNames = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  if (name.size() != 3) return 0;
  char lower[3];
  for (size_t i = 0; i < 3; ++i)
    lower[i] = static_cast<char>(name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i]);
  for (size_t i = 0; i < kSdrMonthNames.size(); ++i)
    if (kSdrMonthNames[i] == std::string_view(lower, 3)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::optional<SdrLayout> SdrLayoutFor(std::string_view versionText) {
  if (versionText.find("SDR33") != std::string_view::npos) return LayoutOf(3, 16, 16);
  if (versionText.find("SDR2") != std::string_view::npos) return LayoutOf(2, 4, 10);
  return std::nullopt;
}

size_t SdrColumnCount(std::string_view line, bool byCharacter) {
  return byCharacter ? win::CodePointCount(line) : line.size();
}

HRESULT ExtractColumns(std::string_view line, size_t start, size_t width, SdrField* field,
                       bool byCharacter) {
  field->length_ = 0;
  const size_t columns = SdrColumnCount(line, byCharacter);
  if (start >= columns || width > columns - start) return E_FAIL;
  if (byCharacter) {
    const size_t first = win::ByteOffsetOfCodePoint(line, start);
    line = line.substr(first, win::ByteOffsetOfCodePoint(line.substr(first), width));
  } else {
    line = line.substr(start, width);
  }
  // Eight characters at a time while the text has room for them: all blanks are passed over, a
  // word without a byte below 33 holds none and is taken whole, as is the text of one that ends
  // in spaces (a value written from the left of its field); any other is taken character by
  // character, each written and kept unless it is a blank. The length is counted aside: a write
  // to the text could change it, as far as the compiler knows.
  constexpr uint64_t kBlanks = 0x2020202020202020;
  size_t length = 0;
  size_t i = 0;
  for (; i + converters::kWordSize <= line.size(); i += converters::kWordSize) {
    const uint64_t word = converters::LoadWord(line.data() + i);
    if (word == kBlanks) continue;
    if (length + converters::kWordSize > sizeof field->text_) break;
    const size_t text = converters::FirstByteBelow(word, 33);
    if (text == converters::kWordSize || (word >> (8 * text)) == (kBlanks >> (8 * text))) {
      std::memcpy(field->text_ + length, &word, converters::kWordSize);
      length += text;
      continue;
    }
    for (size_t j = i; j < i + converters::kWordSize; ++j) {
      field->text_[length] = line[j];
      length += IsCBlank(line[j]) ? 0 : 1;
    }
  }
  for (; i < line.size(); ++i) {
    if (IsCBlank(line[i])) continue;
    if (length == sizeof field->text_) {
      field->length_ = length;
      return E_FAIL;
    }
    field->text_[length++] = line[i];
  }
  field->length_ = length;
  return SdrColumnCount(field->View(), byCharacter) > kWidestSdrField ? E_FAIL : S_OK;
}

HRESULT ReadSdrNumber(const SdrField& field, double* value) {
  *value = 0;
  std::string_view text = field.View();
  if (text.empty()) return S_OK;
  // from_chars takes no "+", which a field may carry.
  if (text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  const std::optional<double> read = converters::ReadDecimal(text);
  if (!read) return E_FAIL;
  *value = *read;
  return S_OK;
}

HRESULT ParseSdrDate(std::string_view text, double* date) {
  if (text.size() < kShortestSdrDate) return S_OK;
  size_t at = 0;
  const size_t monthLength = TakeUpTo(text, at, 3, IsLetter);
  const std::string_view month = text.substr(at, monthLength);
  at += monthLength;
  if (at >= text.size() || text[at] != '-') return S_OK;
  const size_t dayLength = TakeUpTo(text, ++at, 2, IsDigit);
  const std::string_view day = text.substr(at, dayLength);
  at += dayLength;
  if (dayLength == 0 || at >= text.size() || text[at] != '-') return S_OK;
  const size_t yearLength = TakeUpTo(text, ++at, 2, IsDigit);
  if (yearLength == 0) return S_OK;
  const int year = Number(text.substr(at, yearLength));
  at += yearLength;
  int hour = 0, minute = 0;
  const size_t hourLength = TakeUpTo(text, at, 2, IsDigit);
  if (hourLength > 0 && at + hourLength < text.size() && text[at + hourLength] == ':') {
    const size_t minuteAt = at + hourLength + 1;
    if (TakeUpTo(text, minuteAt, 2, IsDigit) == 2) {
      hour = Number(text.substr(at, hourLength));
      minute = Number(text.substr(minuteAt, 2));
    }
  }
  *date = 0;
  win::SystemTime time;
  time.year = year < kFirstSdrCenturyYear ? 2000 + year : 1900 + year;
  time.month = MonthNumber(month);
  time.day = Number(day);
  time.hour = hour;
  time.minute = minute;
  if (time.month != 0)
    if (const std::optional<double> converted = win::SystemTimeToOleDate(time)) *date = *converted;
  return S_FALSE;
}

}  // namespace survey::sdr
