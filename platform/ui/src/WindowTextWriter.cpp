/*
 * Gathers the attribute text and the item lines of one control. Text, numbers and colours all pass
 * through the string_view form of Value, which appends " name=value"; flags are bare words, and
 * items are kept apart as whole lines.
 */
#include "ui/WindowTextWriter.h"

#include <cstdio>

namespace ui {

// Escapes line breaks and tabs as well as quotes and backslashes, so a value stays on one line:
// a"b becomes "a\"b".
std::string WindowTextWriter::Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

void WindowTextWriter::Text(std::string_view name, std::string_view text) {
  Value(name, Quote(text));
}

void WindowTextWriter::Value(std::string_view name, std::string_view value) {
  attributes_ += ' ';
  attributes_ += name;
  attributes_ += '=';
  attributes_ += value;
}

void WindowTextWriter::Value(std::string_view name, int64_t value) {
  // The temporary string lives until the call returns, by which time the view's characters have
  // been appended.
  Value(name, std::string_view(std::to_string(value)));
}

void WindowTextWriter::Color(std::string_view name, int32_t color) {
  char text[16];
  uint32_t bits = static_cast<uint32_t>(color);
  // With the top bit set the number is printed whole, in eight digits. Otherwise the bytes are
  // turned round: 0x0000FF gives #FF0000.
  if (bits & 0x80000000u) {
    std::snprintf(text, sizeof text, "#%08X", bits);
  } else {
    // Colour numbers hold red in the low byte.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bits & 0xFF, (bits >> 8) & 0xFF,
                  (bits >> 16) & 0xFF);
  }
  Value(name, std::string_view(text));
}

void WindowTextWriter::Flag(std::string_view word) {
  attributes_ += ' ';
  attributes_ += word;
}

void WindowTextWriter::Item(std::string line) {
  items_.push_back(std::move(line));
}

}  // namespace ui
