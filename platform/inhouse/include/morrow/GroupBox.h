// GroupBox: the user-interface library's clipping of a group box, so that the controls inside
// it are not painted over by its frame. Nothing is painted here: each call is recorded.
#pragma once

#include <vector>

#include "win/WindowMessages.h"

namespace morrow {

// Clips the group box's painting to its frame and caption.
void SetGroupBoxClipRgn(win::HWND groupBox);

// The group boxes clipped, in call order.
std::vector<win::HWND>& GroupBoxClipRecords();

}  // namespace morrow
