// Projector: PROJ operations built from the system's parameters; angles
// enter and leave PROJ in radians, lengths in metres.
#include "Projector.h"

#include <proj.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace geometry {

namespace {

struct PjDeleter {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// The projection alone, on the system's ellipsoid, in metres with no false origin. Making one
// costs far more than using it, so each thread keeps the last few it made (a PJ serves one
// thread at a time).
PJ* ProjectionOf(const CoordinateSystem& cs) {
  constexpr double kDegree = 180.0 / std::numbers::pi;
  const SpheroidData& s = cs.datum.spheroid;
  // The numbers the definition is written from: a kept projection is found by them, without
  // writing its definition again.
  const std::array<double, 6> key{static_cast<double>(cs.projection.code),
                                  cs.centralParallel,
                                  cs.centralMeridian,
                                  cs.scaleFactor,
                                  s.semiMajorAxis,
                                  s.flattening};
  constexpr size_t kKeptProjections = 8;
  thread_local std::deque<std::pair<std::array<double, 6>, PjPtr>> made;
  for (const auto& [numbers, projection] : made)
    if (numbers == key) return projection.get();
  const char* proj = cs.projection.code == 43006   ? "tmerc"
                     : cs.projection.code == 43004 ? "merc"
                                                   : "aeqd";
  char text[384];
  std::snprintf(text, sizeof text,
                "+proj=%s +lat_0=%.17g +lon_0=%.17g +k_0=%.17g +a=%.17g +b=%.17g", proj,
                cs.centralParallel * kDegree, cs.centralMeridian * kDegree, cs.scaleFactor,
                s.semiMajorAxis, s.semiMajorAxis * (1.0 - s.flattening));
  if (made.size() == kKeptProjections) made.pop_front();
  made.emplace_back(key, PjPtr(proj_create(PJ_DEFAULT_CTX, text)));
  return made.back().second.get();
}

bool Run(PJ* p, PJ_DIRECTION direction, double& a, double& b) {
  if (!p) return false;
  proj_errno_reset(p);
  PJ_COORD c = proj_coord(a, b, 0, 0);
  PJ_COORD r = proj_trans(p, direction, c);
  if (proj_errno(p) != 0 || !std::isfinite(r.xy.x) || !std::isfinite(r.xy.y)) return false;
  a = r.xy.x;
  b = r.xy.y;
  return true;
}

bool ToGeodetic(const CoordinateSystem& cs, double x, double y, double& lon, double& lat) {
  if (cs.kind == CoordinateSystem::Kind::Geographic) {
    lon = x * cs.angularUnit.radiansPerUnit;
    lat = y * cs.angularUnit.radiansPerUnit;
    return std::abs(lat) <= std::numbers::pi / 2 + 1e-12;
  }
  lon = (x - cs.falseEasting) * cs.linearUnit.metersPerUnit;
  lat = (y - cs.falseNorthing) * cs.linearUnit.metersPerUnit;
  return Run(ProjectionOf(cs), PJ_INV, lon, lat);
}

bool FromGeodetic(const CoordinateSystem& cs, double lon, double lat, double& x, double& y) {
  if (cs.kind == CoordinateSystem::Kind::Geographic) {
    x = lon / cs.angularUnit.radiansPerUnit;
    y = lat / cs.angularUnit.radiansPerUnit;
    return true;
  }
  if (!Run(ProjectionOf(cs), PJ_FWD, lon, lat)) return false;
  x = lon / cs.linearUnit.metersPerUnit + cs.falseEasting;
  y = lat / cs.linearUnit.metersPerUnit + cs.falseNorthing;
  return true;
}

}  // namespace

bool ProjectXY(const CoordinateSystem& from, const CoordinateSystem& to, double& x, double& y) {
  using Kind = CoordinateSystem::Kind;
  if (from.kind == Kind::Unknown || to.kind == Kind::Unknown) return true;
  double lon = 0, lat = 0;
  if (!ToGeodetic(from, x, y, lon, lat)) return false;
  return FromGeodetic(to, lon, lat, x, y);
}

double ZFactor(const CoordinateSystem& from, const CoordinateSystem& to) {
  if (!from.zUnit && !to.zUnit) return 1.0;
  auto metersPerZ = [](const CoordinateSystem& cs) {
    if (cs.zUnit) return cs.zUnit->metersPerUnit;
    return cs.kind == CoordinateSystem::Kind::Projected ? cs.linearUnit.metersPerUnit : 1.0;
  };
  return metersPerZ(from) / metersPerZ(to);
}

}  // namespace geometry
