// The provisional coordinates engine: takes survey points (some with known positions) and
// observations between them, and places every point it can reach. Points and observations go
// into the engine's observation collection under numbers; the factory makes them by kind.
//
// Placement works on a plane: grid Easting and Northing as given, or geographic latitude and
// longitude (radians) on the local tangent plane of the configured ellipsoid at the first known
// point. A station is oriented by its directions to placed targets; a target is placed from a
// placed, oriented station by direction and distance, or by the angle from a placed backsight
// and a distance; an unplaced station is placed from two placed targets by their distances and
// the angle between them. This repeats until nothing changes. Distances are used as handed over.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

namespace surveycore {

inline constexpr CLSID kClsidProvisionalEngine =
    com::GuidLiteral("{BD0267ED-1E53-4DFB-AD83-0CBFEEA49676}");
inline constexpr CLSID kClsidSurveyDataObjectFactory =
    com::GuidLiteral("{641D49EE-4282-496F-8375-617E727BC480}");

// Kinds the factory makes.
enum EngineObjectKind : int32_t {
  kGeographicPointKind = 0,
  kGridPointKind = 2,
  kTotalStationObservationKind = 1,
  kAngleObservationKind = 6,
  kTapeDistanceObservationKind = 14,
};

// Coordinate types of the adjustment configuration.
enum EngineCoordinateType : int32_t {
  kGeographicCoordinates = 0,
  kGridCoordinates = 6,
};

}  // namespace surveycore

