// The coordinate conversion: one instrument line (a setup point, the instrument on it and one
// target) turned from grid coordinates into what the instrument observes (IGridToPolar) and from
// an observation into the target's grid coordinate (IPolarToGrid). Both halves share the
// object's correction container and its ComputeStdDev switch (ICoordinateConversion) and the
// a-priori standard deviations it answers itself (IStdDevInstrumentSetup,
// IStdDevPolarMeasurement).
//
// Angles are radians; lengths are in the linear unit of the setup coordinate's spatial reference
// (meters when it is not projected). Hz is the clockwise direction on the instrument's circle and
// the grid azimuth of the line is Hz plus `Orientation`. Corrections are grid = observed +
// correction: grid to polar takes them off, polar to grid adds them.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

struct ICorrectionContainer;
struct IGridMeasurement;
struct IInstrumentSetup;
struct IPolarMeasurement;
struct ISurveyCoordinate;

struct ICoordinateConversion : IUnknown {
  COM_INTERFACE_ID("{3BF35641-E90B-11D3-93A6-009027BE2299}");
  // Stores the reference unchanged; null clears it. A container without ICorrectionContainer
  // counts as none.
  virtual HRESULT SetCorrectionContainer(IUnknown* container) = 0;
  // Null when none is held or it lacks ICorrectionContainer; S_OK either way.
  virtual HRESULT CorrectionContainer(ICorrectionContainer** container) = 0;
  // Whether polar to grid propagates standard deviations into the target's cofactors.
  virtual HRESULT SetComputeStdDev(VARIANT_BOOL compute) = 0;
  virtual HRESULT ComputeStdDev(VARIANT_BOOL* compute) = 0;
};

struct IGridToPolar : IUnknown {
  COM_INTERFACE_ID("{603F9171-E90B-11D3-93A6-009027BE2299}");
  // Reference puts answer E_INVALIDARG for null; reference gets answer S_OK with null when
  // nothing is held.
  virtual HRESULT SetInstrumentSetup(IInstrumentSetup* setup) = 0;
  virtual HRESULT InstrumentSetup(IInstrumentSetup** setup) = 0;
  virtual HRESULT SetOrientation(double orientation) = 0;
  virtual HRESULT Orientation(double* orientation) = 0;
  virtual HRESULT SetOrientationStdDev(double stdDev) = 0;
  virtual HRESULT OrientationStdDev(double* stdDev) = 0;
  // Its spatial reference becomes the working one.
  virtual HRESULT SetSetupCoordinate(ISurveyCoordinate* coordinate) = 0;
  virtual HRESULT SetupCoordinate(ISurveyCoordinate** coordinate) = 0;
  virtual HRESULT SetTargetCoordinate(ISurveyCoordinate* coordinate) = 0;
  virtual HRESULT TargetCoordinate(ISurveyCoordinate** coordinate) = 0;
  // The grid bearing of the line (not brought into one turn). E_FAIL without both positions.
  virtual HRESULT Azimuth(double* azimuth) = 0;
  // Without corrections. E_FAIL without both positions.
  virtual HRESULT HorizontalDistance(double* distance) = 0;
  // Reads the measurement's rod height and date, then writes the coordinate differences on the
  // instrument's circle (empty where not computable), the rod height and the date.
  virtual HRESULT GetGridMeasurement(IGridMeasurement* measurement) = 0;
  // Reads the measurement's rod height and date, then writes the observed Hz, zenith angle, slope
  // distance and rod height that can be computed, in radians and working units.
  virtual HRESULT GetPolarMeasurement(IPolarMeasurement* measurement) = 0;
};

struct IPolarToGrid : IUnknown {
  COM_INTERFACE_ID("{513DFC11-E90B-11D3-93A6-009027BE2299}");
  virtual HRESULT SetInstrumentSetup(IInstrumentSetup* setup) = 0;
  virtual HRESULT InstrumentSetup(IInstrumentSetup** setup) = 0;
  virtual HRESULT SetOrientation(double orientation) = 0;
  virtual HRESULT Orientation(double* orientation) = 0;
  virtual HRESULT SetOrientationStdDev(double stdDev) = 0;
  virtual HRESULT OrientationStdDev(double* stdDev) = 0;
  virtual HRESULT SetSetupCoordinate(ISurveyCoordinate* coordinate) = 0;
  virtual HRESULT SetupCoordinate(ISurveyCoordinate** coordinate) = 0;
  virtual HRESULT SetPolarMeasurement(IPolarMeasurement* measurement) = 0;
  virtual HRESULT PolarMeasurement(IPolarMeasurement** measurement) = 0;
  // The corrected Hz plus `Orientation`. E_FAIL without Hz.
  virtual HRESULT Azimuth(double* azimuth) = 0;
  // The corrected horizontal distance. E_FAIL without zenith angle and slope distance.
  virtual HRESULT HorizontalDistance(double* distance) = 0;
  // Writes the grid differences, the rod height and the date (empty where not computable).
  virtual HRESULT GetGridMeasurement(IGridMeasurement* measurement) = 0;
  // Writes the target's position and height and, with ComputeStdDev, its cofactors. E_FAIL when
  // neither position nor height can be computed.
  virtual HRESULT GetTargetCoordinate(ISurveyCoordinate* coordinate) = 0;
};

// Calcora's coordinate conversion class ("ovraSurveyExt.CoordConversion.1").
inline constexpr CLSID CLSID_CoordinateConversion =
    com::GuidLiteral("{DAC7473B-E87A-11D3-93A6-009027BE2299}");
