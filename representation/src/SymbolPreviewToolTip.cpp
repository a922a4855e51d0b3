// CSymbolPreviewToolTipCtrl: a rule drawn on a fixed sample point, line or polygon.
#include "RendulaApp.h"
#include "RepresentationWalk.h"
#include "display/ClassIds.h"
#include "geometry/Codes.h"
#include "rendula/SymbolizationsCombo.h"
#include "ui/Painting.h"
#include "win/Clock.h"

namespace representation {
namespace {

// The smooth preview is drawn at four times the width and height and then shrunk.
constexpr int kSmoothFactor = 4;
constexpr double kPreviewDpi = 72;
// A COLORREF holds blue, green and red from the high byte down, so this is blue 0x80, green 0x80
// and red 0.
constexpr win::COLORREF kTealBackground = 0x808000;

// A sample of the vertices (points), its vertex 1 marked; null when it cannot be made.
com::ComPtr<IGeometry> SampleOf(const CLSID& clsid,
                                std::initializer_list<std::pair<double, double>> vertices) {
  const auto geometry = CreateRunning<IGeometry>(clsid);
  const auto points = geometry.As<IPointCollection>();
  if (!points) return nullptr;
  geometry->SetSpatialReference(nullptr);
  for (const auto& [x, y] : vertices) {
    const auto vertex = CreateRunning<IPoint>(geometry::kClsidPoint);
    if (!vertex) return nullptr;
    vertex->PutCoords(x, y);
    points->AddPoint(vertex.Get());
  }
  // Index 1 is the second vertex, at (0, 0) in both samples. Id awareness is switched on before
  // the id is set, and UpdatePoint then puts the changed point back into the collection.
  com::ComPtr<IPoint> marked;
  if (SUCCEEDED(points->Point(1, marked.ReleaseAndGetAddressOf())) && marked) {
    if (const auto aware = marked.As<IPointIDAware>()) aware->SetPointIDAware(VARIANT_TRUE);
    marked->SetID(1);
    points->UpdatePoint(1, marked.Get());
  }
  return geometry;
}

}  // namespace

// The samples are made once here and cloned for each drawing. The polygon repeats its first vertex
// to close the ring, and its vertex 1 lies in the middle of the top edge.
CSymbolPreviewToolTipCtrl::CSymbolPreviewToolTipCtrl(ui::Control& container, std::string name)
    : ui::ToolTip(container, std::move(name)),
      sampleLine_(SampleOf(geometry::kClsidPolyline, {{-50, 0}, {0, 0}, {50, 0}})),
      samplePolygon_(SampleOf(geometry::kClsidPolygon,
                              {{-50, 0}, {0, 0}, {50, -32.2}, {-50, -32.2}, {-50, 0}})),
      samplePoint_(CreateRunning<IGeometry>(geometry::kClsidPoint)) {
  if (const auto point = samplePoint_.As<IPoint>()) {
    point->SetSpatialReference(nullptr);
    point->PutCoords(0, 0);
  }
}

CSymbolPreviewToolTipCtrl::~CSymbolPreviewToolTipCtrl() = default;

// Only stores what the next paint will use. The type picks the sample: 1 and 2 the point, 3 the
// line, 4 the polygon; another type draws no symbol.
void CSymbolPreviewToolTipCtrl::InitForPreview(IRepresentationRule* rule, LONG layerIndex,
                                               ovraGeometryType type) {
  previewRule_ = rule;
  layerIndex_ = layerIndex;
  geometryType_ = type;
}

void CSymbolPreviewToolTipCtrl::DrawPreview(win::HDC dc, const win::RECT* rect, double scale,
                                            bool smooth) {
  if (!rect) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  // The smooth pass fills a large bitmap by calling this method again with smooth off, then
  // shrinks it onto the target.
  if (smooth) {
    // The bitmap starts with the colour already on the target, read 2 pixels inside its corner, so
    // the shrunk picture blends into its surroundings.
    win::COLORREF background = win::GetPixel(dc, rect->left + 2, rect->top + 2);
    if (background == kTealBackground) background = win::GetSysColor(win::COLOR_WINDOW);
    const win::HDC memory = win::CreateCompatibleDC(dc);
    const win::HBITMAP bitmap =
        win::CreateCompatibleBitmap(dc, kSmoothFactor * width, kSmoothFactor * height);
    const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    const win::HBRUSH brush = win::CreateSolidBrush(background);
    const win::RECT large{0, 0, kSmoothFactor * width, kSmoothFactor * height};
    win::FillRect(memory, large, brush);
    win::DeleteObject(brush);
    // The scale grows with the bitmap, so symbols return to their intended size after shrinking: a
    // 50 by 40 area is drawn as 200 by 160 at scale 4.
    DrawPreview(memory, &large, scale * kSmoothFactor, false);
    // Halftone mode averages the source pixels when shrinking, which is what smooths the edges.
    win::SetStretchBltMode(dc, win::HALFTONE);
    win::StretchBlt(dc, rect->left, rect->top, width, height, memory, 0, 0, large.right,
                    large.bottom, win::SRCCOPY);
    // The bitmap has to be deselected first, because GDI does not delete one that is still
    // selected into a device context.
    win::SelectObject(memory, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
    return;
  }
  com::ComPtr<IGeometry> sample;
  switch (geometryType_) {
    case 3:
      sample = sampleLine_;
      break;
    case 4:
      sample = samplePolygon_;
      break;
    case 1:
    case 2:
      sample = samplePoint_;
      break;
    default:
      return;
  }
  com::ComPtr<IClone> copy;
  const auto original = sample.As<IClone>();
  // Works on a clone, so that drawing leaves the shared sample unchanged for the next paint.
  if (!previewRule_ || !original || FAILED(original->Clone(copy.ReleaseAndGetAddressOf()))) return;
  const auto drawn = copy.As<IGeometry>();
  // Lines and polygons are anchored at their vertex 1; a point is its own anchor.
  if (const auto points = copy.As<IPointCollection>(); points && geometryType_ >= 3) {
    points->Point(1, anchor_.ReleaseAndGetAddressOf());
  } else {
    anchor_ = copy.As<IPoint>();
  }
  // Saved so that RestoreDC can lift the clip set next, which keeps symbols larger than the area
  // from painting outside it.
  const int saved = win::SaveDC(dc);
  win::IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  if (const auto transformation =
          CreateRunning<IPreviewTransformation>(display::kClsidPreviewTransformation)) {
    transformation->Setup(0, 1.0, 0);
    transformation->CenterAt(anchor_.Get());
  }
  if (const auto display = CreateRunning<IDrawingDisplay>(display::kClsidDrawingDisplay)) {
    win::RECT area = *rect;
    // The display's area starts a third lower, at 30 for a height of 90 from 0, while the clip
    // still admits drawing above that.
    area.top += height / 3;
    display->StartDrawing(1, 1 / scale, kPreviewDpi, 0, anchor_.Get(), area, dc);
    // Effects with random parts draw the same picture every time.
    win::Srand(0);
    previewRule_->Draw(layerIndex_, drawn.Get(), display.Get());
    display->FinishDrawing();
  }
  win::RestoreDC(dc, saved);
}

// The fill comes before DrawPreview because the smooth pass reads its background colour back from
// this device context.
void CSymbolPreviewToolTipCtrl::OnPaint() {
  win::PAINTSTRUCT paint;
  const win::HDC dc = ui::BeginPaint(hWnd(), &paint);
  const win::RECT client = ui::GetClientRect(hWnd());
  const win::HBRUSH background = win::CreateSolidBrush(win::GetSysColor(win::COLOR_INFOBK));
  win::FillRect(dc, client, background);
  win::DeleteObject(background);
  DrawPreview(dc, &client, 1.0, true);
  ui::EndPaint(hWnd(), &paint);
}

}  // namespace representation
