// ImageList: the common controls' image list, a row of images of one size behind a handle.
// Images added with a mask colour (or loaded with one) are transparent where they have that
// colour: drawing one copies only its other pixels (TransparentBlt), so a memory bitmap under
// it keeps its own there. An image list without ILC_MASK keeps every pixel.
#pragma once

#include "win/Gdi.h"
#include "win/StringTable.h"

namespace win {

using HIMAGELIST = uint32_t;  // 0 is none

inline constexpr UINT ILC_MASK = 0x1;
inline constexpr UINT ILC_COLOR24 = 0x18;
inline constexpr UINT ILC_COLOR32 = 0x20;
inline constexpr UINT ILC_COLORDDB = 0xFE;
inline constexpr UINT ILD_NORMAL = 0x0;
inline constexpr UINT ILD_TRANSPARENT = 0x1;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// An empty list of cx by cy images; `initial` and `grow` only reserve room. 0 when a size is
// not positive.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// A list from the module's bitmap: one image per cx pixels of its width, as high as the bitmap,
// transparent where it has `mask` (CLR_NONE: nowhere). 0 when the module has no such bitmap or
// cx is not positive.
HIMAGELIST ImageList_LoadBitmap(HMODULE module, UINT bitmapId, int cx, int grow, COLORREF mask);
// Adds one image per cx pixels of the bitmap's width (the top cy rows), transparent where they
// have `mask`; the index of the first, or -1 when the bitmap is missing or narrower than cx.
// The list keeps copies: the caller still owns the bitmap.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
// Where an image's pixels are: its bitmap (owned by the list), and its place in that bitmap.
// Masks are colours here, so hbmMask is always 0.
struct IMAGEINFO {
  HBITMAP hbmImage = 0;
  HBITMAP hbmMask = 0;
  RECT rcImage{};
};
// False for a handle that names no list or an index outside it.
bool ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// Draws the image with its top-left corner at (x, y).
bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// -1 for a handle that names no list.
int ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
bool ImageList_Destroy(HIMAGELIST list);

}  // namespace win
