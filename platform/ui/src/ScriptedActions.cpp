/*
 * Builds actions that replay user input on a form. Arguments are captured by value and named
 * controls are looked up only when the action runs, so an action can be made before its control
 * exists. A missing control throws std::invalid_argument.
 */
#include "ui/ScriptedActions.h"

#include <stdexcept>

#include "ui/Form.h"
#include "ui/ListControl.h"
#include "ui/TextBox.h"
#include "win/Text.h"

namespace ui::act {

namespace {

Control& Find(Form& form, const std::string& name, int32_t index = -1) {
  Control* control = form.FindControl(name, index);
  if (!control) throw std::invalid_argument(form.Name() + " has no control " + name);
  return *control;
}

}  // namespace

FormAction Click(std::string control, int32_t index) {
  return [control, index](Form& form) { Find(form, control, index).UserClick(); };
}

FormAction Type(std::string control, std::string text) {
  return [control, text](Form& form) {
    Control& target = Find(form, control);
    // A control that does not take the focus gets no text.
    if (!target.UserFocus()) return;
    if (auto* box = dynamic_cast<TextBox*>(&target)) {
      // Selects the whole text so that the typing replaces it; the start goes first because
      // setting it clears the length.
      box->SetSelStart(0);
      box->SetSelLength(static_cast<int32_t>(win::CodePointCount(box->Text())));
    }
    target.UserType(text);
  };
}

FormAction Select(std::string control, int32_t listIndex) {
  return [control, listIndex](Form& form) {
    auto* list = dynamic_cast<ListControl*>(&Find(form, control));
    if (!list) throw std::invalid_argument(control + " is not a list");
    list->UserSelect(listIndex);
  };
}

FormAction PressKey(int16_t keyCode, int16_t shift) {
  return [keyCode, shift](Form& form) {
    // Without an active control the form itself gets the key.
    Control* target = form.ActiveControl() ? form.ActiveControl() : &form;
    target->UserPressKey(keyCode, shift);
  };
}

FormAction CloseBox() {
  return [](Form& form) { form.UserClose(); };
}

}  // namespace ui::act
