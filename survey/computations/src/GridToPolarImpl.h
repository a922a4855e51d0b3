// IGridToPolarImpl: the grid-to-polar half of the coordinate conversion. From the grid
// coordinates of the setup and the target it computes what the instrument would observe: the
// direction on its circle, the zenith angle, the slope and horizontal distances and the
// coordinate differences, with the observation corrections of the object's container taken off.
//
// Plane geometry in the working frame of the setup coordinate; every request recomputes from the
// current inputs.
#pragma once

#include "ConversionHalf.h"
#include "PolarValueRecord.h"
#include "com/ComPtr.h"
#include "survey/types/CoordinateConversion.h"

namespace survey {

// The bearing of (y, x), clockwise from x towards y, in [0, 2 pi); 0.0 when both are below 1e-10.
double NormalizeAzimuth(double y, double x);

class IGridToPolarImpl : public ConversionHalf<IGridToPolar> {
 public:
  HRESULT SetTargetCoordinate(ISurveyCoordinate* coordinate) override {
    return Put(target_, coordinate);
  }
  HRESULT TargetCoordinate(ISurveyCoordinate** coordinate) override {
    return Query(target_, coordinate);
  }
  HRESULT Azimuth(double* azimuth) override;
  HRESULT HorizontalDistance(double* distance) override;
  HRESULT GetGridMeasurement(IGridMeasurement* measurement) override;
  HRESULT GetPolarMeasurement(IPolarMeasurement* measurement) override;

 protected:
  ~IGridToPolarImpl() = default;

 private:
  // Fills the reduced and the corrected record from the current inputs; `measurement` (may be
  // null) gives the rod height and the date. E_FAIL without both coordinates.
  HRESULT GridToPolar(IUnknown* measurement);

  com::ComPtr<ISurveyCoordinate> target_;
  PolarValueRecord reduced_, corrected_;
};

}  // namespace survey
