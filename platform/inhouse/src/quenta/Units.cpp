#include "quenta/Units.h"

#include <charconv>
#include <optional>

namespace quenta {
namespace {

// Length of one unit in points; nullopt for a code the lists do not offer.
std::optional<double> PointsPerUnit(int32_t unit) {
  switch (unit) {
    case kUnitInches:
      return 72.0;
    case kUnitPoints:
      return 1.0;
    case kUnitMillimeters:
      return 72.0 / 25.4;
    case kUnitCentimeters:
      return 720.0 / 25.4;
    default:
      return std::nullopt;
  }
}

}  // namespace

double ConvertUnits(double value, int32_t from, int32_t to) {
  const std::optional<double> fromPoints = PointsPerUnit(from);
  const std::optional<double> toPoints = PointsPerUnit(to);
  if (!fromPoints || !toPoints || from == to) return value;
  return value * *fromPoints / *toPoints;
}

double StringToValue(std::string_view text, int32_t, int32_t) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0.0;
  // from_chars takes no plus sign; it reads the rest in the C locale.
  if (text[start] == '+') ++start;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0.0;
}

}  // namespace quenta
