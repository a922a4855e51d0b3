// A view with its screen display and display transformation. Nothing is drawn; each object
// holds what is read of it, and any of them may be left out. Each operation can be made to fail
// by its name (the object's own `Failures()`): "ScreenDisplay", "DisplayTransformation",
// "DeviceFrame", "VisibleBounds", "SpatialReference".
#pragma once

#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "display/ViewInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace display {

class DisplayTransformation : public com::ComObject<IDisplayTransformation>,
                              public com::ObjectFailures {
 public:
  HRESULT DeviceFrame(win::RECT* frame) override;
  HRESULT VisibleBounds(IEnvelope** bounds) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;

  void SetDeviceFrame(const win::RECT& frame) { frame_ = frame; }
  void SetVisibleBounds(IEnvelope* bounds) { bounds_ = bounds; }

 private:
  win::RECT frame_;
  com::ComPtr<IEnvelope> bounds_;
  com::ComPtr<ISpatialReference> reference_;
};

class ScreenDisplay : public com::ComObject<IScreenDisplay>, public com::ObjectFailures {
 public:
  HRESULT DisplayTransformation(IDisplayTransformation** transformation) override;

  void SetDisplayTransformation(IDisplayTransformation* transformation) {
    transformation_ = transformation;
  }

 private:
  com::ComPtr<IDisplayTransformation> transformation_;
};

class ActiveView : public com::ComObject<IActiveView>, public com::ObjectFailures {
 public:
  HRESULT ScreenDisplay(IScreenDisplay** display) override;

  void SetScreenDisplay(IScreenDisplay* display) { display_ = display; }

 private:
  com::ComPtr<IScreenDisplay> display_;
};

}  // namespace display
