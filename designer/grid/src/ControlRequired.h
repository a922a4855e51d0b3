// What the controller's sources share: a host control the controller needs, and how the grid's
// scroll bar is told.
#pragma once

#include <cstdint>

#include "com/VbError.h"

namespace designer {

// Rows are taken as 289 twips high when telling whether the grid scrolls; 256 twips is the
// scroll bar's width.
inline constexpr int32_t kRowHeightForScroll = 289;
inline constexpr int32_t kScrollBarWidth = 256;

// A control the host left unset is error 91, as in the original.
template <class T>
T& Required(T* control) {
  if (!control) throw com::VbError(com::kVbObjectNotSet);
  return *control;
}

}  // namespace designer
