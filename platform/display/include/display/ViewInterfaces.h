// A map view, its screen display and the display transformation between pixels and map units,
// as far as the survey helpers read them.
#pragma once

#include "com/Unknown.h"
#include "win/Rect.h"

struct IEnvelope;
struct ISpatialReference;

struct IDisplayTransformation : IUnknown {
  COM_INTERFACE_ID("{11B9FC2A-5658-48C1-82CC-F7C6A182E5B9}");
  // The pixels the display covers on its device.
  virtual HRESULT DeviceFrame(win::RECT* frame) = 0;
  // The part of the map the device frame shows; null when none is set.
  virtual HRESULT VisibleBounds(IEnvelope** bounds) = 0;
  // The spatial reference of the map units; null when none is set.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
};

struct IScreenDisplay : IUnknown {
  COM_INTERFACE_ID("{357D90AA-479F-40F8-8CFD-EB6EE92B1F2B}");
  // Null when none is set. Callers reach it as the display's first operation.
  virtual HRESULT DisplayTransformation(IDisplayTransformation** transformation) = 0;
};

struct IActiveView : IUnknown {
  COM_INTERFACE_ID("{DD94D76B-836D-11D0-87EC-080009EC732A}");
  // Null when none is set.
  virtual HRESULT ScreenDisplay(IScreenDisplay** display) = 0;
};
