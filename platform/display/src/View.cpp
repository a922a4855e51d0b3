#include "display/View.h"

#include "com/OutParam.h"

namespace display {

HRESULT DisplayTransformation::DeviceFrame(win::RECT* frame) {
  if (HRESULT hr = InjectedResult("DeviceFrame"); FAILED(hr)) return hr;
  return com::Out(frame, frame_);
}

HRESULT DisplayTransformation::VisibleBounds(IEnvelope** bounds) {
  if (HRESULT hr = InjectedResult("VisibleBounds"); FAILED(hr)) return hr;
  return bounds_.CopyTo(bounds);
}

HRESULT DisplayTransformation::SpatialReference(ISpatialReference** reference) {
  if (HRESULT hr = InjectedResult("SpatialReference"); FAILED(hr)) return hr;
  return reference_.CopyTo(reference);
}

HRESULT DisplayTransformation::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}

HRESULT ScreenDisplay::DisplayTransformation(IDisplayTransformation** transformation) {
  if (HRESULT hr = InjectedResult("DisplayTransformation"); FAILED(hr)) return hr;
  return transformation_.CopyTo(transformation);
}

HRESULT ActiveView::ScreenDisplay(IScreenDisplay** display) {
  if (HRESULT hr = InjectedResult("ScreenDisplay"); FAILED(hr)) return hr;
  return display_.CopyTo(display);
}

}  // namespace display
