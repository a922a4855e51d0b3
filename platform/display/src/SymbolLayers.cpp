/*
 * Draws symbols built from a fill, stroke or marker layer. Draw, shared by the three layer
 * classes, runs the geometry through the effects held among the layer's properties and hands the
 * result to the class's own DrawShape. That looks up the part doing the work (pattern, stroke or
 * placement) in the same property store and passes the geometry on to it. FinalConstruct puts a
 * default part there, so a new layer can draw before a caller has set one. Changes to the effects
 * are followed by Changed, but only when they succeeded.
 */
#include "display/SymbolLayers.h"

#include <cmath>

#include "EffectRows.h"
#include "PixelGeometry.h"

namespace display {
namespace {

constexpr const char* kFillPatternProperty = "Pattern";
constexpr const char* kStrokeProperty = "Stroke";
constexpr const char* kPlacementProperty = "Placement";

// A new object of a graphic class as the interface a layer holds it by.
template <class Class, class I>
HRESULT NewLayerPart(com::ComPtr<IUnknown>* part) {
  com::ComPtr<Class> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  *part = com::ComPtr<IUnknown>(static_cast<I*>(made.Get()));
  return S_OK;
}

}  // namespace

HRESULT RepresentationMarkerClass::DrawAt(win::HDC dc, const win::POINT& center, LONG size,
                                          win::COLORREF color) {
  // Half the side is whole pixels and at least 1: size 9 gives 4, a square from centre - 4 to
  // centre + 4, while size 0 or 1 gives 1, so a tiny marker still has some extent.
  const LONG half = std::max<LONG>(size / 2, 1);
  win::HBRUSH brush = win::CreateSolidBrush(color);
  win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
  win::HGDIOBJ oldBrush = win::SelectObject(dc, brush);
  win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
  win::Rectangle(dc, center.x - half, center.y - half, center.x + half, center.y + half);
  // The former pen and brush go back into the context before the new ones are deleted, since GDI
  // objects must not be deleted while selected.
  win::SelectObject(dc, oldPen);
  win::SelectObject(dc, oldBrush);
  win::DeleteObject(pen);
  win::DeleteObject(brush);
  return S_OK;
}

template <class Derived, class... Interfaces>
HRESULT SymbolLayerObject<Derived, Interfaces...>::EffectCount(LONG* count) {
  return EffectCountOf(this->Values(), count);
}

template <class Derived, class... Interfaces>
HRESULT SymbolLayerObject<Derived, Interfaces...>::Effect(LONG index, IGeometricEffect** effect) {
  return EffectOf(this->Values(), index, effect);
}

template <class Derived, class... Interfaces>
HRESULT SymbolLayerObject<Derived, Interfaces...>::InsertEffect(LONG index,
                                                                IGeometricEffect* effect) {
  const HRESULT hr = InsertEffectInto(this->Values(), index, effect);
  // A refused insertion leaves the layer unchanged, so no change is reported and the caller just
  // gets the error.
  if (SUCCEEDED(hr)) this->Changed();
  return hr;
}

template <class Derived, class... Interfaces>
HRESULT SymbolLayerObject<Derived, Interfaces...>::RemoveEffect(LONG index) {
  const HRESULT hr = RemoveEffectFrom(this->Values(), index);
  if (SUCCEEDED(hr)) this->Changed();
  return hr;
}

template <class Derived, class... Interfaces>
HRESULT SymbolLayerObject<Derived, Interfaces...>::Draw(IGeometry* geometry,
                                                        IDrawingDisplay* display) {
  if (!geometry || !display) return E_POINTER;
  com::ComPtr<IGeometry> shape;
  // The effects write into a separate pointer, so the caller's geometry pointer is never replaced.
  // If they succeed but leave no shape, there is nothing to draw and the layer reports success.
  if (HRESULT hr = ApplyEffects(this->Values(), geometry, shape.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  return shape ? static_cast<Derived*>(this)->DrawShape(shape.Get(), display) : S_OK;
}

// The template's members are defined in this source file, so other sources can link only to the
// instantiations named here. A further layer class needs its own line, placed after the
// definitions above.
template class SymbolLayerObject<FillLayerClass, IBasicFillSymbol>;
template class SymbolLayerObject<StrokeLayerClass, IBasicLineSymbol>;
template class SymbolLayerObject<MarkerLayerClass, IBasicMarkerSymbol>;

const std::vector<GraphicAttributeSpec>& FillLayerClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes;
  return attributes;
}

HRESULT FillLayerClass::FinalConstruct() {
  // The base is constructed first, and its failure ends construction before a pattern is made or
  // stored.
  if (HRESULT hr = SymbolLayerObject::FinalConstruct(); FAILED(hr)) return hr;
  com::ComPtr<IUnknown> pattern;
  if (HRESULT hr = NewLayerPart<SolidColorPatternClass, IFillPattern>(&pattern); FAILED(hr))
    return hr;
  Put(kFillPatternProperty, pattern);
  return S_OK;
}

HRESULT FillLayerClass::FillPattern(IFillPattern** pattern) {
  return GetObject(kFillPatternProperty, pattern);
}

HRESULT FillLayerClass::SetFillPattern(IFillPattern* pattern) {
  // Null is refused, so this setter can replace the pattern but not clear it.
  if (!pattern) return E_POINTER;
  return WriteObject("IBasicFillSymbol.SetFillPattern", kFillPatternProperty, pattern);
}

HRESULT FillLayerClass::DrawShape(IGeometry* geometry, IDrawingDisplay* display) {
  com::ComPtr<IFillPattern> pattern;
  // The pointer decides, not the returned code: a layer without a pattern draws nothing and still
  // succeeds.
  FillPattern(pattern.ReleaseAndGetAddressOf());
  return pattern ? pattern->Draw(geometry, display) : S_OK;
}

const std::vector<GraphicAttributeSpec>& StrokeLayerClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes;
  return attributes;
}

HRESULT StrokeLayerClass::FinalConstruct() {
  if (HRESULT hr = SymbolLayerObject::FinalConstruct(); FAILED(hr)) return hr;
  com::ComPtr<IUnknown> stroke;
  // The default is a solid stroke, stored under the same name that Stroke and SetStroke use; the
  // three must agree on it.
  if (HRESULT hr = NewLayerPart<SolidStrokeClass, IStroke>(&stroke); FAILED(hr)) return hr;
  Put(kStrokeProperty, stroke);
  return S_OK;
}

HRESULT StrokeLayerClass::Stroke(IStroke** stroke) {
  return GetObject(kStrokeProperty, stroke);
}

HRESULT StrokeLayerClass::SetStroke(IStroke* stroke) {
  if (!stroke) return E_POINTER;
  return WriteObject("IBasicLineSymbol.SetStroke", kStrokeProperty, stroke);
}

HRESULT StrokeLayerClass::DrawShape(IGeometry* geometry, IDrawingDisplay* display) {
  com::ComPtr<IStroke> stroke;
  Stroke(stroke.ReleaseAndGetAddressOf());
  return stroke ? stroke->Draw(geometry, display) : S_OK;
}

const std::vector<GraphicAttributeSpec>& MarkerLayerClass::Attributes() {
  // Built once, on the first call, and shared by all marker layers. DrawShape reads its values by
  // these ids; size starts at 8 and colour at 0, while the marker has no default here.
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kMarker, "Marker", kAttributeMarker},
      {kSize, "Size", kAttributeSize, 8},
      {kColor, "Color", kAttributeColor, 0},
  };
  return attributes;
}

