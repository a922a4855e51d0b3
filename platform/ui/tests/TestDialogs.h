// TestDialogs: the dialog templates and strings the toolkit's dialog tests use, registered for
// the module "UiTestDialogs".
#pragma once

#include "win/Resources.h"

namespace ui::testing {

inline constexpr const char* kTestDialogModule = "UiTestDialogs";
// Dialog 102: a capability page's settings; dialog 200: edits, an up-down, a trackbar and
// buttons for the message tests; dialog 300: a report list view with editable labels, a tree
// and tabs; menu 500; toolbar 700 with the tooltips of some of its commands.
win::HMODULE TestDialogModule();

}  // namespace ui::testing
