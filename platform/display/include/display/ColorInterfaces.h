// Colours of the display model.
#pragma once

#include "com/Unknown.h"

struct IColor : IUnknown {
  COM_INTERFACE_ID("{20CD40B0-8F3D-11D0-8590-0800091A2A72}");
  // red + green * 256 + blue * 65536.
  virtual HRESULT SetRGB(LONG rgb) = 0;
  virtual HRESULT RGB(LONG* rgb) = 0;
};
