// IPolarToGridImpl: the polar-to-grid half of the coordinate conversion. From the setup
// coordinate, the instrument setup, the orientation and one observed polar measurement it
// computes the target's grid coordinate: the measurement is reduced by CoordUtil, a provisional
// target places the line for the corrections of the object's container, the corrections are
// added, and the final target comes from the corrected values. With ComputeStdDev on, the
// a-priori standard deviations of the observations, the orientation and the setup go into the
// target's cofactors (first-order propagation, unit weight 1.0).
//
// Plane geometry in the working frame of the setup coordinate. With a correction container the
// results are kept until the next put; without one every request recomputes.
#pragma once

#include "ConversionHalf.h"
#include "PolarValueRecord.h"
#include "com/ComPtr.h"
#include "survey/types/CoordinateConversion.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

class IPolarToGridImpl : public ConversionHalf<IPolarToGrid> {
 public:
  HRESULT SetPolarMeasurement(IPolarMeasurement* measurement) override {
    return Put(measurement_, measurement);
  }
  HRESULT PolarMeasurement(IPolarMeasurement** measurement) override {
    return Query(measurement_, measurement);
  }
  HRESULT Azimuth(double* azimuth) override;
  HRESULT HorizontalDistance(double* distance) override;
  HRESULT GetGridMeasurement(IGridMeasurement* measurement) override;
  HRESULT GetTargetCoordinate(ISurveyCoordinate* coordinate) override;

 protected:
  ~IPolarToGridImpl() = default;

 private:
  // Brings the records up to date. E_FAIL without a setup coordinate or a measurement.
  HRESULT Compute();
  // Writes the target of `record` into `coordinate`, with its cofactors when ComputeStdDev is on.
  // E_FAIL when neither position nor height can be computed.
  HRESULT PolarToGridWithCovariance(ISurveyCoordinate* coordinate, const PolarValueRecord& record);
  // The cofactors of a target whose position and height were computed as said.
  void PropagateStdDevs(ISurveyCoordinate* coordinate, const PolarValueRecord& record,
                        bool position, bool height);
  // The measurement's date; without one the instrument setup's.
  com::Variant ObservationDate();

  com::ComPtr<IPolarMeasurement> measurement_;
  PolarValueRecord corrected_;
};

}  // namespace survey
