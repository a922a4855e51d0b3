// The parts of a representation rule: graphic attributes and their types, geometric effects,
// symbol layers (fill, stroke, marker) with their fill patterns, strokes and marker placements,
// the rule itself with its field mappings, and the drawing display rules draw on.
//
// Geometry types are platform/geometry's codes (1 point, 3 line, 4 polygon; 0 none). Sizes are
// points; a drawing display maps map units to pixels with 72 map units to the inch at scale 1.
#pragma once

#include <cstdint>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "geometry/GeometryInterfaces.h"
#include "win/Gdi.h"

namespace display {

// Attribute type codes. Codes 0 to 8 correspond to field types by the compatibility of
// field overrides; the others are edited as text.
enum GraphicAttributeTypeCode : LONG {
  kAttributeBoolean = 0,
  kAttributeInteger = 1,
  kAttributeEnumeration = 2,
  kAttributeSize = 3,
  kAttributeAngle = 4,
  kAttributeText = 5,
  kAttributeColor = 6,
  kAttributeMarker = 7,
  kAttributeDashPattern = 8,
};

// Units a size is shown in: 1 inches, 2 points, 7 millimetres, 8 centimetres.
enum DisplayUnits : LONG {
  kUnitsInches = 1,
  kUnitsPoints = 2,
  kUnitsMillimeters = 7,
  kUnitsCentimeters = 8,
};

}  // namespace display

struct IGraphicAttributeType;
struct IDrawingDisplay;

// The attributes of a rule part (an effect, a layer, a placement, a pattern) or of a
// representation class, by id. Each is read and written by id.
struct IGraphicAttributes : IUnknown {
  COM_INTERFACE_ID("{9528875D-ED33-43DE-B94B-FA4D7723ABAD}");
  // The list's name ("Move", "Marker layer", ...).
  virtual HRESULT ClassName(com::Bstr* name) = 0;
  virtual HRESULT AttributeCount(LONG* count) = 0;
  // The id of the attribute at an index; E_INVALIDARG out of range.
  virtual HRESULT ID(LONG index, LONG* id) = 0;
  // E_INVALIDARG for an id the list does not hold.
  virtual HRESULT Name(LONG id, com::Bstr* name) = 0;
  virtual HRESULT Value(LONG id, com::Variant* value) = 0;
  // Refused with DISP_E_TYPEMISMATCH when the value does not suit the attribute's type.
  virtual HRESULT SetValue(LONG id, const com::Variant& value) = 0;
  virtual HRESULT Type(LONG id, IGraphicAttributeType** type) = 0;
};

// The type of an attribute: its code, its texts and its drawing.
struct IGraphicAttributeType : IUnknown {
  COM_INTERFACE_ID("{40C22387-F9BE-47A5-8B41-8E288A4F51EB}");
  virtual HRESULT Type(LONG* code) = 0;  // display::GraphicAttributeTypeCode
  virtual HRESULT ValueToString(const com::Variant& value, com::Bstr* text) = 0;
  // DISP_E_TYPEMISMATCH when the text does not read as a value of the type (value unchanged).
  virtual HRESULT StringToValue(const com::Bstr& text, com::Variant* value) = 0;
  // Draws the value into `rect` (greyed when read-only): `drawn` VARIANT_FALSE when the type
  // leaves it to the caller to draw the value's text, and nothing is drawn.
  virtual HRESULT DrawValue(win::HDC dc, const win::RECT& rect, VARIANT_BOOL readOnly,
                            const com::Variant& value, VARIANT_BOOL* drawn) = 0;
};

// A type whose values are sizes in points, shown in other units.
struct IGraphicAttributeUnits : IUnknown {
  COM_INTERFACE_ID("{4D15C7A5-3A25-4935-AAA7-F60596632A6F}");
  // From points to `units` (display::DisplayUnits) and back; another unit leaves the value.
  virtual HRESULT ToUnits(const com::Variant& points, LONG units, com::Variant* value) = 0;
  virtual HRESULT FromUnits(const com::Variant& value, LONG units, com::Variant* points) = 0;
};

