// DisplayConnection: whether the connection to the person's screen broke (the X server ended).
// Qt's X11 platform ends the process with exit(1) as it next takes events from a broken
// connection: the display asks first, so that the program may wind down on its own.
#pragma once

namespace uiqt {

// False on a platform other than X11 (offscreen, Wayland).
bool DisplayConnectionBroken();

}  // namespace uiqt
