// ImageFiles: pictures loaded from files. A BMP file loads as a DIB section of its own size,
// bit depth and colour table; an enhanced metafile is known by its header. Anything else fails,
// Windows metafiles too (they are not converted).
#pragma once

#include <string>

#include "win/Gdi.h"

namespace win {

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x10;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// A BMP file as a DIB section; 0 when the file is missing, unreadable or no BMP this loader
// reads (uncompressed 1, 4, 8, 24 or 32 bits per pixel).
HBITMAP LoadImage(const std::string& path, UINT type = IMAGE_BITMAP,
                  UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION);
// An enhanced metafile (its header record with the " EMF" signature); 0 otherwise.
HENHMETAFILE GetEnhMetaFile(const std::string& path);

}  // namespace win
