// CoordUtil: brings observations and coordinates into one working frame before a computation:
// angles in radians, lengths in the linear unit of the working spatial reference, coordinates in
// that spatial reference. The working spatial reference is the one of a base coordinate (usually
// the instrument's setup point) given to SetCoordinate.
//
// A plain object that a computation or conversion embeds and uses on its own thread; it holds its
// outside objects (value converters, radian reference, projection point) for reuse. Undefined
// doubles are quiet NaNs; the flag words are those of ValueFlags.h.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"

struct IGeometry;
struct IInstrumentSetup;
struct IPoint;
struct IPolarMeasurement;
struct IScalarReference;
struct IScalarValueConverter;
struct PolarReadings;
struct ISpatialReference;
struct ISurveyCoordinate;

namespace survey {

class CoordUtil {
 public:
  // Makes the value converters; without them every conversion answers E_FAIL.
  CoordUtil();
  ~CoordUtil();
  CoordUtil(const CoordUtil&) = delete;
  CoordUtil& operator=(const CoordUtil&) = delete;

  // Takes `base`'s spatial reference as the working one and its linear unit (the meter for a
  // geographic or missing spatial reference) as the working linear reference, on the meter's
  // base. E_POINTER without a coordinate; E_UNEXPECTED when an outside object is missing, and
  // then lengths pass unconverted.
  HRESULT SetCoordinate(ISurveyCoordinate* base);
  // E_FAIL and null before a successful SetCoordinate.
  HRESULT GetLinearScalarReference(IScalarReference** reference);

  // The coordinate's values in the working spatial reference, as ProjectCoordinateValues gives
  // them; the values are 0.0 first, and E_INVALIDARG without a working spatial reference.
  HRESULT GetCoordinateValues(ISurveyCoordinate* coordinate, double* easting, double* northing,
                              double* height, int32_t* flags);
  // The coordinate's VT_R8 values (NaN for others) projected into `target`, unless the
  // coordinate's spatial reference equals it. E_INVALIDARG without either; E_FAIL for a
  // coordinate without spatial reference (outputs untouched) or with only one of Easting and
  // Northing.
  HRESULT ProjectCoordinateValues(ISurveyCoordinate* coordinate, ISpatialReference* target,
                                  double* easting, double* northing, double* height,
                                  int32_t* flags);

  // The measurement reduced to working values: Hz as a clockwise direction in [0, 2 pi), V as a
  // face I zenith angle (a face II reading turns Hz by pi), lengths in the working linear unit,
  // target offsets applied to Hz, V and the slope distance. Values not given are NaN and leave
  // their flag bit clear. E_INVALIDARG without a measurement; a failed unit conversion is
  // returned.
  HRESULT GetPolarValues(IPolarMeasurement* measurement, double* hzAngle, double* vAngle,
                         double* slopeDistance, double* rodHeight, int32_t* flags);
  // The same of a measurement's values read already.
  HRESULT GetPolarValues(const PolarReadings& readings, double* hzAngle, double* vAngle,
                         double* slopeDistance, double* rodHeight, int32_t* flags);

  // In place, from `unit` into the working linear unit (unchanged before SetCoordinate).
  HRESULT ConvertLength(IScalarReference* unit, double* value);
  // In place, from `unit` into radians.
  HRESULT ConvertAngle(IScalarReference* unit, double* value);
  // In place, from the setup's instrument height unit; unchanged when there is none.
  HRESULT ConvertInstrumentHeight(IInstrumentSetup* setup, double* height);

  // Copies the Hz angle, V angle, slope distance and rod height of `source`, and the residuals
  // of its result object, into `target`, converted between the two unit definitions. Values go
  // across only into a target with a unit definition; residuals go across unconverted into one
  // without. A target without result object gets a new polar measurement result object.
  // E_INVALIDARG without either measurement or without the source's unit definition,
  // E_UNEXPECTED when an object cannot be made, E_FAIL at a quantity without source unit.
  HRESULT ConvertMeasurementResults(IPolarMeasurement* source, IPolarMeasurement* target);
  // The horizontal distance and the height difference (0.0 unless both heights are given) from
  // `from` to `to` in base units: meters, or radians for a geographic system. E_FAIL when either
  // lacks a position.
  HRESULT GetDistanceAndHeightDifference(ISurveyCoordinate* from, ISurveyCoordinate* to,
                                         double* distance, double* heightDifference);
  // Re-expresses the coordinate's values in its own spatial reference with the units changed to
  // the given ones (null: the base unit), into `output` or, without one, into the coordinate.
  // A value that cannot be had goes back empty.
  HRESULT ConvertCoordinateUnits(ISurveyCoordinate* coordinate, IScalarReference* positionUnit,
                                 IScalarReference* heightUnit, ISurveyCoordinate* output);
  // Projects the geometry (or `output`, made a copy of it) into a clone of its spatial reference
  // whose units are redefined by the factors of the given units (null: 1.0).
  HRESULT ProjectToUnitSpatialReference(IGeometry* geometry, IScalarReference* positionUnit,
                                        IScalarReference* heightUnit, IGeometry* output);

 private:
  // A value converter with the pair it was given last (held by it, so they stay alive; null
  // before one is given): angles and lengths have one each, as a measurement's values take
  // turns, so that neither is given its pair again for each value.
  struct Conversion {
    com::ComPtr<IScalarValueConverter> converter;
    IScalarReference* from = nullptr;
    IScalarReference* to = nullptr;
  };

  static HRESULT Convert(Conversion& conversion, IScalarReference* from, IScalarReference* to,
                         double* value);
  // The reused projection point, empty and without Z.
  HRESULT ProjectionPoint(com::ComPtr<IPoint>* point);

  com::ComPtr<ISpatialReference> workingReference_;
  com::ComPtr<ISurveyCoordinate> base_;
  com::ComPtr<IScalarReference> linearReference_;
  com::ComPtr<IScalarReference> meterBase_;
  com::ComPtr<IScalarReference> radianReference_;
  Conversion angles_, lengths_;
  com::ComPtr<IPoint> point_;
};

}  // namespace survey
