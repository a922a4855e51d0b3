// A number as printf's "%.*f" writes it: how the engine's log was first written.
#pragma once

#include <cstdio>
#include <string>

namespace surveycore_test {

inline std::string PrintedAsPrintf(double value, int decimals) {
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::string(text, static_cast<size_t>(length));
}

}  // namespace surveycore_test
