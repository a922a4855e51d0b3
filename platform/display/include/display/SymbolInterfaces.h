// Symbols of the display model: the kind interfaces callers test for, and the simple line and
// fill symbols' own members.
#pragma once

#include "display/ColorInterfaces.h"

// The symbol as such: what draws and what editors create.
struct ISymbol : IUnknown {
  COM_INTERFACE_ID("{F3435802-5779-11D0-98BF-00805F7CED21}");
};

struct ILineSymbol : IUnknown {
  COM_INTERFACE_ID("{E6BDAA7D-4D35-11D0-98BE-00805F7CED21}");
  virtual HRESULT Color(IColor** color) = 0;
  // Held by reference.
  virtual HRESULT SetColor(IColor* color) = 0;
  // Points.
  virtual HRESULT Width(double* width) = 0;
  virtual HRESULT SetWidth(double width) = 0;
};

struct FillSymbol : IUnknown {
  COM_INTERFACE_ID("{E6BDAA7E-4D35-11D0-98BE-00805F7CED21}");
  virtual HRESULT Color(IColor** color) = 0;
  virtual HRESULT SetColor(IColor* color) = 0;
  // Null when the fill has no outline; held by reference.
  virtual HRESULT Outline(ILineSymbol** outline) = 0;
  virtual HRESULT SetOutline(ILineSymbol* outline) = 0;
};

struct SimpleLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{A9360291-5828-11D0-98BF-00805F7CED21}");
  COM_INTERFACE_BASE(ILineSymbol);
  // 0 solid to 5 (null).
  virtual HRESULT Style(int32_t* style) = 0;
  virtual HRESULT SetStyle(int32_t style) = 0;
};

struct SimpleFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{A9360292-5828-11D0-98BF-00805F7CED21}");
  COM_INTERFACE_BASE(FillSymbol);
};
