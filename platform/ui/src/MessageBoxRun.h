// MessageBoxRun: a message box of MsgBox's or MessageBoxEx's, from its record to its answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Recorder.h"

namespace ui {

// The box MsgBox's `flags` ask for: buttons, icon, default button.
MessageBoxRecord MessageBoxOf(std::string_view prompt, int32_t flags, std::string title);
// Places the box over its owner's form (the active form when it has none), answers it (the
// script, else the person, else as by Escape) and records it.
int16_t RunMessageBox(MessageBoxRecord record);

}  // namespace ui
