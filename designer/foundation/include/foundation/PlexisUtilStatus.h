// PlexisUtil's status line. It lives with the foundation because the application object shows
// the project's status texts through it; grid/PlexisUtil.h offers it with the other helpers.
#pragma once

#include <string>

namespace designer::PlexisUtil {

// Shows `text` in the main window's "Message" status panel at once; nothing without a main
// window.
void ShowStatusMessage(const std::string& text);

}  // namespace designer::PlexisUtil