// A type whose values are a fixed list of 4-byte integers.
struct IGraphicAttributeValueList : IUnknown {
  COM_INTERFACE_ID("{48F26326-E4C4-4DA8-B795-BF64BFB644DA}");
  virtual HRESULT Values(std::vector<int32_t>* values) = 0;
};

// A geometric effect: turns the geometry it is given into another one. A rule answers it too,
// for its global effects in order.
struct IGeometricEffect : IUnknown {
  COM_INTERFACE_ID("{A5A4CA1C-1164-4DC4-AE82-5611A8F807E5}");
  // The geometry type produced for an input type; 0 when the input is not accepted.
  virtual HRESULT OutputType(LONG inputType, LONG* outputType) = 0;
  // The effect applied to a geometry: a new geometry, null when the input is not accepted.
  virtual HRESULT Apply(IGeometry* geometry, IGeometry** result) = 0;
};

// The effects of a rule (its global effects) or of a symbol layer, applied in index order.
struct IGeometricEffects : IUnknown {
  COM_INTERFACE_ID("{6F68089C-1026-4BA3-8930-A52D62EEC539}");
  virtual HRESULT EffectCount(LONG* count) = 0;
  virtual HRESULT Effect(LONG index, IGeometricEffect** effect) = 0;
  // Index 0 to the count; E_INVALIDARG beyond, E_POINTER for no effect.
  virtual HRESULT InsertEffect(LONG index, IGeometricEffect* effect) = 0;
  virtual HRESULT RemoveEffect(LONG index) = 0;
};

// A symbol layer of a rule: fill, stroke or marker. Layers answer IGeometricEffects for their
// own effects and IGraphicAttributes.
struct IBasicSymbol : IUnknown {
  COM_INTERFACE_ID("{9B4CB751-6264-4035-B9FA-8C0A05F441E4}");
  // Draws the layer for a geometry (its effects applied first).
  virtual HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) = 0;
};

struct IMarkerPlacement;
struct IStroke;
struct IFillPattern;

struct IBasicMarkerSymbol : IUnknown {
  COM_INTERFACE_ID("{5BBC04AC-9EE4-4947-A56E-C798A75DA20B}");
  virtual HRESULT MarkerPlacement(IMarkerPlacement** placement) = 0;
  // E_POINTER for none.
  virtual HRESULT SetMarkerPlacement(IMarkerPlacement* placement) = 0;
};

struct IBasicLineSymbol : IUnknown {
  COM_INTERFACE_ID("{6E353AF0-24EC-4000-A9FE-8E58B16E12CD}");
  virtual HRESULT Stroke(IStroke** stroke) = 0;
  virtual HRESULT SetStroke(IStroke* stroke) = 0;
};

struct IBasicFillSymbol : IUnknown {
  COM_INTERFACE_ID("{475A667D-B02A-4B58-A336-00544BABE12A}");
  virtual HRESULT FillPattern(IFillPattern** pattern) = 0;
  virtual HRESULT SetFillPattern(IFillPattern* pattern) = 0;
};

// Where a marker layer puts its markers on a geometry.
struct IMarkerPlacement : IUnknown {
  COM_INTERFACE_ID("{43A0A7C4-B01C-491A-9481-BF9EE1584D42}");
  virtual HRESULT AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) = 0;
  // The marker positions on the display, in pixels; none for a geometry it does not accept.
  virtual HRESULT Positions(IGeometry* geometry, IDrawingDisplay* display,
                            std::vector<win::POINT>* pixels) = 0;
};

// How a stroke layer draws a line.
struct IStroke : IUnknown {
  COM_INTERFACE_ID("{84F0A9DD-8B74-4B84-BD38-5EEE0154CD34}");
  virtual HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) = 0;
};

// How a fill layer fills a polygon.
struct IFillPattern : IUnknown {
  COM_INTERFACE_ID("{A8C6CF51-202C-46C7-9DBB-9900C9CD9C2E}");
  virtual HRESULT Draw(IGeometry* geometry, IDrawingDisplay* display) = 0;
};

