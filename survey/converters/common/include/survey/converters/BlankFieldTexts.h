// What a reader says of a measurement field its book leaves blank: the value is unknown, not 0,
// and the measurement is stored without it. Every reader says it in the same words.
#pragma once

#include <string_view>

namespace survey::converters {

enum class BlankField { kHorizontalAngle, kVerticalAngle, kDistance };

// The warning for `field` left blank, with what the measurement then does.
constexpr std::string_view BlankFieldText(BlankField field) {
  switch (field) {
    case BlankField::kHorizontalAngle:
      return "The horizontal angle field is empty: the measurement is stored without it and "
             "places no point.";
    case BlankField::kVerticalAngle:
      return "The vertical angle field is empty: the measurement is stored without it, as a "
             "level sight that gives no height.";
    case BlankField::kDistance:
      break;
  }
  return "The distance field is empty: the measurement is stored without it and places no "
         "point.";
}

}  // namespace survey::converters
