// WindowPlacement: the toolkit's one rule for where a window opens over another (a modal form
// over its owner, a message box or the password prompt over theirs): centred on it, or on the
// screen when there is none, the whole window on the screen where it fits, its top left corner
// always. The screen is the area the display shows (win::ScreenMetrics), not a fixed one.
#pragma once

#include "win/Rect.h"

namespace ui {

// The rectangle of a window `width` by `height` opening over `over`, kept on `screen`; in one
// unit throughout (pixels or twips).
win::RECT PlacedOver(const win::RECT& over, win::LONG width, win::LONG height,
                     const win::RECT& screen);

// The screen's area, in twips.
win::RECT ScreenTwips();

// `window` (twips) moved onto the screen, and made no larger than it: a place kept from a larger
// screen opens whole on this one.
win::RECT KeptOnScreen(const win::RECT& window);

}  // namespace ui