// A marker of a marker layer: what the marker attributes hold and the marker chooser offers.
struct IRepresentationMarker : IUnknown {
  COM_INTERFACE_ID("{DD9693DF-153C-4290-A5EA-C4CF9E818724}");
  // Draws the marker centred on `center` (pixels) at `size` pixels.
  virtual HRESULT DrawAt(win::HDC dc, const win::POINT& center, LONG size, win::COLORREF color) = 0;
};

// A representation rule: its symbol layers (index 0 drawn first) and its global effects
// (IGeometricEffects, IGeometricEffect).
struct IRepresentationRule : IUnknown {
  COM_INTERFACE_ID("{2B7BE3AB-BB72-49D0-A6EE-63ACD1F9068C}");
  virtual HRESULT LayerCount(LONG* count) = 0;
  // E_INVALIDARG out of range.
  virtual HRESULT Layer(LONG index, IBasicSymbol** layer) = 0;
  // Puts a layer at an index: an index past the end appends; a layer the rule holds already
  // moves there. E_INVALIDARG for a negative index, E_POINTER for no layer.
  virtual HRESULT InsertLayer(LONG index, IBasicSymbol* layer) = 0;
  virtual HRESULT RemoveLayer(LONG index) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // Draws the layer at `layerIndex` (-1: every layer in index order) for a geometry, the
  // global effects applied first.
  virtual HRESULT Draw(LONG layerIndex, IGeometry* geometry, IDrawingDisplay* display) = 0;
};

// The id a rule has in its class's rule collection (-1 while it belongs to none).
struct IRepresentationRuleId : IUnknown {
  COM_INTERFACE_ID("{0D3E3FCE-F061-4D97-B38B-D884FEBEF8B9}");
  virtual HRESULT RuleID(LONG* id) = 0;
};

// Attributes mapped to fields of the feature class (field overrides): offered by rules and by
// a class's attributes.
struct IGraphicAttributeMappings : IUnknown {
  COM_INTERFACE_ID("{DC3E1EBA-3DE0-4DEB-B063-218A3E381EFE}");
  virtual HRESULT Reset() = 0;
  // S_FALSE with nothing set after the last mapping.
  virtual HRESULT Next(com::Bstr* fieldName, LONG* attributeId, IGraphicAttributes** owner) = 0;
  // Maps (owner, attribute id) to a field; an empty name removes the mapping.
  virtual HRESULT SetMapping(IGraphicAttributes* owner, LONG attributeId,
                             const com::Bstr& fieldName) = 0;
};

// Where a rule draws: a device context, the pixel an anchor point falls on and a scale.
struct IDrawingDisplay : IUnknown {
  COM_INTERFACE_ID("{31D09585-7431-4AE1-BE2B-1FD8233473D1}");
  // Starts drawing into `dc`: `anchor` (map units) falls on the centre of `rect`; one map unit
  // is a point, `dpi` pixels to the inch, distances and sizes divided by `scale`. `flags` and
  // `reserved` are kept as given.
  virtual HRESULT StartDrawing(LONG flags, double scale, double dpi, LONG reserved, IPoint* anchor,
                               const win::RECT& rect, win::HDC dc) = 0;
  virtual HRESULT FinishDrawing() = 0;
  // E_UNEXPECTED outside StartDrawing and FinishDrawing.
  virtual HRESULT DeviceContext(win::HDC* dc) = 0;
  virtual HRESULT ToDevice(double x, double y, win::POINT* pixel) = 0;
  // A size in points as pixels.
  virtual HRESULT PointsToPixels(double points, double* pixels) = 0;
};

// The transformation a preview is drawn through: a scale and rotation, centred on a point.
struct IPreviewTransformation : IUnknown {
  COM_INTERFACE_ID("{A7BE1534-8847-4A3B-BA08-4D4A94405427}");
  virtual HRESULT Setup(LONG referenceScale, double zoom, LONG rotation) = 0;
  virtual HRESULT CenterAt(IPoint* center) = 0;
  virtual HRESULT Center(IPoint** center) = 0;
  virtual HRESULT Zoom(double* zoom) = 0;
};
