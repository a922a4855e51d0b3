/*
 * Turns registered bitmap and icon resources into GDI handles or plain pixel data. A lookup by
 * module and id gives the resource; its pixels are copied, converted to COLORREF order and passed
 * to CreateDIBSection, CreateIconHandle or the caller. The mapped variant also swaps four fixed
 * colours for system ones. The registered resource itself is not altered, and an unknown id or
 * type gives 0 or a null pointer.
 */
#include "win/ResourceImages.h"

#include <algorithm>
#include <memory>

#include "win/Resources.h"

namespace win {
namespace {

// Resource pixels are 0x00RRGGBB; GDI's are COLORREF (0x00BBGGRR).
COLORREF ToColorRef(uint32_t rgb) {
  // Each cast keeps the low byte of its shift: 0x112233 gives red 0x11, green 0x22 and blue 0x33,
  // which is 0x332211 as a COLORREF.
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

BitmapData BitmapOf(const BitmapResource& resource) {
  BitmapData data;
  data.width = resource.width;
  data.height = resource.height;
  data.bitsPerPixel = resource.bitsPerPixel;
  data.pixels.resize(resource.pixels.size());
  std::transform(resource.pixels.begin(), resource.pixels.end(), data.pixels.begin(), ToColorRef);
  return data;
}

COLORREF SystemColorFor(COLORREF color) {
  switch (color) {
    case RGB(0, 0, 0):
      return GetSysColor(COLOR_BTNTEXT);
    case RGB(128, 128, 128):
      return GetSysColor(COLOR_BTNSHADOW);
    case RGB(192, 192, 192):
      return GetSysColor(COLOR_BTNFACE);
    case RGB(255, 255, 255):
      return GetSysColor(COLOR_BTNHIGHLIGHT);
    // Only exact matches are mapped; a near grey such as RGB(192, 192, 193) stays as it is.
    default:
      return color;
  }
}

}  // namespace

HGDIOBJ LoadImage(HMODULE module, UINT id, UINT type, int cx, int cy, UINT) {
  if (type == IMAGE_BITMAP) {
    const BitmapResource* bitmap = FindBitmap(module, id);
    return bitmap ? CreateDIBSection(BitmapOf(*bitmap)) : 0;
  }
  if (type == IMAGE_ICON) {
    const IconResource* icon = FindIcon(module, id);
    if (!icon) return 0;
    // The size asked for counts for icons only, and a width or height of zero or less takes the
    // resource's own. The pixels may be null, since an icon can be registered without them.
    return CreateIconHandle(id, cx > 0 ? cx : icon->width, cy > 0 ? cy : icon->height,
                            ResourcePixels(module, id, IMAGE_ICON));
  }
  return 0;
}

HBITMAP LoadMappedBitmap(HMODULE module, UINT id) {
  const BitmapResource* bitmap = FindBitmap(module, id);
  if (!bitmap) return 0;
  BitmapData data = BitmapOf(*bitmap);
  std::transform(data.pixels.begin(), data.pixels.end(), data.pixels.begin(), SystemColorFor);
  return CreateDIBSection(data);
}

std::shared_ptr<const BitmapData> ResourcePixels(HMODULE module, UINT id, UINT type) {
  if (type == IMAGE_ICON) {
    const IconResource* icon = FindIcon(module, id);
    if (!icon || icon->pixels.empty()) return nullptr;
    // Wrapped as a 32-bit bitmap resource so that BitmapOf converts icon pixels too.
    return std::make_shared<const BitmapData>(
        BitmapOf({id, icon->width, icon->height, 32, icon->pixels}));
  }
  const BitmapResource* bitmap = type == IMAGE_BITMAP ? FindBitmap(module, id) : nullptr;
  return bitmap ? std::make_shared<const BitmapData>(BitmapOf(*bitmap)) : nullptr;
}

}  // namespace win
