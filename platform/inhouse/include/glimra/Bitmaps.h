// Bitmaps: the display library's bitmap helpers on real pixels: a copy of a bitmap at another
// depth, the table of a bitmap's colours, and an off-screen bitmap to draw into.
#pragma once

#include <vector>

#include "win/Gdi.h"

namespace glimra {

// A bitmap this object owns (deleted with it).
class QwBitmap {
 public:
  QwBitmap() = default;
  ~QwBitmap();
  QwBitmap(const QwBitmap&) = delete;
  QwBitmap& operator=(const QwBitmap&) = delete;

  // Makes a DIB section copy of `source` at `bitsPerPixel` (1, 4, 8, 24 or 32) with the same
  // size and pixels (a depth of 8 bits or fewer keeps the source's colour table); false (and
  // no bitmap) when the source is no bitmap or the depth is not one of those.
  bool Create(win::HBITMAP source, win::WORD bitsPerPixel);
  win::HBITMAP Handle() const { return bitmap_; }
  // Hands the bitmap over to the caller, who deletes it.
  win::HBITMAP Detach();

 private:
  win::HBITMAP bitmap_ = 0;
};

// The most colours a colour table holds.
inline constexpr int kMaxBitmapColors = 256;

// The distinct colours of the bitmap's pixels, in the order they first appear (rows from the
// top) as blue, green, red bytes: their count, or 0 (and `table` empty) when the bitmap has more
// than 256 colours or is no bitmap.
int CollectBitmapColors(win::HBITMAP bitmap, std::vector<win::RGBQUAD>& table);

// An off-screen bitmap of a size filled with a background colour, selected into a memory
// device context to draw into. Both go with the object unless the bitmap was detached.
class BitmapDC {
 public:
  BitmapDC(win::LONG width, win::LONG height, win::COLORREF background);
  ~BitmapDC();
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;

  win::HDC DC() const { return dc_; }
  win::HBITMAP Bitmap() const { return bitmap_; }
  // Ends the drawing and hands the bitmap over to the caller (an image list takes it).
  win::HBITMAP Detach();

 private:
  win::HDC dc_ = 0;
  win::HBITMAP bitmap_ = 0;
  win::HGDIOBJ previous_ = 0;
};

}  // namespace glimra
