// A picture symbol's picture in its foreground and background colours.
#include <algorithm>

#include "SymbolPainting.h"

namespace display {

PictureInColors::PictureInColors(const Properties& values)
    : bitmap_(BitmapIn(values, "Picture")), transparent_(ColorIn(values, "TransparentColor")) {
  const win::BitmapData* data = Data();
  if (!data || data->bitsPerPixel != 1) return;
  win::COLORREF first = ColorIn(values, "Color");
  win::COLORREF second = ColorIn(values, "BackgroundColor");
  if (FlagIn(values, "Swap")) std::swap(first, second);
  // A colour that is none is left out through a colour neither pixel shows.
  transparent_ = win::RGB(1, 2, 3);
  while (transparent_ == first || transparent_ == second) ++transparent_;
  const win::COLORREF firstShown = first == win::CLR_INVALID ? transparent_ : first;
  const win::COLORREF secondShown = second == win::CLR_INVALID ? transparent_ : second;
  win::BitmapData shown;
  shown.width = data->width;
  shown.height = data->height;
  // The picture's first colour: its table's, else black.
  const win::COLORREF firstOwn =
      data->colorTable.empty() ? win::RGB(0, 0, 0)
                               : win::RGB(data->colorTable[0].rgbRed, data->colorTable[0].rgbGreen,
                                          data->colorTable[0].rgbBlue);
  shown.pixels.reserve(data->pixels.size());
  for (const win::COLORREF pixel : data->pixels)
    shown.pixels.push_back(pixel == firstOwn ? firstShown : secondShown);
  recoloured_ = win::CreateDIBSection(shown);
  bitmap_ = recoloured_;
}

PictureInColors::~PictureInColors() {
  if (recoloured_) win::DeleteObject(recoloured_);
}

}  // namespace display
