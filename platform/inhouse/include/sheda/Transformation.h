// InitTransformation: binds a display transformation to a preview window or rectangle: the
// transformation takes the screen's resolution, so that symbols previewed in points come out at
// the size they have on the screen.
#pragma once

#include "display/ViewInterfaces.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace sheda {

// E_POINTER for no transformation, E_NOINTERFACE for one that is no display transformation.
HRESULT InitTransformation(ITransformation* transformation, win::HWND window);
HRESULT InitTransformation(ITransformation* transformation, const win::RECT& rect);

}  // namespace sheda
