// ComboBox: a list with an edit field (vbComboDropDown, editable) or without (vbComboDropDownList,
// the text is the selected item's). Its height is fixed by its font. Setting Text selects the
// item equal to it (ignoring case); a drop-down list refuses a text it does not hold (error
// 383). Text typed into an editable combo raises Change.
#pragma once

#include <functional>
#include <string>

#include "ui/Constants.h"
#include "ui/ListControl.h"

namespace ui {

class ComboBox : public ListControl {
 public:
  ComboBox(Control& container, std::string name, int16_t style = vbComboDropDown);

  std::string_view ClassName() const override { return "ComboBox"; }

  int16_t Style() const { return style_; }
  void SetStyle(int16_t style) { style_ = style; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  std::function<void()> OnChange;
  std::function<void()> OnDropDown;

  // The user opens the list.
  bool UserDropDown();

  void Render(WindowTextWriter& out) const override;

 protected:
  void SelectionChanged() override;
  void DefaultCharAction(int32_t keyAscii) override;
  void GeometryChanged(bool sized) override;

 private:
  int16_t style_;
  std::string text_;
};

}  // namespace ui
