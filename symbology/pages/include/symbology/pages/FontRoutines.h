// Conversions between OLE fonts and logical fonts, shared by the character marker page, the
// text pages and the selector's option panels. Sizes are points; an OLE font holds its size as
// currency (points times 10000).
#pragma once

#include "com/OleFont.h"
#include "win/Gdi.h"

namespace symbology {

// `font` may be either face of an OLE font; without IFont nothing happens (0 for the size).
void SetFontSize(IUnknown* font, double points);
double GetFontSize(IUnknown* font);
// The logical font at the screen's resolution; a height that would truncate to 0 is -1.
void FontToLogFont(IUnknown* font, win::LOGFONTW& logFont);
// An OLE font of the logical font's face, weight, charset and styles at `points`.
HRESULT CreateFontFromLogFont(const win::LOGFONTW& logFont, double points, IFontDisp** font);

}  // namespace symbology
