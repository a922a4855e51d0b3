// SpatialReferenceEnvironment: the predefined values, with their codes.
#include "SpatialReferenceEnvironment.h"

#include <numbers>
#include <optional>
#include <variant>

#include "ProjectedFromDatabase.h"
#include "SpatialReference.h"
#include "Units.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

namespace {
using Kind = CoordinateSystem::Kind;

// The lookups in this namespace answer an unknown code with nullopt instead of throwing, so that a
// caller can try another source before it reports an error: CreateUnit goes on to the angular
// units, CreateProjectedCoordinateSystem to the database.
std::optional<LinearUnitData> LinearUnitOf(int32_t code) {
  switch (code) {
    case kUnitMeter:
      return LinearUnitData{"Meter", code, 1.0};
    case kUnitFoot:
      return LinearUnitData{"Foot", code, 0.3048};
    case kUnitSurveyFoot:
      // The US survey foot is defined as 1200/3937 m, about 0.3048006 m. It must stay apart from
      // the 0.3048 m foot: over 500000 feet the two differ by about 0.3 m.
      return LinearUnitData{"Foot_US", code, 1200.0 / 3937.0};
    default:
      return std::nullopt;
  }
}

std::optional<AngularUnitData> AngularUnitOf(int32_t code) {
  constexpr double pi = std::numbers::pi;
  switch (code) {
    case kUnitRadian:
      return AngularUnitData{"Radian", code, 1.0};
    case kUnitDegree:
      return AngularUnitData{"Degree", code, pi / 180.0};
    case kUnitGrad:
      return AngularUnitData{"Grad", code, pi / 200.0};
    // Grad and gon are the same angle, a 400th of a circle. They keep separate entries so that a
    // unit reads back with the name and code it was asked for by.
    case kUnitGon:
      return AngularUnitData{"Gon", code, pi / 200.0};
    default:
      return std::nullopt;
  }
}

std::optional<ProjectionData> ProjectionOf(int32_t code) {
  switch (code) {
    case kProjectionAzimuthalEquidistant:
      return ProjectionData{"Azimuthal_Equidistant", code};
    case kProjectionTransverseMercator:
      return ProjectionData{"Transverse_Mercator", code};
    case kProjectionMercator:
      return ProjectionData{"Mercator", code};
    default:
      return std::nullopt;
  }
}

std::optional<SpheroidData> SpheroidOf(int32_t code) {
  switch (code) {
    case kSpheroidWgs84:
      return SpheroidData{"WGS_1984", code, 6378137.0, 1.0 / 298.257223563};
    case kSpheroidGrs80:
      // Both spheroids have the same semi-major axis and differ only from the sixth decimal of the
      // inverse flattening on, so the constants must keep all their digits.
      return SpheroidData{"GRS_1980", code, 6378137.0, 1.0 / 298.257222101};
    default:
      return std::nullopt;
  }
}

std::optional<DatumData> DatumOf(int32_t code) {
  switch (code) {
    case kDatumWgs84:
      // Dereferencing without a check relies on SpheroidOf having a case for this very constant.
      // Removing that case would make this undefined behaviour, not an error. The lookups of
      // datums and projections further down rely on the same rule.
      return DatumData{"D_WGS_1984", code, *SpheroidOf(kSpheroidWgs84)};
    case kDatumEtrs89:
      return DatumData{"D_ETRS_1989", code, *SpheroidOf(kSpheroidGrs80)};
    default:
      return std::nullopt;
  }
}

std::optional<CoordinateSystem> GeographicOf(int32_t code) {
  CoordinateSystem cs(Kind::Geographic);
  if (code == 4326) {
    cs.name = "GCS_WGS_1984";
    cs.datum = *DatumOf(kDatumWgs84);
  } else if (code == 4258) {
    cs.name = "GCS_ETRS_1989";
    cs.datum = *DatumOf(kDatumEtrs89);
  } else {
    return std::nullopt;
  }
  // A geographic system is its own geographic base, so both names are equal; a projected one
  // carries the name of the system beneath it here.
  cs.geographicName = cs.name;
  cs.factoryCode = code;
  return cs;
}

// UTM zones on WGS 84: 326zz north, 327zz south; PROJ's database answers for other codes.
std::optional<CoordinateSystem> ProjectedOf(int32_t code) {
  // The code splits into hemisphere and zone: 32633 gives 32633 / 100 = 326, north, and 32633 %
  // 100 = 33.
  int zone = code % 100;
  bool north = code / 100 == 326;
  // The zone is checked as well as the prefix, because 32600 and 32661 share the prefix but name
  // no UTM zone. Such codes are left to the database.
  if ((code / 100 != 326 && code / 100 != 327) || zone < 1 || zone > 60) return std::nullopt;
  CoordinateSystem cs(Kind::Projected);
  CoordinateSystem geographic = *GeographicOf(4326);
  cs.geographicName = geographic.name;
  cs.datum = geographic.datum;
  cs.name = "WGS_1984_UTM_Zone_" + std::to_string(zone) + (north ? "N" : "S");
  cs.projection = *ProjectionOf(kProjectionTransverseMercator);
  // These are the fixed UTM parameters. The false easting keeps eastings positive west of the
  // central meridian, and the southern false northing does the same for northings below the
  // equator.
  cs.scaleFactor = 0.9996;
  cs.falseEasting = 500000.0;
  cs.falseNorthing = north ? 0.0 : 10000000.0;
  // Zones are 6 degrees wide and counted from 180 degrees west; the meridian is held in radians.
  // Zone 33 gives 33 * 6 - 183 = 15 degrees, about 0.2618.
  cs.centralMeridian = (zone * 6.0 - 183.0) * std::numbers::pi / 180.0;
  cs.factoryCode = code;
  return cs;
}

// Turns a missed lookup into an E_INVALIDARG error that names the kind of object and the code. It
// throws, so its callers run it inside com::ComCall.
template <class T>
T Found(std::optional<T> value, const char* what, int32_t code) {
  if (!value)
    throw com::ComError(
        E_INVALIDARG,
        std::string("No predefined ") + what + " has the code " + std::to_string(code), "Geometry");
  return *value;
}
}  // namespace

