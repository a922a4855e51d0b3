#include "ui/ComboBox.h"

#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"
#include "win/Text.h"

namespace ui {

namespace {
constexpr int32_t kComboHeight = 315;
}

ComboBox::ComboBox(Control& container, std::string name, int16_t style)
    : ListControl(container, std::move(name)), style_(style) {
  Move(0, 0, 1215, kComboHeight);
}

void ComboBox::GeometryChanged(bool) {
  if (Height() != kComboHeight) Move(Left(), Top(), Width(), kComboHeight);
}

void ComboBox::SetText(std::string text) {
  int32_t found = FindExact(text);
  if (style_ == vbComboDropDownList) {
    if (found < 0) ThrowUiError(UiError::TextPropertyReadOnly, Name());
    SetListIndex(found);
    return;
  }
  bool changed = text != text_;
  text_ = std::move(text);
  if (found >= 0) {
    SetListIndex(found);
  } else {
    Deselect();
  }
  if (changed) {
    Raise(OnChange);
    NotifyCommand(win::CBN_EDITCHANGE);
  }
}

void ComboBox::SelectionChanged() {
  if (ListIndex() >= 0) {
    text_ = List(ListIndex());
  } else if (style_ == vbComboDropDownList) {
    text_.clear();
  }
}

void ComboBox::DefaultCharAction(int32_t keyAscii) {
  if (Locked()) return;
  if (style_ == vbComboDropDownList) {
    SelectByInitial(keyAscii);
    return;
  }
  std::string updated = text_;
  if (keyAscii == vbKeyBack) {
    size_t count = win::CodePointCount(updated);
    if (count > 0) updated = win::Left(updated, count - 1);
  } else if (keyAscii >= 32) {
    updated += win::ToUtf8(std::u16string(1, static_cast<char16_t>(keyAscii)));
  } else {
    return;
  }
  text_ = updated;
  if (ListIndex() >= 0 && List(ListIndex()) != text_) Deselect();
  Raise(OnChange);
  NotifyCommand(win::CBN_EDITCHANGE);
}

bool ComboBox::UserDropDown() {
  if (!UserFocus()) return false;
  Raise(OnDropDown);
  return true;
}

void ComboBox::Render(WindowTextWriter& out) const {
  out.Text("text", text_);
  if (style_ == vbComboDropDownList) out.Flag("droplist");
  if (Sorted()) out.Flag("sorted");
  if (Locked()) out.Flag("locked");
  RenderItems(out);
}

}  // namespace ui
