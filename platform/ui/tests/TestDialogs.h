// TestDialogs: the dialog templates and strings the toolkit's dialog tests use, registered for
// the module "UiTestDialogs".
#pragma once

#include "win/Resources.h"

namespace ui::testing {

inline constexpr const char* kTestDialogModule = "UiTestDialogs";
// Dialog 102: a capability page's settings; dialog 200: edits, an up-down, a trackbar and
// buttons for the message tests.
win::HMODULE TestDialogModule();

}  // namespace ui::testing