HRESULT SpatialReferenceEnvironment::CreateUnit(int32_t code, IUnit** unit) {
  // The out pointer is checked before any lookup, so a bad one is reported even when the code is
  // unknown too. The other Create methods keep this order.
  if (HRESULT hr = com::CheckOut(unit); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    // Linear units are tried first, and only a miss in both tables is an error. The two sets of
    // codes must therefore stay disjoint: a code present in both would never reach the angular
    // table.
    if (auto linear = LinearUnitOf(code)) return MakeValueObject<LinearUnit>(*linear, unit);
    return MakeValueObject<AngularUnit>(Found(AngularUnitOf(code), "unit", code), unit);
  });
}

HRESULT SpatialReferenceEnvironment::CreateProjection(int32_t code, IProjection** projection) {
  if (HRESULT hr = com::CheckOut(projection); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    return MakeValueObject<Projection>(Found(ProjectionOf(code), "projection", code), projection);
  });
}

HRESULT SpatialReferenceEnvironment::CreateSpheroid(int32_t code, ISpheroid** spheroid) {
  if (HRESULT hr = com::CheckOut(spheroid); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    return MakeValueObject<Spheroid>(Found(SpheroidOf(code), "spheroid", code), spheroid);
  });
}

HRESULT SpatialReferenceEnvironment::CreateDatum(int32_t code, IDatum** datum) {
  if (HRESULT hr = com::CheckOut(datum); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    return MakeValueObject<Datum>(Found(DatumOf(code), "datum", code), datum);
  });
}

HRESULT SpatialReferenceEnvironment::CreateGeographicCoordinateSystem(
    int32_t code, IGeographicCoordinateSystem** system) {
  if (HRESULT hr = com::CheckOut(system); FAILED(hr)) return hr;
  return com::ComCall([&] {
    CoordinateSystem cs = Found(GeographicOf(code), "geographic coordinate system", code);
    MakeSpatialReference(cs).As<IGeographicCoordinateSystem>().CopyTo(system);
  });
}

HRESULT SpatialReferenceEnvironment::CreateProjectedCoordinateSystem(
    int32_t code, IProjectedCoordinateSystem** system) {
  if (HRESULT hr = com::CheckOut(system); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // The built-in UTM zones come first, so 32633 is answered without the database, while 25833
    // falls through to it.
    std::optional<CoordinateSystem> cs = ProjectedOf(code);
    if (!cs) {
      auto found = ProjectedFromDatabase(code);
      // The database lookup yields either a system or a text with the reason for refusing; that
      // text becomes the error message as it is.
      if (const std::string* refusal = std::get_if<std::string>(&found))
        throw com::ComError(E_INVALIDARG, *refusal, "Geometry");
      cs = std::get<CoordinateSystem>(std::move(found));
    }
    MakeSpatialReference(*cs).As<IProjectedCoordinateSystem>().CopyTo(system);
  });
}

}  // namespace geometry
