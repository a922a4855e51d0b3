// WindowPlacement: the toolkit's one rule for where a window opens over another (a modal form
// over its owner, a message box or the password prompt over theirs): centred on it, or on the
// screen when there is none, the whole window on the screen where it fits, its top left corner
// always.
#pragma once

#include "win/Rect.h"

namespace ui {

// The rectangle of a window `width` by `height` opening over `over`, kept on `screen`; in one
// unit throughout (pixels or twips).
win::RECT PlacedOver(const win::RECT& over, win::LONG width, win::LONG height,
                     const win::RECT& screen);

}  // namespace ui
