// What the controller's sources share: a host control the controller needs (Required, error 91
// when the host left it unset), and how the grid's scroll bar is told.
#pragma once

#include <cstdint>

#include "ModelCalls.h"

namespace designer {

// Rows are taken as 289 twips high when telling whether the grid scrolls; 256 twips is the
// scroll bar's width.
inline constexpr int32_t kRowHeightForScroll = 289;
inline constexpr int32_t kScrollBarWidth = 256;
// The room right of the buttons at a row's right end.
inline constexpr int32_t kButtonMargin = 32;

}  // namespace designer
