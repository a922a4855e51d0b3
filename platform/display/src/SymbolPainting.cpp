/*
 * Paints symbols from their property maps and gives the painters typed, forgiving access to those
 * maps. The readers turn a missing or wrongly typed value into a fallback, so painters need not
 * check for it. Symbols nested in others go through PaintThrough, which prefers the painter
 * registered for the class and otherwise asks the object to draw itself. The remaining helpers
 * place markers and close outlines in pixel coordinates.
 */
#include "SymbolPainting.h"

#include <algorithm>
#include <cmath>

#include "PixelGeometry.h"
#include "com/OleFont.h"
#include "com/OlePicture.h"
#include "display/SymbolInterfaces.h"
#include "geometry/Codes.h"
#include "win/Text.h"

namespace display {
namespace {

// The face a font without one, or one the machine lacks, is shown in (the replay falls back
// to the display's default font for a face it does not find).
constexpr const char16_t* kDefaultFace = u"Arial";

// Points into the map itself, so the result holds only while that entry stays unchanged. The type
// must match exactly: an int32_t stored under the name is null when asked for as a double.
template <class T>
const T* ValueIn(const Properties& values, std::string_view name) {
  const auto it = values.find(name);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

HRESULT PaintThrough(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape, double turn) {
  if (!symbol) return S_OK;
  com::ComPtr<IPropertyObject> object;
  if (SUCCEEDED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    if (const Painter painter = PainterOf(object->ClassId())) {
      if (turn == 0) return painter(object->Values(), canvas, shape);
      // The turn is added in a copy, so the symbol keeps its own angle: a marker at 30 turned by
      // 45 is painted at 75, and the next one along a line starts from 30 again.
      Properties turned = object->Values();
      turned.insert_or_assign("Angle", NumberIn(turned, "Angle") + turn);
      return painter(turned, canvas, shape);
    }
  com::ComPtr<ISymbol> drawn;
  if (FAILED(symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress()))) return S_OK;
  MapVertices vertices;
  // Kinds other than point and line are passed as polygons. The vertices are already pixels, which
  // is why Draw below gets no transformation.
  vertices.type = shape.kind == PixelShape::kPoint  ? geometry::kGeometryPoint
                  : shape.kind == PixelShape::kLine ? geometry::kGeometryPolyline
                                                    : geometry::kGeometryPolygon;
  for (const PixelPoint& p : shape.points) vertices.points.emplace_back(p.x, p.y);
  com::ComPtr<IGeometry> geometry;
  if (HRESULT hr = MakeGeometry(vertices, geometry.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  return drawn->Draw(canvas.Dc(), nullptr, geometry.Get());
}

}  // namespace

double NumberIn(const Properties& values, std::string_view name, double fallback) {
  const double* value = ValueIn<double>(values, name);
  // Infinities and NaN also give the fallback, keeping them out of the pixel arithmetic.
  return value && std::isfinite(*value) ? *value : fallback;
}

int32_t IntegerIn(const Properties& values, std::string_view name, int32_t fallback) {
  const int32_t* value = ValueIn<int32_t>(values, name);
  return value ? *value : fallback;
}

bool FlagIn(const Properties& values, std::string_view name) {
  return IntegerIn(values, name) != 0;
}

std::string TextIn(const Properties& values, std::string_view name) {
  const std::string* text = ValueIn<std::string>(values, name);
  return text ? *text : std::string();
}

com::ComPtr<IUnknown> ObjectIn(const Properties& values, std::string_view name) {
  const com::ComPtr<IUnknown>* value = ValueIn<com::ComPtr<IUnknown>>(values, name);
  return value ? *value : com::ComPtr<IUnknown>();
}

win::COLORREF ColorIn(const Properties& values, std::string_view name) {
  const com::ComPtr<IUnknown> color = ObjectIn(values, name);
  com::ComPtr<IColor> held;
  LONG rgb = 0;
  if (!color || FAILED(color->QueryInterface(IColor::kIid, held.ReleaseAndGetVoidAddress())) ||
      FAILED(held->RGB(&rgb)))
    return win::CLR_INVALID;
  // Only the three colour bytes are kept, so a valid result cannot equal CLR_INVALID: a stored -1
  // comes out as 0xFFFFFF, white.
  return static_cast<win::COLORREF>(rgb) & 0xFFFFFF;
}

win::LOGFONTW FontIn(const Properties& values, std::string_view name, const SymbolCanvas& canvas,
                     double points) {
  win::LOGFONTW font;
  std::u16string face = kDefaultFace;
  const com::ComPtr<IUnknown> held = ObjectIn(values, name);
  com::ComPtr<IFont> described;
  if (held && SUCCEEDED(held->QueryInterface(IFont::kIid, described.ReleaseAndGetVoidAddress()))) {
    com::Bstr faceName;
    if (SUCCEEDED(described->get_Name(&faceName)) && !faceName.str().empty())
      face = win::ToUtf16(faceName.str());
    CY size{};
    // The font's own size counts only when the caller gave none. CY holds ten-thousandths, so
    // 120000 is 12 points.
    if (points <= 0 && SUCCEEDED(described->get_Size(&size))) points = size.int64 / 10000.0;
    BOOL on = 0;
    if (SUCCEEDED(described->get_Bold(&on)) && on) font.lfWeight = 700;
    if (SUCCEEDED(described->get_Italic(&on)) && on) font.lfItalic = 1;
  }
  // One place short of the array is the longest face allowed, leaving room for the closing zero.
  face.resize(std::min<size_t>(face.size(), win::LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), font.lfFaceName);
  // A negative height asks for character height rather than cell height. It is held between 1 and
  // 1e6 pixels: 0.3 gives -1, 16 gives -16.
  font.lfHeight =
      -static_cast<LONG>(std::max(1L, std::lround(std::min(canvas.Pixels(points), 1e6))));
  return font;
}

win::HBITMAP BitmapIn(const Properties& values, std::string_view name) {
  const com::ComPtr<IUnknown> held = ObjectIn(values, name);
  com::ComPtr<IPicture> picture;
  int16_t type = 0;
  OLE_HANDLE handle = 0;
  // The type is checked before the handle is fetched, because an icon or metafile handle would not
  // be a bitmap.
  if (!held || FAILED(held->QueryInterface(IPicture::kIid, picture.ReleaseAndGetVoidAddress())) ||
      FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
      FAILED(picture->get_Handle(&handle)))
    return 0;
  // The handle is passed on only if bitmap data is found for it. No copy is made, so it remains
  // the picture's own.
  return win::GetBitmapData(static_cast<win::HBITMAP>(handle)) ? static_cast<win::HBITMAP>(handle)
                                                               : 0;
}

HRESULT PaintSymbol(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape) {
  return PaintThrough(symbol, canvas, shape, 0);
}

HRESULT PaintMarkerTurned(IUnknown* marker, SymbolCanvas& canvas, PixelPoint at, double angle) {
  return PaintThrough(marker, canvas, {PixelShape::kPoint, {at}}, angle);
}

PixelPoint MarkerCentre(const Properties& values, const SymbolCanvas& canvas, PixelPoint at) {
  // Pixel y grows downwards, so a positive YOffset is subtracted to move up: offsets of 3 and 4
  // pixels take (100, 100) to (103, 96).
  return {at.x + canvas.Pixels(NumberIn(values, "XOffset")),
          at.y - canvas.Pixels(NumberIn(values, "YOffset"))};
}

const PixelPath& MarkerPoints(const PixelShape& shape) {
  // Returned by reference, so the shape must outlive the use of the result.
  return shape.points;
}

HRESULT PaintOutline(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (shape.kind != PixelShape::kRing || shape.points.size() < 3) return S_OK;
  PixelPath closed = shape.points;
  // A ring does not repeat its first point, but a line needs it for the last edge: four corners
  // become five points.
  closed.push_back(shape.points.front());
  return PaintSymbol(ObjectIn(values, "Outline").Get(), canvas, {PixelShape::kLine, closed});
}

}  // namespace display
