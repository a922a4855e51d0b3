/*
 * Gives the fill symbols and the two-colour ramps their starting properties and works out a ramp's
 * colours. State is kept in each object's property values, by name. CreateRamp reads the size and
 * the two end colours and writes one row per colour; RampColor computes nothing and only wraps a
 * stored row in a colour object. The rows therefore show the ends and size as they were when
 * CreateRamp last filled them.
 */
#include "display/Fills.h"

#include <cmath>

#include "Defaults.h"
#include "IndexedRows.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"

namespace display {
namespace {

constexpr LONG kRampColorsWhenNew = 5;

// The rows live in the property values, so CreateRamp and RampColor can each build their own view
// and still see the same colours.
IndexedRows RampColorRows(Properties& values) {
  return IndexedRows(values, "RampColorCount", {"RampColor"});
}

// Falls back to 0, black, when the property is absent, holds no object or holds one that is not an
// IColor.
LONG RgbOf(const Properties& values, std::string_view name) {
  const auto it = values.find(name);
  const auto* object =
      it == values.end() ? nullptr : std::get_if<com::ComPtr<IUnknown>>(&it->second);
  com::ComPtr<IColor> color;
  LONG rgb = 0;
  if (object && *object && SUCCEEDED(object->As(&color))) color->RGB(&rgb);
  return rgb;
}

// Blends one 8-bit channel and puts it back at its own position, so the caller can join three
// channels with OR. From 0 to 255 at t = 0.25 gives 63.75, rounded to 64.
LONG Between(LONG from, LONG to, int shift, double t) {
  const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return static_cast<LONG>(std::lround(a + (b - a) * t)) << shift;
}

}  // namespace

HRESULT LineFillSymbolClass::FinalConstruct() {
  return FillDefaults()
      .Object<SimpleLineSymbolClass>("LineSymbol")
      .Value("Angle", 0.0)
      .Value("Separation", 5.0)
      .Value("Offset", 0.0)
      .Into(Values());
}

HRESULT MarkerFillSymbolClass::FinalConstruct() {
  return FillDefaults()
      .Object<SimpleMarkerSymbolClass>("Marker")
      .Value("Style", int32_t{0})
      .Value("XOffset", 0.0)
      .Value("YOffset", 0.0)
      .Value("XSeparation", 10.0)
      .Value("YSeparation", 10.0)
      .Into(Values());
}

HRESULT GradientFillSymbolClass::FinalConstruct() {
  return FillDefaults()
      .Value("Style", int32_t{0})
      .Value("Angle", 0.0)
      .Object<AlgorithmicColorRampClass>("Ramp")
      .Value("Percentage", 1.0)
      .Value("IntervalCount", int32_t{kRampColorsWhenNew})
      .Into(Values());
}

HRESULT PictureFillSymbolClass::FinalConstruct() {
  return FillDefaults()
      .None("Picture")
      .Color("BackgroundColor", kWhite)
      .None("TransparentColor")
      .Value("Angle", 0.0)
      .Value("XScale", 1.0)
      .Value("YScale", 1.0)
      .Flag("Swap", false)
      .Into(Values());
}

template <class Derived>
HRESULT TwoColorRamp<Derived>::FinalConstruct() {
  RampColorRows(this->Values());
  return Defaults()
      .Value("Size", int32_t{kRampColorsWhenNew})
      .Color("FromColor", kBlack)
      .Color("ToColor", kWhite)
      .Into(this->Values());
}

template <class Derived>
HRESULT TwoColorRamp<Derived>::CreateRamp(VARIANT_BOOL* ok) {
  if (!ok) return E_POINTER;
  *ok = VARIANT_FALSE;
  if (HRESULT hr = com::InjectedResult("ColorRamp.CreateRamp"); FAILED(hr)) return hr;
  Properties& values = this->Values();
  const LONG size = this->template Get<int32_t>("Size");
  // Too small a size is no error: ok stays false and the rows already there are kept.
  if (size < 1) return S_OK;
  const LONG from = RgbOf(values, "FromColor"), to = RgbOf(values, "ToColor");
  IndexedRows rows = RampColorRows(values);
  rows.Clear();
  for (LONG i = 0; i < size; ++i) {
    // Both ends are included: size 5 gives t = 0, 0.25, 0.5, 0.75 and 1. Size 1 would divide zero
    // by zero, so it takes FromColor.
    const double t = size == 1 ? 0.0 : static_cast<double>(i) / (size - 1);
    rows.Insert(
        i, {int32_t{Between(from, to, 0, t) | Between(from, to, 8, t) | Between(from, to, 16, t)}});
  }
  this->Changed();
  *ok = VARIANT_TRUE;
  return S_OK;
}

template <class Derived>
HRESULT TwoColorRamp<Derived>::RampColor(LONG index, IColor** color) {
  if (HRESULT hr = com::CheckOut(color); FAILED(hr)) return hr;
  const IndexedRows rows = RampColorRows(this->Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  com::ComPtr<RgbColor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  // A new object is made for every call, so a caller who changes the colour does not change the
  // ramp.
  made->SetRGB(std::get<int32_t>(*rows.At("RampColor", index)));
  return made->QueryInterface(IColor::kIid, reinterpret_cast<void**>(color));
}

// The template bodies are in this source file, so a further ramp class needs its own instantiation
// here to link.
template class TwoColorRamp<AlgorithmicColorRampClass>;
template class TwoColorRamp<PresetColorRampClass>;

}  // namespace display
