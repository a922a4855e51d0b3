// CProjectionCorrection (type 30): the scale reduction of a horizontal distance into a transverse
// cylindrical map projection, for the line between the setup and the target coordinate (their
// values taken as meters).
//
// Model: with y1, y2 the Eastings of the points less the false easting, s the grid distance and R
// the mean radius of curvature √(M N) at the mean Northing of the line, the correction is
// (y1² + y1 y2 + y2²) s / (6 R²) k0, in meters. Good for lines of a few kilometers within a
// zone; corrections over 60 m are refused. Reference: W. Torge, Geodesy, the Gauss-Krüger
// distance reduction.
//
// A projected system whose projection is not transverse Mercator (a Lambert conic zone, a
// stereographic system) takes its scale from PROJ's factors instead: the correction is
// s (k̄ - k0), k̄ the mean of the scale along the line (Simpson's rule over its ends and middle).
//
// The projection parameters and the ellipsoid come from the spatial reference put; the mean
// radius is derived when it is put, from the Northings of the last computation (0 before any).
// Not registered: made with com::MakeObject. Every get of the horizontal correction recomputes.
#pragma once

#include "InternalCorrection.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {

class CProjectionCorrection final : public CInternalCorrection {
 public:
  // Result codes of Calculate.
  enum Result {
    kSuccess = 0,
    kInvalidEllipsoid = 1,
    kMissingValue = 4,
    kCorrectionOutOfRange = 7,
  };

  CProjectionCorrection();

  // The projected system of the coordinates: takes its false easting and northing, scale factor
  // and ellipsoid (what cannot be read counts as 0, the scale as 1), then derives the mean
  // radius: E_FAIL when that fails. E_INVALIDARG for null.
  HRESULT SetSpatialReference(ISpatialReference* reference);
  // E_FAIL and null when none is held.
  HRESULT SpatialReference(ISpatialReference** reference) const;
  // k0, 0 to 5 (else E_INVALIDARG).
  HRESULT ScaleFactor(double* factor) const;
  HRESULT SetScaleFactor(double factor);
  // R, m.
  HRESULT MeanRadius(double* meters) const;
  // The last computed correction, m.
  HRESULT Correction(double* meters) const;

  // E_INVALIDARG for an invalid ellipsoid, E_FAIL for another failure of Calculate.
  HRESULT Compute();
  Result Calculate();

  // IObservationCorrection: the horizontal distance correction only.
  HRESULT SlopeDistanceCorrection(double* correction) override;
  HRESULT HorizontalDistanceCorrection(double* correction) override;

 private:
  void TakeProjection(ISpatialReference* reference);
  // Fills a, b and f where one can be had from the other two; true for a valid ellipsoid.
  bool CompleteEllipsoid();
  HRESULT DeriveMeanRadius();

  // The correction from PROJ's scale along the line; false where the scale cannot be had.
  bool CorrectionFromScale(double s);

  com::ComPtr<ISpatialReference> reference_;
  bool transverseMercator_ = true;  // the model above holds; else PROJ's scale
  double scaleFactor_ = 1.0;
  double falseEasting_ = 0.0, falseNorthing_ = 0.0;
  double semiMajor_ = 6378137.0;
  double flattening_ = 0.0033528106647474805;
  double semiMinor_;
  double meanRadius_ = 6381000.0;
  double eastings_[2] = {0.0, 0.0};   // setup, target, as last read
  double northings_[2] = {0.0, 0.0};  // setup, target, as last read
  double correction_ = 0.0;
};

}  // namespace survey
