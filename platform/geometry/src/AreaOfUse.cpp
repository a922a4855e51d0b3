/*
 * Looks up the region a coordinate system is meant for in PROJ's EPSG database, and tests whether
 * a position lies in it. The region is in degrees, so a position is first taken to longitude and
 * latitude on its own system's datum.
 */
#include "geometry/AreaOfUse.h"

#include <proj.h>

#include <string>

#include "CoordinateSystemAccess.h"
#include "Projector.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

std::optional<AreaOfUse> AreaOfUseOf(ISpatialReference* reference) {
  const CoordinateSystem& cs = CoordinateSystemOf(reference);
  if (cs.kind == CoordinateSystem::Kind::Unknown || cs.factoryCode <= 0) return std::nullopt;
  // The log level belongs to the context, so silencing this one leaves PROJ's other messages
  // alone.
  PJ_CONTEXT* context = proj_context_create();
  // A code PROJ does not know has no area: an answer here, not an error to log.
  proj_log_level(context, PJ_LOG_NONE);
  const std::string code = std::to_string(cs.factoryCode);
  PJ* crs = proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
  AreaOfUse area;
  const char* name = nullptr;
  const bool found =
      crs &&
      proj_get_area_of_use(context, crs, &area.west, &area.south, &area.east, &area.north, &name) &&
      area.west > -1000.0;  // PROJ's -1000 for an area without bounds
  // The name belongs to crs, so the text is built before crs is destroyed.
  if (found) {
    const char* crsName = proj_get_name(crs);
    area.system = "EPSG:" + code + " (" + (crsName ? crsName : "") + ")";
  }
  proj_destroy(crs);
  proj_context_destroy(context);
  if (!found) return std::nullopt;
  return area;
}

bool InAreaOfUse(ISpatialReference* reference, const AreaOfUse& area, double x, double y) {
  const CoordinateSystem& cs = CoordinateSystemOf(reference);
  CoordinateSystem geographic(CoordinateSystem::Kind::Geographic);
  geographic.datum = cs.datum;
  if (!ProjectXY(cs, geographic, x, y)) return false;
  // An area across the antimeridian has west greater than east: from 170 to -170, 175 and -175 are
  // inside, 0 is not.
  const bool inLongitude =
      area.west <= area.east ? x >= area.west && x <= area.east : x >= area.west || x <= area.east;
  return inLongitude && y >= area.south && y <= area.north;
}

}  // namespace geometry
