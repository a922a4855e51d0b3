// A map view, its screen display and the display transformation between pixels and map units,
// as far as the survey helpers read them.
#pragma once

#include "geometry/GeometryInterfaces.h"
#include "win/Rect.h"

// Directions of ITransformation's members on a display transformation.
inline constexpr int32_t kTransformToDevice = 1;  // map units to device pixels
inline constexpr int32_t kTransformToMap = 2;

// The display transformation (class {EB16E596-...}, display::DisplayTransformation), passed as
// ITransformation: map units to pixels over the part of the map the device frame shows; with no
// visible bounds set, map units are pixels.
struct IDisplayTransformation : ITransformation {
  COM_INTERFACE_ID("{11B9FC2A-5658-48C1-82CC-F7C6A182E5B9}");
  COM_INTERFACE_BASE(ITransformation);
  // The pixels the display covers on its device.
  virtual HRESULT DeviceFrame(win::RECT* frame) = 0;
  // The part of the map the device frame shows; null when none is set.
  virtual HRESULT VisibleBounds(IEnvelope** bounds) = 0;
  // The spatial reference of the map units; null when none is set.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
  // Dots per inch of the device (96 when new): how many pixels a point of a symbol takes.
  virtual HRESULT Resolution(double* dpi) = 0;
  virtual HRESULT SetResolution(double dpi) = 0;
};

struct IScreenDisplay : IUnknown {
  COM_INTERFACE_ID("{357D90AA-479F-40F8-8CFD-EB6EE92B1F2B}");
  // Null when none is set. Callers reach it as the display's first operation.
  virtual HRESULT DisplayTransformation(IDisplayTransformation** transformation) = 0;
  // Marks an area (map units; null: all of it) for redrawing, with the cache it was drawn
  // into (-2: every cache).
  virtual HRESULT Invalidate(IEnvelope* area, VARIANT_BOOL erase, LONG cacheId) = 0;
};

struct IActiveView : IUnknown {
  COM_INTERFACE_ID("{DD94D76B-836D-11D0-87EC-080009EC732A}");
  // Null when none is set.
  virtual HRESULT ScreenDisplay(IScreenDisplay** display) = 0;
};
