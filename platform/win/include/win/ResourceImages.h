// ResourceImages: bitmaps and icons from a module's resources (Resources.h) as GDI objects.
// A bitmap resource becomes a bitmap of its size and pixels; LoadMappedBitmap also maps its
// black, grey, light grey and white to the button colours of the system, as toolbar and button
// images are drawn.
#pragma once

#include <memory>

#include "win/Gdi.h"
#include "win/ImageFiles.h"
#include "win/StringTable.h"

namespace win {

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0;
inline constexpr UINT LR_DEFAULTSIZE = 0x40;

// The module's bitmap (IMAGE_BITMAP, a DIB section at its own size) or icon (IMAGE_ICON, at cx
// by cy, or at its own size where they are 0) with that number; 0 when the module has none.
// The flags change nothing: colours are kept and the size is the one given.
HGDIOBJ LoadImage(HMODULE module, UINT id, UINT type, int cx, int cy, UINT flags);
// The module's bitmap with black, grey (128), light grey (192) and white replaced by the
// system's button text, shadow, face and highlight colours; 0 when the module has none.
HBITMAP LoadMappedBitmap(HMODULE module, UINT id);
// The pixels of the module's bitmap (IMAGE_BITMAP) or icon (IMAGE_ICON) at their own size, as a
// display draws them; null when the module has no such resource or the icon holds no pixels.
std::shared_ptr<const BitmapData> ResourcePixels(HMODULE module, UINT id, UINT type);

}  // namespace win
