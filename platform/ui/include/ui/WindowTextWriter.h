// WindowTextWriter: collects one control's part of a window's text rendering: words and
// name=value pairs on the control's line, and item lines (rows, nodes, cells) below it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class WindowTextWriter {
 public:
  // name="text", with quotes, backslashes and line breaks escaped.
  void Text(std::string_view name, std::string_view text);
  // name=value.
  void Value(std::string_view name, std::string_view value);
  void Value(std::string_view name, int64_t value);
  // name=#RRGGBB for a colour, name=#8000000F for a system colour (the high bit set).
  void Color(std::string_view name, int32_t color);
  // A bare word (a state such as "checked").
  void Flag(std::string_view word);
  // A line of the control's content, shown indented below it.
  void Item(std::string line);

  const std::string& Attributes() const { return attributes_; }
  const std::vector<std::string>& Items() const { return items_; }

  // The quoted, escaped form of a text.
  static std::string Quote(std::string_view text);

 private:
  std::string attributes_;
  std::vector<std::string> items_;
};

}  // namespace ui
