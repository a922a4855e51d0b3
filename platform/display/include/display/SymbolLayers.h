// The symbol layers of representation rules and what they hold, graphic objects:
// - fill layers {BC38C464-...} with a fill pattern (solid colour {29742A05-...}, hatch
//   {444F0F52-...}, gradient {00F11C2D-...}); a new one fills with a grey solid colour;
// - stroke layers {ED8FB823-...} with a solid stroke (width and colour); a new one strokes
//   black, 1 point wide;
// - marker layers {1BFF73A0-...} with a marker, its size and colour, and a marker placement
//   (on a point {160C7BFF-...}, along a line {5955E642-...}, at a polygon's centre
//   {C2DA7EF9-...}); a new one places its marker on a point.
// Every layer has geometric effects of its own, applied before it draws. Setting a placement,
// a stroke or a fill pattern is failed on demand as "IBasicMarkerSymbol.SetMarkerPlacement",
// "IBasicLineSymbol.SetStroke", "IBasicFillSymbol.SetFillPattern".
#pragma once

#include "display/ClassIds.h"
#include "display/GraphicObject.h"

namespace display {

// A square marker, the marker value of marker layers.
class RepresentationMarkerClass
    : public PropertyObject<RepresentationMarkerClass, IRepresentationMarker> {
 public:
  static constexpr GUID kClsid = kClsidRepresentationMarker;
  static constexpr const char* kDescription = "Representation Marker";

  HRESULT DrawAt(win::HDC dc, const win::POINT& center, LONG size, win::COLORREF color) override;
};

class SolidStrokeClass : public GraphicObject<SolidStrokeClass, IStroke> {
 public:
  static constexpr GUID kClsid = kClsidSolidStroke;
  static constexpr const char* kDescription = "Solid Stroke";
  static constexpr const char* kListName = "Stroke";
  static constexpr LONG kWidth = 1;
  static constexpr LONG kColor = 2;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) override;
};

class SolidColorPatternClass : public GraphicObject<SolidColorPatternClass, IFillPattern> {
 public:
  static constexpr GUID kClsid = kClsidSolidColorPattern;
  static constexpr const char* kDescription = "Solid Color Pattern";
  static constexpr const char* kListName = "Solid color";
  static constexpr LONG kColor = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) override;
};

class HatchPatternClass : public GraphicObject<HatchPatternClass, IFillPattern> {
 public:
  static constexpr GUID kClsid = kClsidHatchPattern;
  static constexpr const char* kDescription = "Hatch Pattern";
  static constexpr const char* kListName = "Hatch";
  static constexpr LONG kColor = 1;
  static constexpr LONG kAngle = 2;
  static constexpr LONG kSeparation = 3;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) override;
};

class GradientPatternClass : public GraphicObject<GradientPatternClass, IFillPattern> {
 public:
  static constexpr GUID kClsid = kClsidGradientPattern;
  static constexpr const char* kDescription = "Gradient Pattern";
  static constexpr const char* kListName = "Gradient";
  static constexpr LONG kColor1 = 1;
  static constexpr LONG kColor2 = 2;
  static constexpr LONG kAngle = 3;
  static constexpr LONG kIntervals = 4;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) override;
};

class OnPointPlacementClass : public GraphicObject<OnPointPlacementClass, IMarkerPlacement> {
 public:
  static constexpr GUID kClsid = kClsidOnPointPlacement;
  static constexpr const char* kDescription = "On Point Placement";
  static constexpr const char* kListName = "On point";
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) override;
  HRESULT Positions(IGeometry* geometry, IDrawingDisplay* display,
                    std::vector<win::POINT>* pixels) override;
};

// Markers every "Step" points along a line, from its start.
class AlongLinePlacementClass : public GraphicObject<AlongLinePlacementClass, IMarkerPlacement> {
 public:
  static constexpr GUID kClsid = kClsidAlongLinePlacement;
  static constexpr const char* kDescription = "Along Line Placement";
  static constexpr const char* kListName = "Along line";
  static constexpr LONG kStep = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) override;
  HRESULT Positions(IGeometry* geometry, IDrawingDisplay* display,
                    std::vector<win::POINT>* pixels) override;
};

// One marker at the centre of a polygon's extent.
class PolygonCenterPlacementClass
    : public GraphicObject<PolygonCenterPlacementClass, IMarkerPlacement> {
 public:
  static constexpr GUID kClsid = kClsidPolygonCenterPlacement;
  static constexpr const char* kDescription = "Polygon Center Placement";
  static constexpr const char* kListName = "Polygon center";
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) override;
  HRESULT Positions(IGeometry* geometry, IDrawingDisplay* display,
                    std::vector<win::POINT>* pixels) override;
};

// The members every layer class shares: its effects and its drawing (the effects applied,
// then `Derived::DrawShape`).
template <class Derived, class... Interfaces>
class SymbolLayerObject
    : public GraphicObject<Derived, IBasicSymbol, IGeometricEffects, Interfaces...> {
 public:
  HRESULT EffectCount(LONG* count) override;
  HRESULT Effect(LONG index, IGeometricEffect** effect) override;
  HRESULT InsertEffect(LONG index, IGeometricEffect* effect) override;
  HRESULT RemoveEffect(LONG index) override;
  HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) override;
};

class FillLayerClass : public SymbolLayerObject<FillLayerClass, IBasicFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidFillLayer;
  static constexpr const char* kDescription = "Fill Layer";
  static constexpr const char* kListName = "Fill layer";
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT FinalConstruct() override;
  HRESULT FillPattern(IFillPattern** pattern) override;
  HRESULT SetFillPattern(IFillPattern* pattern) override;
  HRESULT DrawShape(IGeometry* geometry, IDrawingDisplay* display);
};

class StrokeLayerClass : public SymbolLayerObject<StrokeLayerClass, IBasicLineSymbol> {
 public:
  static constexpr GUID kClsid = kClsidStrokeLayer;
  static constexpr const char* kDescription = "Stroke Layer";
  static constexpr const char* kListName = "Stroke layer";
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT FinalConstruct() override;
  HRESULT Stroke(IStroke** stroke) override;
  HRESULT SetStroke(IStroke* stroke) override;
  HRESULT DrawShape(IGeometry* geometry, IDrawingDisplay* display);
};

class MarkerLayerClass : public SymbolLayerObject<MarkerLayerClass, IBasicMarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidMarkerLayer;
  static constexpr const char* kDescription = "Marker Layer";
  static constexpr const char* kListName = "Marker layer";
  static constexpr LONG kMarker = 1;
  static constexpr LONG kSize = 2;
  static constexpr LONG kColor = 3;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  HRESULT FinalConstruct() override;
  HRESULT MarkerPlacement(IMarkerPlacement** placement) override;
  HRESULT SetMarkerPlacement(IMarkerPlacement* placement) override;
  HRESULT DrawShape(IGeometry* geometry, IDrawingDisplay* display);
};

}  // namespace display