// The engine's settings, kept as given (the stand-in does not act on them), and its log file.
struct IEngineConfiguration : IUnknown {
  COM_INTERFACE_ID("{6C1E2A70-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  virtual HRESULT SetSetting(int32_t index, const com::Variant& value) = 0;
  // Empty for a setting never set.
  virtual HRESULT Setting(int32_t index, com::Variant* value) = 0;
  // A run writes its mode, settings and coordinate type, what it was handed and what it placed
  // into this file; "" for none.
  virtual HRESULT SetLogFile(const com::Bstr& path) = 0;
  virtual HRESULT LogFile(com::Bstr* path) = 0;
};

struct IAdjustmentConfiguration : IUnknown {
  COM_INTERFACE_ID("{6C1E2A71-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  // surveycore::EngineCoordinateType; grid until set.
  virtual HRESULT SetCoordinateType(int32_t type) = 0;
  virtual HRESULT CoordinateType(int32_t* type) = 0;
  // Kept as given.
  virtual HRESULT SetHeightType(int32_t type) = 0;
  virtual HRESULT HeightType(int32_t* type) = 0;
  // The ellipsoid of geographic coordinates: semi-major axis in meters and inverse flattening.
  virtual HRESULT SetEllipsoid(double semiMajorAxis, double inverseFlattening) = 0;
  // E_FAIL when none is set.
  virtual HRESULT Ellipsoid(double* semiMajorAxis, double* inverseFlattening) = 0;
};

// Points and observations by number.
struct IObservationCollection : IUnknown {
  COM_INTERFACE_ID("{6C1E2A72-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  // A number taken already is refused (E_INVALIDARG).
  virtual HRESULT Add(int32_t number, IUnknown* object) = 0;
  // E_INVALIDARG for a number not in the collection.
  virtual HRESULT Item(int32_t number, IUnknown** object) = 0;
  virtual HRESULT Count(int32_t* count) = 0;
};

// Points and observations handed over as plain values: an interface of this project's own,
// published to no host, that the engine's collection answers besides IObservationCollection.
// A value handed over is held as the factory's object given the same values and added under the
// same number would be, without the object: a large book hands the engine a point and two
// observations per shot. Each fails on demand as "ObservationCollection.Add" does.
struct IObservationValues : IUnknown {
  COM_INTERFACE_ID("{839DD0FD-418C-4F93-B3FE-22A0CD68F361}");
  // A point of kind 0 or 2 named `name`, known at `position` (latitude and longitude, or Easting
  // and Northing) where that is not null. S_FALSE, nothing added, where the collection would
  // keep the object itself (a number below one it holds): the caller hands it over as one.
  virtual HRESULT AddPoint(int32_t number, int32_t kind, std::string_view name,
                           const double* position) = 0;
  // An observation of kind 1, 6 or 14 between the points named (station and target, station,
  // backsight and foresight, or from and to), a total station shot's kind as `flag`, and its
  // values in the order its interface names them. S_FALSE as AddPoint.
  virtual HRESULT AddObservation(int32_t number, int32_t kind,
                                 std::span<const std::string_view> names, int32_t flag,
                                 double first, double second) = 0;
  // The position of point `number` as its object gives it (latitude and longitude, or Easting
  // and Northing): a run's placement, else the position put; E_FAIL where it has neither.
  // S_FALSE where the collection holds no record of a point under the number: the caller asks
  // its item.
  virtual HRESULT PointPosition(int32_t number, double* first, double* second) = 0;
};

struct IAdjustmentDataContainer : IUnknown {
  COM_INTERFACE_ID("{6C1E2A73-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  virtual HRESULT AdjustmentConfiguration(IAdjustmentConfiguration** configuration) = 0;
  virtual HRESULT Observations(IObservationCollection** observations) = 0;
};

// Fails on demand as "ProvisionalEngine.SetMode" and "ProvisionalEngine.Run".
struct IProvisionalEngine : IUnknown {
  COM_INTERFACE_ID("{44779C7C-7487-4956-9903-FFB78A11804C}");
  // Kept as given.
  virtual HRESULT SetMode(int32_t mode) = 0;
  virtual HRESULT Configuration(IEngineConfiguration** configuration) = 0;
  virtual HRESULT DataContainer(IAdjustmentDataContainer** container) = 0;
  // Places the points; E_FAIL for a geographic run without an ellipsoid or an observation that
  // names a point the collection does not hold.
  virtual HRESULT Run(int32_t option) = 0;
};

struct ISurveyDataObjectFactory : IUnknown {
  COM_INTERFACE_ID("{551B28CE-9F00-40FD-A7A5-EF6B5E204CFD}");
  // kind 0 geographic or 2 grid; E_INVALIDARG for another.
  virtual HRESULT MakeSurveyPoint(int32_t kind, IUnknown** point) = 0;
  // kind 1 total station, 6 angle or 14 tape distance; E_INVALIDARG for another.
  virtual HRESULT MakeObservation(int32_t kind, IUnknown** observation) = 0;
};

struct IEngineSurveyPoint : IUnknown {
  COM_INTERFACE_ID("{00545425-AD2B-475B-94D6-8AB46347C628}");
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
};

// A point of kind 0. A position not known and not placed by a run gives E_FAIL.
struct IGeographicPoint : IUnknown {
  COM_INTERFACE_ID("{E60A15A0-300F-4022-B8A3-A35B9AB4217B}");
  virtual HRESULT SetLatitude(double radians) = 0;
  virtual HRESULT Latitude(double* radians) = 0;
  // A run gives longitudes in [0, 2 pi).
  virtual HRESULT SetLongitude(double radians) = 0;
  virtual HRESULT Longitude(double* radians) = 0;
  // 1: the position is known and the run keeps it.
  virtual HRESULT SetKnown(int32_t known) = 0;
  virtual HRESULT Known(int32_t* known) = 0;
};

// A point of kind 2. A position not known and not placed by a run gives E_FAIL.
struct IGridPoint : IUnknown {
  COM_INTERFACE_ID("{D10EDD27-089B-4545-AB7B-689985DC2579}");
  virtual HRESULT SetEasting(double value) = 0;
  virtual HRESULT Easting(double* value) = 0;
  virtual HRESULT SetNorthing(double value) = 0;
  virtual HRESULT Northing(double* value) = 0;
  virtual HRESULT SetKnown(int32_t known) = 0;
  virtual HRESULT Known(int32_t* known) = 0;
};

// A distance between two points.
struct ITapeDistanceObservation : IUnknown {
  COM_INTERFACE_ID("{8D583C10-0568-4744-A48B-A1FF2B1F06C8}");
  virtual HRESULT SetFromPoint(const com::Bstr& name) = 0;
  virtual HRESULT FromPoint(com::Bstr* name) = 0;
  virtual HRESULT SetToPoint(const com::Bstr& name) = 0;
  virtual HRESULT ToPoint(com::Bstr* name) = 0;
  virtual HRESULT SetDistance(double meters) = 0;
  virtual HRESULT Distance(double* meters) = 0;
};

// The clockwise angle at a station from the backsight to the foresight.
struct IAngleObservation : IUnknown {
  COM_INTERFACE_ID("{CC5FD7F3-F655-46AC-BC7C-8B96D75EC17B}");
  virtual HRESULT SetStation(const com::Bstr& name) = 0;
  virtual HRESULT Station(com::Bstr* name) = 0;
  virtual HRESULT SetBacksight(const com::Bstr& name) = 0;
  virtual HRESULT Backsight(com::Bstr* name) = 0;
  virtual HRESULT SetForesight(const com::Bstr& name) = 0;
  virtual HRESULT Foresight(com::Bstr* name) = 0;
  virtual HRESULT SetAngle(double radians) = 0;
  virtual HRESULT Angle(double* radians) = 0;
};

// A direction (clockwise reading, radians) and a horizontal distance from a station.
struct ITotalStationObservation : IUnknown {
  COM_INTERFACE_ID("{90C0B573-FBC4-467A-9FF1-D85115467FCF}");
  virtual HRESULT SetStation(const com::Bstr& name) = 0;
  virtual HRESULT Station(com::Bstr* name) = 0;
  virtual HRESULT SetTarget(const com::Bstr& name) = 0;
  virtual HRESULT Target(com::Bstr* name) = 0;
  // Kept as given.
  virtual HRESULT SetKind(int32_t kind) = 0;
  virtual HRESULT Kind(int32_t* kind) = 0;
  virtual HRESULT SetDirection(double radians) = 0;
  virtual HRESULT Direction(double* radians) = 0;
  virtual HRESULT SetDistance(double meters) = 0;
  virtual HRESULT Distance(double* meters) = 0;
};
