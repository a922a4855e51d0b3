/*
 * Plays a person's choice of a character or font: it is refused without focus, and stored before
 * the handler runs.
 */
#include "ui/GlyphPicker.h"

namespace ui {

bool GlyphPicker::UserChooseChar(int32_t character) {
  if (!UserFocus()) return false;
  selected_ = character;
  if (OnCharChosen) OnCharChosen(character);
  return true;
}

bool GlyphPicker::UserChooseFont(const std::string& name) {
  if (!UserFocus()) return false;
  fontName_ = name;
  if (OnFontChosen) OnFontChosen(name);
  return true;
}

}  // namespace ui
