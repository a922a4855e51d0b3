#include "display/SimpleSymbols.h"

#include "display/RgbColor.h"

namespace display {
namespace {

constexpr const char* kColor = "Color";
constexpr const char* kWidth = "Width";
constexpr const char* kStyle = "Style";
constexpr const char* kOutline = "Outline";

HRESULT NewBlack(com::ComPtr<IUnknown>* color) {
  com::ComPtr<RgbColor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  *color = static_cast<IColor*>(made.Get());
  return S_OK;
}

}  // namespace

HRESULT SimpleLineSymbolClass::FinalConstruct() {
  com::ComPtr<IUnknown> color;
  if (HRESULT hr = NewBlack(&color); FAILED(hr)) return hr;
  Put(kColor, color);
  Put(kWidth, 1.0);
  Put(kStyle, int32_t{0});
  return S_OK;
}

HRESULT SimpleLineSymbolClass::Color(IColor** color) {
  return GetObject(kColor, color);
}
HRESULT SimpleLineSymbolClass::SetColor(IColor* color) {
  return PutObject(kColor, color);
}
HRESULT SimpleLineSymbolClass::Width(double* width) {
  return com::Out(width, Get<double>(kWidth));
}
HRESULT SimpleLineSymbolClass::SetWidth(double width) {
  Put(kWidth, width);
  return S_OK;
}
HRESULT SimpleLineSymbolClass::Style(int32_t* style) {
  return com::Out(style, Get<int32_t>(kStyle));
}
HRESULT SimpleLineSymbolClass::SetStyle(int32_t style) {
  Put(kStyle, style);
  return S_OK;
}

HRESULT SimpleFillSymbolClass::FinalConstruct() {
  com::ComPtr<IUnknown> color;
  if (HRESULT hr = NewBlack(&color); FAILED(hr)) return hr;
  com::ComPtr<SimpleLineSymbolClass> outline;
  if (HRESULT hr = com::MakeObject(&outline); FAILED(hr)) return hr;
  Put(kColor, color);
  Put(kOutline, com::ComPtr<IUnknown>(static_cast<ISymbol*>(outline.Get())));
  return S_OK;
}

HRESULT SimpleFillSymbolClass::Color(IColor** color) {
  return GetObject(kColor, color);
}
HRESULT SimpleFillSymbolClass::SetColor(IColor* color) {
  return PutObject(kColor, color);
}
HRESULT SimpleFillSymbolClass::Outline(ILineSymbol** outline) {
  return GetObject(kOutline, outline);
}
HRESULT SimpleFillSymbolClass::SetOutline(ILineSymbol* outline) {
  return PutObject(kOutline, outline);
}

}  // namespace display
