// StdFont: the font of a form or control (face, size in points, style, character set).
#pragma once

#include <cstdint>
#include <string>

namespace ui {

struct StdFont {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int16_t charset = 0;
  bool operator==(const StdFont&) const = default;
};

}  // namespace ui
