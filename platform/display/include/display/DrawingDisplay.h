// The display a rule draws on ({1C07BBCB-...}) and the transformation a preview is drawn
// through ({DB636C95-...}). The drawing display maps map units to pixels: the anchor point falls
// on the centre of the rectangle given to StartDrawing, y grows downwards as on the device (the
// preview samples lie above their anchor at negative y), and at the scale 1 one
// map unit is a point of `dpi` pixels to the inch (72 points); a scale draws distances and sizes
// divided by it (0.25: four times as large, as a preview drawn large to be reduced).
#pragma once

#include "com/ComPtr.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/RepresentationRuleInterfaces.h"

namespace display {

class DrawingDisplay : public com::ComObject<IDrawingDisplay> {
 public:
  static constexpr GUID kClsid = kClsidDrawingDisplay;
  static constexpr const char* kDescription = "Drawing Display";

  // E_POINTER without an anchor, E_INVALIDARG for no device context or a scale or resolution
  // that is not above 0.
  HRESULT StartDrawing(LONG flags, double scale, double dpi, LONG reserved, IPoint* anchor,
                       const win::RECT& rect, win::HDC dc) override;
  HRESULT FinishDrawing() override;
  HRESULT DeviceContext(win::HDC* dc) override;
  HRESULT ToDevice(double x, double y, win::POINT* pixel) override;
  HRESULT PointsToPixels(double points, double* pixels) override;

 private:
  bool drawing_ = false;
  win::HDC dc_ = 0;
  double pixelsPerPoint_ = 1;
  double scale_ = 1;
  double anchorX_ = 0, anchorY_ = 0;
  double centerX_ = 0, centerY_ = 0;
};

class PreviewTransformation : public com::ComObject<IPreviewTransformation> {
 public:
  static constexpr GUID kClsid = kClsidPreviewTransformation;
  static constexpr const char* kDescription = "Preview Transformation";

  HRESULT Setup(LONG referenceScale, double zoom, LONG rotation) override;
  HRESULT CenterAt(IPoint* center) override;
  HRESULT Center(IPoint** center) override;
  HRESULT Zoom(double* zoom) override;

 private:
  double zoom_ = 1;
  com::ComPtr<IPoint> center_;
};

}  // namespace display
