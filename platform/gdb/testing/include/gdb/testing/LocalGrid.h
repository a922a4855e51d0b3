// Coordinate systems without a code, as a local grid or a custom projection has them, and the
// system a GIS program finds for a layer on a server.
#pragma once

#include <cstdint>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "gdb/Database.h"
#include "geometry/Codes.h"
#include "geometry/LocalSurveyProjection.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace gdb::testing {

// The local survey projection over WGS 84 centred at (longitude, latitude) in degrees: each
// centre is a definition of its own, and none has a code.
inline com::ComPtr<ISpatialReference> LocalGrid(double longitude, double latitude) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory);
  com::ComPtr<IGeographicCoordinateSystem> wgs84;
  factory->CreateGeographicCoordinateSystem(4326, wgs84.ReleaseAndGetAddressOf());
  com::ComPtr<IProjectedCoordinateSystem> grid;
  geometry::LocalSurveyProjection(wgs84.Get(), grid.ReleaseAndGetAddressOf());
  geometry::SetLocalProjectionCentre(grid.Get(), longitude, latitude);
  return grid.As<ISpatialReference>();
}

// The SRID of a server layer's geometry column and what PostGIS's spatial_ref_sys holds for it,
// where GIS programs look up the layer's system.
struct ServerLayerSystem {
  int32_t srid = -1;  // -1 where there is no such layer
  bool entered = false;
  std::string srtext, proj4text;
};

inline ServerLayerSystem SystemOfServerLayer(Database& db, const std::string& schema,
                                             const std::string& table) {
  Statement s = db.Prepare(
      "SELECT g.srid, r.srid IS NOT NULL, r.srtext, r.proj4text FROM geometry_columns g"
      " LEFT JOIN spatial_ref_sys r ON r.srid = g.srid"
      " WHERE g.f_table_schema = ? AND g.f_table_name = ?");
  s.BindAll({com::Variant(schema), com::Variant(table)});
  if (!s.Step()) return {};
  return {static_cast<int32_t>(s.Int64(0)), s.Int64(1) != 0, s.Text(2), s.Text(3)};
}

}  // namespace gdb::testing
