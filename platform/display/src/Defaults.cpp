/*
 * Makes the default properties that are objects, namely colours, fonts and a fill's outline, new
 * on each call. A failed step records its result and leaves its property out, and Into later
 * reports the first such failure.
 */
#include "Defaults.h"

#include <cmath>

#include "com/OleFont.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"

namespace display {

Defaults& Defaults::Color(std::string_view name, LONG rgb) {
  com::ComPtr<RgbColor> made;
  if (Failed(com::MakeObject(&made)) || Failed(made->SetRGB(rgb))) return *this;
  return Value(name, com::ComPtr<IUnknown>(static_cast<IColor*>(made.Get())));
}

Defaults& Defaults::Font(std::string_view name, const char* face, double points) {
  FONTDESC description;
  description.lpstrName = face;
  // The size is a fixed-point currency value in ten-thousandths: 8.25 points is stored as 82500.
  description.cySize.int64 = std::llround(points * 10000);
  com::ComPtr<IUnknown> font;
  if (Failed(OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress())))
    return *this;
  return Value(name, font);
}

Defaults FillDefaults() {
  Defaults defaults;
  defaults.Color("Color", kBlack).Object<SimpleLineSymbolClass>("Outline");
  return defaults;
}

}  // namespace display
