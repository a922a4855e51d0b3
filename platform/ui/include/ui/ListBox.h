// ListBox: a list of texts with one selected item; Text is the selected item's text.
#pragma once

#include <string>

#include "ui/ListControl.h"

namespace ui {

class ListBox : public ListControl {
 public:
  ListBox(Control& container, std::string name);

  std::string_view ClassName() const override { return "ListBox"; }

  std::string Text() const { return List(ListIndex()); }
  bool Selected(int32_t index) const;
  void SetSelected(int32_t index, bool selected);
  int32_t SelCount() const;

  void Render(WindowTextWriter& out) const override;

 protected:
  void DefaultCharAction(int32_t keyAscii) override { SelectByInitial(keyAscii); }
};

}  // namespace ui
