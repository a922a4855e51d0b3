// GlyphPicker: the characters of a font in a grid, with the fonts to choose from above it. The
// program sets the font and the selected character; the person picks a character or another
// font, and the program hears of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Control.h"

namespace ui {

class GlyphPicker : public Control {
 public:
  // The characters shown: from the space to the end of the first 256.
  static constexpr int32_t kFirstChar = 32;
  static constexpr int32_t kLastChar = 255;

  GlyphPicker(Control& parent, std::string name) : Control(parent, std::move(name)) {}
  std::string_view ClassName() const override { return "GlyphPicker"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string name) { fontName_ = std::move(name); }
  int32_t SelectedChar() const { return selected_; }
  void SetSelectedChar(int32_t character) { selected_ = character; }

  // The person's picks: the selection takes them, then the program hears. False when the
  // picker cannot take the focus (disabled or hidden), as for any input.
  bool UserChooseChar(int32_t character);
  bool UserChooseFont(const std::string& name);
  std::function<void(int32_t)> OnCharChosen;
  std::function<void(const std::string&)> OnFontChosen;

 private:
  std::string fontName_;
  int32_t selected_ = 0;
};

}  // namespace ui
