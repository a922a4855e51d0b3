/*
 * Keeps GDI bitmaps in three ways: a DIB section copied from another bitmap at a chosen depth, a
 * table of the distinct colours in a bitmap, and a memory device context with a 32-bit bitmap
 * selected for painting. Both classes own their bitmap and delete it on destruction, unless Detach
 * has passed it to the caller first.
 */
#include "glimra/Bitmaps.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace glimra {

QwBitmap::~QwBitmap() {
  if (bitmap_) win::DeleteObject(bitmap_);
}

bool QwBitmap::Create(win::HBITMAP source, win::WORD bitsPerPixel) {
  // The bitmap held goes first, so a call that then fails leaves the object empty.
  if (bitmap_) win::DeleteObject(Detach());
  const win::BitmapData* data = win::GetBitmapData(source);
  const win::WORD depths[] = {1, 4, 8, 24, 32};
  if (!data || std::find(std::begin(depths), std::end(depths), bitsPerPixel) == std::end(depths))
    return false;
  win::BitmapData copy = *data;
  copy.bitsPerPixel = bitsPerPixel;
  copy.dibSection = true;
  if (bitsPerPixel > 8) copy.colorTable.clear();
  bitmap_ = win::CreateDIBSection(copy);
  return bitmap_ != 0;
}

win::HBITMAP QwBitmap::Detach() {
  return std::exchange(bitmap_, 0);
}

int CollectBitmapColors(win::HBITMAP bitmap, std::vector<win::RGBQUAD>& table) {
  table.clear();
  const win::BitmapData* data = win::GetBitmapData(bitmap);
  if (!data) return 0;
  std::unordered_set<win::COLORREF> seen;
  for (win::COLORREF pixel : data->pixels) {
    // Without its top byte, 0x000000FF (red) becomes the entry {0, 0, 255, 0}, as RGBQUAD starts
    // with blue.
    const win::COLORREF color = pixel & 0xFFFFFF;
    if (!seen.insert(color).second) continue;
    if (static_cast<int>(seen.size()) > kMaxBitmapColors) {
      table.clear();
      return 0;
    }
    table.push_back({win::GetBValue(color), win::GetGValue(color), win::GetRValue(color), 0});
  }
  return static_cast<int>(table.size());
}

BitmapDC::BitmapDC(win::LONG width, win::LONG height, win::COLORREF background) {
  dc_ = win::CreateCompatibleDC(0);
  bitmap_ = win::CreateBitmap(width, height, 32);
  previous_ = win::SelectObject(dc_, bitmap_);
  const win::HBRUSH brush = win::CreateSolidBrush(background);
  win::FillRect(dc_, {0, 0, width, height}, brush);
  win::DeleteObject(brush);
}

BitmapDC::~BitmapDC() {
  if (dc_) {
    // GDI does not delete a bitmap while a device context has it selected, so the previous one
    // goes back first.
    win::SelectObject(dc_, previous_);
    win::DeleteDC(dc_);
  }
  if (bitmap_) win::DeleteObject(bitmap_);
}

win::HBITMAP BitmapDC::Detach() {
  if (dc_) {
    win::SelectObject(dc_, previous_);
    win::DeleteDC(std::exchange(dc_, 0));
  }
  return std::exchange(bitmap_, 0);
}

}  // namespace glimra
