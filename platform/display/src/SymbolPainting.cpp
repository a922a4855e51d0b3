#include "SymbolPainting.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "PixelGeometry.h"
#include "com/OleFont.h"
#include "com/OlePicture.h"
#include "display/ClassIds.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"
#include "display/ViewInterfaces.h"
#include "geometry/Codes.h"
#include "win/Text.h"

namespace display {
namespace {

// The face a font without one, or one the machine lacks, is shown in (the replay falls back
// to the display's default font for a face it does not find).
constexpr const char16_t* kDefaultFace = u"Arial";
constexpr const char* kSampleText = "AaBbYyZz";

template <class T>
const T* ValueIn(const Properties& values, std::string_view name) {
  const auto it = values.find(name);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// The shape in pixels of what a symbol is drawn at in a sample rectangle: a marker or text at
// its centre, a line across its middle, a fill over it.
PixelShape SampleShape(IUnknown* symbol, const win::RECT& rect) {
  const double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  const PixelPoint centre{(left + right) / 2, (top + bottom) / 2};
  auto answers = [&](REFIID iid) {
    com::ComPtr<IUnknown> as;
    return SUCCEEDED(symbol->QueryInterface(iid, as.ReleaseAndGetVoidAddress()));
  };
  const double inset = std::min({2.0, (right - left) / 4, (bottom - top) / 4});
  if (answers(ILineSymbol::kIid))
    return {PixelShape::kLine, {{left + inset, centre.y}, {right - inset, centre.y}}};
  if (answers(FillSymbol::kIid) || answers(ColorRamp::kIid))
    return {PixelShape::kRing,
            {{left + inset, top + inset},
             {right - inset, top + inset},
             {right - inset, bottom - inset},
             {left + inset, bottom - inset}}};
  return {PixelShape::kPoint, {centre}};
}

HRESULT ShapeOf(ITransformation* transformation, IGeometry* geometry, PixelShape* shape) {
  std::vector<win::POINT> points;
  if (HRESULT hr = DevicePoints(transformation, geometry, &points); FAILED(hr)) return hr;
  int32_t type = 0;
  geometry->GeometryType(&type);
  com::ComPtr<IEnvelope> envelope;
  const bool isEnvelope =
      SUCCEEDED(geometry->QueryInterface(IEnvelope::kIid, envelope.ReleaseAndGetVoidAddress()));
  shape->kind = points.size() == 1                                 ? PixelShape::kPoint
                : isEnvelope || type == geometry::kGeometryPolygon ? PixelShape::kRing
                                                                   : PixelShape::kLine;
  shape->points.clear();
  for (const win::POINT& p : points)
    shape->points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return S_OK;
}

HRESULT PaintThrough(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape, double turn) {
  if (!symbol) return S_OK;
  com::ComPtr<IPropertyObject> object;
  if (SUCCEEDED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    if (const Painter painter = PainterOf(object->ClassId())) {
      if (turn == 0) return painter(object->Values(), canvas, shape);
      Properties turned = object->Values();
      turned.insert_or_assign("Angle", NumberIn(turned, "Angle") + turn);
      return painter(turned, canvas, shape);
    }
  com::ComPtr<ISymbol> drawn;
  if (FAILED(symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress()))) return S_OK;
  MapVertices vertices;
  vertices.type = shape.kind == PixelShape::kPoint  ? geometry::kGeometryPoint
                  : shape.kind == PixelShape::kLine ? geometry::kGeometryPolyline
                                                    : geometry::kGeometryPolygon;
  for (const PixelPoint& p : shape.points) vertices.points.emplace_back(p.x, p.y);
  com::ComPtr<IGeometry> geometry;
  if (HRESULT hr = MakeGeometry(vertices, geometry.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  return drawn->Draw(canvas.Dc(), nullptr, geometry.Get());
}

// Where a fitted sample is asked for: the scale that brings a marker's size or a line's width
// within the rectangle.
double FitScale(IUnknown* symbol, const SymbolCanvas& canvas, const PixelShape& shape,
                const win::RECT& rect) {
  com::ComPtr<IPropertyObject> object;
  if (FAILED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    return 1;
  const double room = std::min(rect.right - rect.left, rect.bottom - rect.top) - 2.0;
  const double extent =
      canvas.Pixels(shape.kind == PixelShape::kPoint ? NumberIn(object->Values(), "Size")
                                                     : NumberIn(object->Values(), "Width"));
  if (shape.kind == PixelShape::kRing || room <= 0 || extent <= room) return 1;
  return room / extent;
}

// A text symbol's sample: its text, or a sample text where it has none, centred.
HRESULT PaintTextSample(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape) {
  com::ComPtr<IPropertyObject> object;
  if (FAILED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    return S_OK;
  Properties sample = object->Values();
  if (TextIn(sample, "Text").empty()) sample.insert_or_assign("Text", std::string(kSampleText));
  sample.insert_or_assign("HorizontalAlignment", int32_t{1});
  sample.insert_or_assign("VerticalAlignment", int32_t{1});
  return PaintText(sample, canvas, shape);
}

}  // namespace

Painter PainterOf(REFCLSID symbolClass) {
  static const std::map<CLSID, Painter> painters = {
      {kClsidSimpleMarkerSymbol, PaintSimpleMarker},
      {kClsidHostSpecificMarkerSymbol, PaintSimpleMarker},
      {kClsidCharacterMarkerSymbol, PaintCharacterMarker},
      {kClsidArrowMarkerSymbol, PaintArrowMarker},
      {kClsidPictureMarkerSymbol, PaintPictureMarker},
      {kClsidSimpleLineSymbol, PaintSimpleLine},
      {kClsidCartographicLineSymbol, PaintCartographicLine},
      {kClsidHashLineSymbol, PaintHashLine},
      {kClsidMarkerLineSymbol, PaintMarkerLine},
      {kClsidPictureLineSymbol, PaintPictureLine},
      {kClsidSimpleLineDecorationElement, PaintDecorationElement},
      {kClsidSimpleFillSymbol, PaintSimpleFill},
      {kClsidLineFillSymbol, PaintLineFill},
      {kClsidMarkerFillSymbol, PaintMarkerFill},
      {kClsidGradientFillSymbol, PaintGradientFill},
      {kClsidPictureFillSymbol, PaintPictureFill},
      {kClsidTextSymbol, PaintText},
      {kClsidBarChartSymbol, PaintBarChart},
      {kClsidPieChartSymbol, PaintPieChart},
      {kClsidStackedChartSymbol, PaintStackedChart},
      {kClsidAlgorithmicColorRamp, PaintColorRamp},
      {kClsidPresetColorRamp, PaintColorRamp},
  };
  const auto it = painters.find(symbolClass);
  return it == painters.end() ? nullptr : it->second;
}

double NumberIn(const Properties& values, std::string_view name, double fallback) {
  const double* value = ValueIn<double>(values, name);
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
    if (points <= 0 && SUCCEEDED(described->get_Size(&size))) points = size.int64 / 10000.0;
    BOOL on = 0;
    if (SUCCEEDED(described->get_Bold(&on)) && on) font.lfWeight = 700;
    if (SUCCEEDED(described->get_Italic(&on)) && on) font.lfItalic = 1;
  }
  face.resize(std::min<size_t>(face.size(), win::LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), font.lfFaceName);
  font.lfHeight =
      -static_cast<LONG>(std::max(1L, std::lround(std::min(canvas.Pixels(points), 1e6))));
  return font;
}

win::HBITMAP BitmapIn(const Properties& values, std::string_view name) {
  const com::ComPtr<IUnknown> held = ObjectIn(values, name);
  com::ComPtr<IPicture> picture;
  int16_t type = 0;
  OLE_HANDLE handle = 0;
  if (!held || FAILED(held->QueryInterface(IPicture::kIid, picture.ReleaseAndGetVoidAddress())) ||
      FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
      FAILED(picture->get_Handle(&handle)))
    return 0;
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
  return {at.x + canvas.Pixels(NumberIn(values, "XOffset")),
          at.y - canvas.Pixels(NumberIn(values, "YOffset"))};
}

const PixelPath& MarkerPoints(const PixelShape& shape) {
  return shape.points;
}

HRESULT PaintOutline(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (shape.kind != PixelShape::kRing || shape.points.size() < 3) return S_OK;
  PixelPath closed = shape.points;
  closed.push_back(shape.points.front());
  return PaintSymbol(ObjectIn(values, "Outline").Get(), canvas, {PixelShape::kLine, closed});
}

HRESULT DrawSymbolInRectangle(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                              const win::RECT& rect, bool fit, ITransformation* transformation) {
  if (HRESULT hr = RecordRectangleDraw(symbolClass, dc, rect); FAILED(hr)) return hr;
  if (!symbol || rect.right <= rect.left || rect.bottom <= rect.top) return S_OK;
  SymbolCanvas canvas(dc);
  PixelShape shape = SampleShape(symbol, rect);
  if (fit) canvas.SetScale(FitScale(symbol, canvas, shape, rect));
  // A display transformation's resolution, against the device context's, zooms the sample.
  com::ComPtr<IDisplayTransformation> display;
  double dpi = 0;
  if (!fit && transformation &&
      SUCCEEDED(transformation->QueryInterface(IDisplayTransformation::kIid,
                                               display.ReleaseAndGetVoidAddress())) &&
      SUCCEEDED(display->Resolution(&dpi)) && dpi > 0)
    canvas.SetScale(dpi / std::max(win::GetDeviceCaps(dc, win::LOGPIXELSY), 1));
  const int saved = canvas.SaveAndClip(rect.left, rect.top, rect.right, rect.bottom);
  // A sample text's callout points its leader at the rectangle's lower left corner.
  if (symbolClass == kClsidTextSymbol) {
    const double inset =
        std::min({4.0, (rect.right - rect.left) / 4.0, (rect.bottom - rect.top) / 4.0});
    shape.points.push_back({rect.left + inset, rect.bottom - inset});
  }
  const HRESULT hr = symbolClass == kClsidTextSymbol ? PaintTextSample(symbol, canvas, shape)
                                                     : PaintSymbol(symbol, canvas, shape);
  canvas.Restore(saved);
  return hr;
}

// The record of the draw, then the symbol painted along the geometry's pixels by `paint`.
static HRESULT DrawAlongWith(HRESULT (*paint)(IUnknown*, SymbolCanvas&, const PixelShape&),
                             IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                             ITransformation* transformation, IGeometry* geometry) {
  if (HRESULT hr = RecordGeometryDraw(symbolClass, dc, transformation, geometry); FAILED(hr))
    return hr;
  PixelShape shape;
  if (HRESULT hr = ShapeOf(transformation, geometry, &shape); FAILED(hr)) return hr;
  SymbolCanvas canvas(dc);
  return paint(symbol, canvas, shape);
}

HRESULT DrawSymbolAlong(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                        ITransformation* transformation, IGeometry* geometry) {
  return DrawAlongWith(PaintSymbol, symbol, symbolClass, dc, transformation, geometry);
}

}  // namespace display

namespace display {

HRESULT DrawTextSampleAt(IUnknown* symbol, win::HDC dc, ITransformation* transformation,
                         IGeometry* point) {
  if (!symbol || !point) return E_POINTER;
  return DrawAlongWith(PaintTextSample, symbol, kClsidTextSymbol, dc, transformation, point);
}

}  // namespace display
