/*
 * Keeps a colour as one integer value, 0 at first.
 */
#include "display/RgbColor.h"

namespace display {

namespace {
constexpr const char* kRgb = "RGB";
constexpr LONG kRgbBits = 0xFFFFFF;
}  // namespace

RgbColor::RgbColor() {
  Put(kRgb, int32_t{0});
}

HRESULT RgbColor::SetRGB(LONG rgb) {
  // Bits above the low 24 are dropped: 0x01FF8000 is kept as 0xFF8000.
  Put(kRgb, int32_t{rgb & kRgbBits});
  return S_OK;
}

HRESULT RgbColor::RGB(LONG* rgb) {
  return com::Out(rgb, Get<int32_t>(kRgb));
}

}  // namespace display
