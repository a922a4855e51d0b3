// A view with its screen display and display transformation. Nothing is drawn; each object
// holds what is read of it, and any of them may be left out. Each operation can be made to fail
// by its name (the object's own `Failures()`): "ScreenDisplay", "DisplayTransformation",
// "DeviceFrame", "VisibleBounds", "SpatialReference". The display transformation is also the
// class that symbol editors create to draw through.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/ViewInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace display {

class DisplayTransformation : public com::ComObject<IDisplayTransformation>,
                              public com::ObjectFailures {
 public:
  static constexpr GUID kClsid = kClsidDisplayTransformation;
  static constexpr const char* kDescription = "DisplayTransformation Class";

  // Points (x, y pairs) and measures between map units and pixels (kTransformToDevice or
  // kTransformToMap); E_INVALIDARG for another direction or a negative count.
  HRESULT TransformMeasuresFF(int32_t direction, int32_t count, const double* in,
                              double* out) override;
  HRESULT TransformMeasuresFI(int32_t direction, int32_t count, const double* in,
                              int32_t* out) override;
  HRESULT TransformMeasuresIF(int32_t direction, int32_t count, const int32_t* in,
                              double* out) override;
  HRESULT TransformMeasuresII(int32_t direction, int32_t count, const int32_t* in,
                              int32_t* out) override;
  HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                            double* out) override;
  HRESULT TransformPointsFI(int32_t direction, int32_t count, const double* in,
                            int32_t* out) override;
  HRESULT TransformPointsIF(int32_t direction, int32_t count, const int32_t* in,
                            double* out) override;
  HRESULT TransformPointsII(int32_t direction, int32_t count, const int32_t* in,
                            int32_t* out) override;
  HRESULT DeviceFrame(win::RECT* frame) override;
  HRESULT VisibleBounds(IEnvelope** bounds) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT Resolution(double* dpi) override;
  HRESULT SetResolution(double dpi) override;

  void SetDeviceFrame(const win::RECT& frame) { frame_ = frame; }
  void SetVisibleBounds(IEnvelope* bounds) { bounds_ = bounds; }

 private:
  // Pixels per map unit in x and y and the map point at the frame's top left; false when map
  // units are pixels.
  bool Scale(double* sx, double* sy, double* xMin, double* yMax) const;
  template <class In, class Out>
  HRESULT Points(int32_t direction, int32_t count, const In* in, Out* out) const;
  template <class In, class Out>
  HRESULT Measures(int32_t direction, int32_t count, const In* in, Out* out) const;

  win::RECT frame_;
  com::ComPtr<IEnvelope> bounds_;
  com::ComPtr<ISpatialReference> reference_;
  double resolution_ = 96.0;
};

class ScreenDisplay : public com::ComObject<IScreenDisplay>, public com::ObjectFailures {
 public:
  struct Invalidation {
    bool whole;  // no area given
    double xMin, yMin, xMax, yMax;
    bool erase;
    LONG cacheId;
  };

  HRESULT DisplayTransformation(IDisplayTransformation** transformation) override;
  // Recorded in Invalidations(), in order.
  HRESULT Invalidate(IEnvelope* area, VARIANT_BOOL erase, LONG cacheId) override;

  const std::vector<Invalidation>& Invalidations() const { return invalidations_; }

  void SetDisplayTransformation(IDisplayTransformation* transformation) {
    transformation_ = transformation;
  }

 private:
  com::ComPtr<IDisplayTransformation> transformation_;
  std::vector<Invalidation> invalidations_;
};

class ActiveView : public com::ComObject<IActiveView>, public com::ObjectFailures {
 public:
  HRESULT ScreenDisplay(IScreenDisplay** display) override;

  void SetScreenDisplay(IScreenDisplay* display) { display_ = display; }

 private:
  com::ComPtr<IScreenDisplay> display_;
};

}  // namespace display
