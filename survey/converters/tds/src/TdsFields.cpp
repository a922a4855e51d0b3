#include "survey/tds/TdsFields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "survey/converters/DecimalNumber.h"
#include "survey/converters/WordScan.h"

namespace survey::tds {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first comma of `line` from `from` on, or its size. Values are a few characters long: a word
// of eight finds it sooner than memchr is set up.
size_t CommaFrom(std::string_view line, size_t from) {
  for (; from + converters::kWordSize <= line.size(); from += converters::kWordSize) {
    const size_t at = converters::FindInWord(converters::LoadWord(line.data() + from), ',');
    if (at < converters::kWordSize) return from + at;
  }
  while (from < line.size() && line[from] != ',') ++from;
  return from;
}

// Whether a field's code begins at `at`: one of `codes` (two characters each), or with none given
// two capitals, a capital and a blank ("N "), or a note's two dashes.
bool FieldCodeAt(std::string_view line, size_t at, std::string_view codes) {
  if (at + 2 > line.size()) return at >= line.size();
  const char first = line[at], second = line[at + 1];
  if (first == '-' && second == '-') return true;
  if (!codes.empty()) {
    for (size_t i = 0; i + 1 < codes.size(); i += 2)
      if (codes[i] == first && codes[i + 1] == second) return true;
    return false;
  }
  return first >= 'A' && first <= 'Z' && ((second >= 'A' && second <= 'Z') || second == ' ');
}

// from_chars takes no plus sign.
std::string_view WithoutPlus(std::string_view text) {
  return !text.empty() && text.front() == '+' ? text.substr(1) : text;
}

// NextField; ReadFields takes every field of a line through it without a call each.
inline FieldResult TakeField(std::string_view line, size_t& position, FieldRecord& field,
                             std::string_view codes) {
  const size_t size = line.size();
  if (position >= size) {
    field = {};
    return FieldResult::End;
  }
  if (size - position < 2) {
    field = {};
    return FieldResult::CutCode;
  }
  const char* const text = line.data();
  const size_t valueStart = position + 2;
  size_t end = CommaFrom(line, valueStart);
  // A note is free text: a comma in it is part of it unless a field code follows.
  if (text[position] == '-' && text[position + 1] == '-')
    while (end < size && !FieldCodeAt(line, end + 1, codes)) end = CommaFrom(line, end + 1);
  field.code = std::string_view(text + position, 2);
  field.value = std::string_view(text + valueStart, end - valueStart);
  position = end < size ? end + 1 : end;
  return FieldResult::Field;
}

}  // namespace

FieldResult NextField(std::string_view line, size_t& position, FieldRecord& field) {
  return TakeField(line, position, field, {});
}

bool ReadFields(std::string_view line, size_t position, std::vector<FieldRecord>& fields,
                std::string_view codes) {
  fields.clear();
  FieldRecord field;
  FieldResult read;
  while ((read = TakeField(line, position, field, codes)) == FieldResult::Field)
    fields.push_back(field);
  return read == FieldResult::End;
}

std::optional<double> ReadNumber(std::string_view value) {
  const std::string_view text = WithoutPlus(TrimBlanks(value));
  if (text.empty()) return TrimBlanks(value).empty() ? std::optional<double>(0.0) : std::nullopt;
  return converters::ReadDecimal(text);
}

bool IsEmptyValue(std::string_view value) {
  return TrimBlanks(value).empty();
}

std::optional<int16_t> ReadShort(std::string_view value) {
  const std::string_view text = WithoutPlus(TrimBlanks(value));
  if (text.empty()) return TrimBlanks(value).empty() ? std::optional<int16_t>(0) : std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() ||
      number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(number);
}

namespace {

// Degrees `d` and the minutes and seconds as the integer MMSSssssssss (`f`), in decimal degrees.
double DegreesOfParts(double d, double f) {
  const double m = std::floor(f * 1e-10);
  const double s = (f * 1e-10 - m) * 100;
  return d + m / 60 + s / 3600;
}

// Takes the digits at `at` into `integer`, at most `most` of them; how many there were, or more
// than `most` where more follow.
size_t TakeDigits(std::string_view text, size_t& at, uint64_t& integer, size_t most) {
  const size_t first = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (at - first == most) return most + 1;
    integer = integer * 10 + static_cast<uint64_t>(text[at] - '0');
  }
  return at - first;
}

constexpr uint64_t kFractionScale[] = {1'000'000'000'000,
                                       100'000'000'000,
                                       10'000'000'000,
                                       1'000'000'000,
                                       100'000'000,
                                       10'000'000,
                                       1'000'000,
                                       100'000,
                                       10'000,
                                       1'000,
                                       100,
                                       10,
                                       1};

}  // namespace

double PackedDmsToDegrees(double packed) {
  const bool negative = packed < 0;
  const double a = std::fabs(packed);
  const double d = std::floor(a);
  // Minutes and seconds as the integer MMSSssssssss, so that 45.3015 does not read 45.301499...
  const double f = std::floor((a - d) * 1e12 + 0.5);
  const double degrees = DegreesOfParts(d, f);
  return negative ? -degrees : degrees;
}

std::optional<double> ReadPackedDms(std::string_view value) {
  // Up to 999 degrees and 12 digits behind the point, the number's degrees and MMSSssssssss are
  // its digits as they stand: the number read and split again gives the same, each step exact
  // (the point's place rounds the number by far less than the 12th digit).
  const std::string_view text = WithoutPlus(TrimBlanks(value));
  const bool minus = !text.empty() && text.front() == '-';
  size_t at = minus ? 1 : 0;
  uint64_t whole = 0, fraction = 0;
  const size_t wholeDigits = TakeDigits(text, at, whole, 3);
  size_t fractionDigits = 0;
  if (wholeDigits >= 1 && wholeDigits <= 3 && at < text.size() && text[at] == '.')
    fractionDigits = TakeDigits(text, ++at, fraction, 12);
  if (at != text.size() || wholeDigits < 1 || wholeDigits > 3 || fractionDigits > 12) {
    const std::optional<double> packed = ReadNumber(value);
    return packed ? std::optional<double>(PackedDmsToDegrees(*packed)) : std::nullopt;
  }
  const double degrees = DegreesOfParts(
      static_cast<double>(whole), static_cast<double>(fraction * kFractionScale[fractionDigits]));
  // A zero read with a minus sign is 0, as -0.0 is not below 0.
  return minus && (whole || fraction) ? -degrees : degrees;
}

std::optional<QuadrantBearing> ReadBearing(std::string_view value) {
  const std::string_view text = TrimBlanks(value);
  if (text.size() < 3) return std::nullopt;
  const std::optional<double> angle = ReadNumber(text.substr(1, text.size() - 2));
  if (!angle || TrimBlanks(text.substr(1, text.size() - 2)).empty()) return std::nullopt;
  return QuadrantBearing{text.front(), *angle, text.back()};
}

double BearingToAzimuth(const QuadrantBearing& bearing, double halfCircle) {
  if (bearing.from == 'N')
    return bearing.to == 'W' ? 2 * halfCircle - bearing.angle : bearing.angle;
  return bearing.to == 'E' ? halfCircle - bearing.angle : bearing.angle + halfCircle;
}

}  // namespace survey::tds