HRESULT MarkerLayerClass::FinalConstruct() {
  if (HRESULT hr = SymbolLayerObject::FinalConstruct(); FAILED(hr)) return hr;
  com::ComPtr<IUnknown> placement;
  if (HRESULT hr = NewLayerPart<OnPointPlacementClass, IMarkerPlacement>(&placement); FAILED(hr))
    return hr;
  Put(kPlacementProperty, placement);
  return S_OK;
}

HRESULT MarkerLayerClass::MarkerPlacement(IMarkerPlacement** placement) {
  return GetObject(kPlacementProperty, placement);
}

HRESULT MarkerLayerClass::SetMarkerPlacement(IMarkerPlacement* placement) {
  if (!placement) return E_POINTER;
  return WriteObject("IBasicMarkerSymbol.SetMarkerPlacement", kPlacementProperty, placement);
}

HRESULT MarkerLayerClass::DrawShape(IGeometry* geometry, IDrawingDisplay* display) {
  com::ComPtr<IMarkerPlacement> placement;
  MarkerPlacement(placement.ReleaseAndGetAddressOf());
  // Both parts are needed: the placement says where, the marker says what. Without either, nothing
  // is drawn and the call succeeds.
  const auto marker = Object<IRepresentationMarker>(kMarker);
  if (!placement || !marker) return S_OK;
  std::vector<win::POINT> positions;
  if (HRESULT hr = placement->Positions(geometry, display, &positions); FAILED(hr)) return hr;
  win::HDC dc = 0;
  if (HRESULT hr = display->DeviceContext(&dc); FAILED(hr)) return hr;
  double size = 0;
  // Size and colour are worked out once for all positions. The size is rounded to whole pixels
  // below: 10.67 becomes 11, which DrawAt halves to 5, giving a square 10 across.
  display->PointsToPixels(Number(kSize), &size);
  const win::COLORREF color = ColorOfObject(Object<IUnknown>(kColor).Get());
  for (const win::POINT& at : positions)
    marker->DrawAt(dc, at, static_cast<LONG>(std::lround(size)), color);
  return S_OK;
}

}  // namespace display
