// RgbColor: a colour by its red, green and blue (black when new), a property object.
#pragma once

#include "display/ClassIds.h"
#include "display/ColorInterfaces.h"
#include "display/PropertyObject.h"

namespace display {

class RgbColor : public PropertyObject<RgbColor, IColor> {
 public:
  static constexpr GUID kClsid = kClsidRgbColor;
  static constexpr const char* kDescription = "RgbColor Class";

  RgbColor();

  // Only the low 24 bits are kept: the high byte is no part of an RGB value.
  HRESULT SetRGB(LONG rgb) override;
  HRESULT RGB(LONG* rgb) override;
};

}  // namespace display
