// ScriptedActions: the common user actions to queue with UserScript::QueueAction, naming the
// control of the form they act on. An action naming a control the form does not have throws
// std::invalid_argument, since the script, not the program, is wrong then.
#pragma once

#include <cstdint>
#include <string>

#include "ui/UserScript.h"

namespace ui::act {

FormAction Click(std::string control, int32_t index = -1);
// Replaces a text box's text as a user selecting all and typing would (other controls: types).
FormAction Type(std::string control, std::string text);
// Picks an item of a list box or combo box.
FormAction Select(std::string control, int32_t listIndex);
// A key pressed on the control with the focus (the form when none has it).
FormAction PressKey(int16_t keyCode, int16_t shift = 0);
// The close box.
FormAction CloseBox();

}  // namespace ui::act
