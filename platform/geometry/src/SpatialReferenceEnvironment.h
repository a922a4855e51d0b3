// SpatialReferenceEnvironment: predefined units, projections, spheroids,
// datums and coordinate systems by their codes.
#pragma once

#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// Holds no data of its own, so the answer to a call depends on the code alone and not on earlier
// calls. Codes without an entry are reported as E_INVALIDARG errors.
class SpatialReferenceEnvironment : public com::ComObject<ISpatialReferenceFactory> {
 public:
  static constexpr GUID kClsid = kClsidSpatialReferenceEnvironment;
  static constexpr const char* kDescription = "SpatialReferenceEnvironment Class";

  HRESULT CreateUnit(int32_t code, IUnit** unit) override;
  HRESULT CreateProjection(int32_t code, IProjection** projection) override;
  HRESULT CreateSpheroid(int32_t code, ISpheroid** spheroid) override;
  HRESULT CreateDatum(int32_t code, IDatum** datum) override;
  HRESULT CreateGeographicCoordinateSystem(int32_t code,
                                           IGeographicCoordinateSystem** system) override;
  // Reaches further than its siblings: codes outside the built-in UTM zones are looked up in
  // PROJ's database, so far more codes succeed here than the source lists.
  HRESULT CreateProjectedCoordinateSystem(int32_t code,
                                          IProjectedCoordinateSystem** system) override;
};

}  // namespace geometry
