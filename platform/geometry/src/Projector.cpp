// Projector: PROJ operations built from the systems' parameters; angles
// enter and leave PROJ in radians, lengths in metres.
#include "Projector.h"

#include <proj.h>

#include <array>
#include <cmath>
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

// What a system's side of an operation is written from: a kept operation is found by these,
// without writing its definition again.
struct ProjectionKey {
  bool projected = false;
  std::array<double, 6> numbers{};
  std::string method;

  static std::array<double, 6> NumbersOf(const CoordinateSystem& cs) {
    const SpheroidData& s = cs.datum.spheroid;
    return {static_cast<double>(cs.projection.code),
            cs.centralParallel,
            cs.centralMeridian,
            cs.scaleFactor,
            s.semiMajorAxis,
            s.flattening};
  }
  static ProjectionKey Of(const CoordinateSystem& cs) {
    if (cs.kind != CoordinateSystem::Kind::Projected) return {};
    return {true, NumbersOf(cs), cs.projMethod};
  }
  bool Is(const CoordinateSystem& cs) const {
    if (cs.kind != CoordinateSystem::Kind::Projected) return !projected;
    return projected && numbers == NumbersOf(cs) && method == cs.projMethod;
  }
};

// The operation from the projection of `from` (or longitude and latitude in radians, for a
// geographic system) to that of `to`, in metres without false origins: one pipeline for each
// pair of systems. Making one costs far more than using it, so each thread keeps the last few
// it made (a PJ serves one thread at a time).
PJ* OperationOf(const CoordinateSystem& from, const CoordinateSystem& to) {
  struct Kept {
    ProjectionKey from, to;
    PjPtr operation;
  };
  constexpr size_t kKeptOperations = 8;
  thread_local std::deque<Kept> made;
  for (const Kept& kept : made)
    if (kept.from.Is(from) && kept.to.Is(to)) return kept.operation.get();
  std::string definition = "+proj=pipeline";
  if (from.kind == CoordinateSystem::Kind::Projected)
    definition += " +step +inv " + from.ProjectionDefinition();
  if (to.kind == CoordinateSystem::Kind::Projected)
    definition += " +step " + to.ProjectionDefinition();
  if (made.size() == kKeptOperations) made.pop_front();
  made.push_back({ProjectionKey::Of(from), ProjectionKey::Of(to),
                  PjPtr(proj_create(PJ_DEFAULT_CTX, definition.c_str()))});
  return made.back().operation.get();
}

// The projection alone of a projected system, for its factors; kept as the operations are.
PJ* ProjectionOf(const CoordinateSystem& cs) {
  struct Kept {
    ProjectionKey system;
    PjPtr projection;
  };
  constexpr size_t kKeptProjections = 4;
  thread_local std::deque<Kept> made;
  for (const Kept& kept : made)
    if (kept.system.Is(cs)) return kept.projection.get();
  if (made.size() == kKeptProjections) made.pop_front();
  made.push_back({ProjectionKey::Of(cs),
                  PjPtr(proj_create(PJ_DEFAULT_CTX, cs.ProjectionDefinition().c_str()))});
  return made.back().projection.get();
}

bool Run(PJ* p, double& a, double& b) {
  if (!p) return false;
  proj_errno_reset(p);
  PJ_COORD c = proj_coord(a, b, 0, 0);
  PJ_COORD r = proj_trans(p, PJ_FWD, c);
  if (proj_errno(p) != 0 || !std::isfinite(r.xy.x) || !std::isfinite(r.xy.y)) return false;
  a = r.xy.x;
  b = r.xy.y;
  return true;
}

// Into the projection's own frame: metres from the false origin, or radians.
bool Unscaled(const CoordinateSystem& cs, double& x, double& y) {
  if (cs.kind == CoordinateSystem::Kind::Geographic) {
    x *= cs.angularUnit.radiansPerUnit;
    y *= cs.angularUnit.radiansPerUnit;
    return std::abs(y) <= std::numbers::pi / 2 + 1e-12;
  }
  x = (x - cs.falseEasting) * cs.linearUnit.metersPerUnit;
  y = (y - cs.falseNorthing) * cs.linearUnit.metersPerUnit;
  return true;
}

void Scaled(const CoordinateSystem& cs, double& x, double& y) {
  if (cs.kind == CoordinateSystem::Kind::Geographic) {
    x /= cs.angularUnit.radiansPerUnit;
    y /= cs.angularUnit.radiansPerUnit;
    return;
  }
  x = x / cs.linearUnit.metersPerUnit + cs.falseEasting;
  y = y / cs.linearUnit.metersPerUnit + cs.falseNorthing;
}

}  // namespace

bool ProjectXY(const CoordinateSystem& from, const CoordinateSystem& to, double& x, double& y) {
  using Kind = CoordinateSystem::Kind;
  if (from.kind == Kind::Unknown || to.kind == Kind::Unknown) return true;
  if (!Unscaled(from, x, y)) return false;
  if ((from.kind == Kind::Projected || to.kind == Kind::Projected) &&
      !Run(OperationOf(from, to), x, y))
    return false;
  Scaled(to, x, y);
  return true;
}

bool FactorsAt(const CoordinateSystem& cs, double x, double y, double& scale, double& convergence) {
  if (cs.kind != CoordinateSystem::Kind::Projected) return false;
  CoordinateSystem geographic(CoordinateSystem::Kind::Geographic);
  geographic.datum = cs.datum;
  geographic.angularUnit.radiansPerUnit = 1.0;
  PJ* projection = ProjectionOf(cs);
  if (!projection || !ProjectXY(cs, geographic, x, y)) return false;
  proj_errno_reset(projection);
  const PJ_FACTORS factors = proj_factors(projection, proj_coord(x, y, 0, 0));
  if (proj_errno(projection) != 0 || !std::isfinite(factors.meridional_scale) ||
      !std::isfinite(factors.parallel_scale) || factors.meridional_scale <= 0.0)
    return false;
  scale = std::abs(factors.angular_distortion) < 1e-9
              ? factors.meridional_scale
              : (factors.meridional_scale + factors.parallel_scale) / 2.0;
  convergence = factors.meridian_convergence;
  return true;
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
