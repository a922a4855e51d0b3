/*
 * Builds a projected coordinate system from its EPSG code by asking the PROJ database, and returns
 * either the system or a message saying why there is none. Name, linear unit, datum and ellipsoid
 * are read first. Then the path splits: three projection methods known by code have their
 * parameters read one at a time, while other methods are taken from the PROJ string that PROJ
 * writes for the system. Angles end up in radians and false origins in the system's own linear
 * unit on both paths. The PROJ objects made on the way belong to one holder and are freed together
 * on return.
 */
#include "ProjectedFromDatabase.h"

#include <proj.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/Codes.h"

namespace geometry {

namespace {

struct ContextDeleter {
  void operator()(PJ_CONTEXT* c) const { proj_context_destroy(c); }
};

// The EPSG codes of the projection methods this library projects, and of their parameters.
constexpr int kMethodTransverseMercator = 9807;
constexpr int kMethodMercatorA = 9804;
constexpr int kMethodAzimuthalEquidistant = 1125;
constexpr int kLatitudeOfOrigin = 8801;
constexpr int kLongitudeOfOrigin = 8802;
constexpr int kScaleFactor = 8805;
constexpr int kFalseEasting = 8806;
constexpr int kFalseNorthing = 8807;

// Every PJ made from one context, destroyed with it.
class Objects {
 public:
  Objects() : context_(proj_context_create()) {
    // A code PROJ does not know is an answer here, not an error to log.
    proj_log_level(context_.get(), PJ_LOG_NONE);
  }
  // Runs before the members are destroyed, so the objects go while their context still exists.
  ~Objects() {
    for (PJ* object : made_) proj_destroy(object);
  }
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;

  PJ_CONTEXT* Context() const { return context_.get(); }
  // Takes ownership and passes the pointer through, null included, so a call can be wrapped in
  // place and its result tested afterwards.
  PJ* Keep(PJ* object) {
    if (object) made_.push_back(object);
    return object;
  }

 private:
  std::unique_ptr<PJ_CONTEXT, ContextDeleter> context_;
  std::vector<PJ*> made_;
};

// PROJ returns null for a name or code it does not have, and a std::string must not be built from
// null.
std::string Text(const char* text) {
  return text ? text : "";
}

// Takes a projected system's PROJ string apart: the origin, scale and false origin go into
// their values, what says the datum or the unit is the system's own already, and the rest is
// the projection (`projMethod`). False when it names no projection.
bool TakeProjParameters(const std::string& written, CoordinateSystem& cs) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  static const std::set<std::string> kSystemsOwn = {
      "type", "no_defs", "units", "to_meter", "towgs84", "nadgrids", "wktext", "datum", "ellps"};
  std::istringstream words(written);
  std::string method;
  for (std::string word; words >> word;) {
    if (!word.starts_with("+")) return false;
    const size_t equals = word.find('=');
    // Drops the plus sign and what follows the equals sign: in +lat_0=52 the sign is at 6, so five
    // characters from position 1 give lat_0. A flag without a value, such as +south, is read to
    // its end.
    const std::string key = word.substr(1, equals == std::string::npos ? equals : equals - 1);
    const double value =
        equals == std::string::npos ? 0.0 : std::strtod(word.c_str() + equals + 1, nullptr);
    // A PROJ string gives angles in degrees and false origins in metres, so cs.linearUnit must be
    // filled in before this runs. With 0.3048 metres per unit, +x_0=500000 becomes about
    // 1640419.95. Words that match no case are kept whole and in order, as in +proj=lcc +lat_1=33
    // +lat_2=45.
    if (key == "lat_0")
      cs.centralParallel = value * kRadiansPerDegree;
    else if (key == "lon_0")
      cs.centralMeridian = value * kRadiansPerDegree;
    else if (key == "k" || key == "k_0")
      cs.scaleFactor = value;
    else if (key == "x_0")
      cs.falseEasting = value / cs.linearUnit.metersPerUnit;
    else if (key == "y_0")
      cs.falseNorthing = value / cs.linearUnit.metersPerUnit;
    else if (!kSystemsOwn.count(key))
      method += (method.empty() ? "" : " ") + word;
  }
  if (!method.starts_with("+proj=")) return false;
  cs.projMethod = method;
  return true;
}

}  // namespace

std::variant<CoordinateSystem, std::string> ProjectedFromDatabase(int32_t code) {
  Objects objects;
  PJ_CONTEXT* c = objects.Context();
  const std::string named = "EPSG:" + std::to_string(code);
  PJ* crs = objects.Keep(proj_create_from_database(c, "EPSG", std::to_string(code).c_str(),
                                                   PJ_CATEGORY_CRS, 0, nullptr));
  if (!crs) return "PROJ knows no coordinate system " + named;
  const std::string name = Text(proj_get_name(crs));
  // The lookup above accepts any kind of coordinate system, so a geographic code such as 4326 gets
  // this far and is turned away here.
  if (proj_get_type(crs) != PJ_TYPE_PROJECTED_CRS)
    return named + " (" + name + ") is not a projected coordinate system";

  PJ* conversion = objects.Keep(proj_crs_get_coordoperation(c, crs));
  const char* methodName = nullptr;
  const char* methodCode = nullptr;
  if (!conversion ||
      !proj_coordoperation_get_method_info(c, conversion, &methodName, nullptr, &methodCode))
    return named + " (" + name + ") has no projection PROJ describes";
  // Without a method code this is 0, which matches none of the known methods and leads to the PROJ
  // string path.
  const int method = methodCode ? std::atoi(methodCode) : 0;

  CoordinateSystem cs(CoordinateSystem::Kind::Projected);
  cs.name = name;
  cs.factoryCode = code;
  if (method == kMethodTransverseMercator)
    cs.projection = {"Transverse_Mercator", kProjectionTransverseMercator};
  else if (method == kMethodMercatorA)
    cs.projection = {"Mercator", kProjectionMercator};
  else if (method == kMethodAzimuthalEquidistant)
    cs.projection = {"Azimuthal_Equidistant", kProjectionAzimuthalEquidistant};
  else
    cs.projection = {Text(methodName), 0};

  PJ* axes = objects.Keep(proj_crs_get_coordinate_system(c, crs));
  const char* unitName = nullptr;
  const char* unitCode = nullptr;
  double metersPerUnit = 0.0;
  // The unit of the first axis stands for the whole system. It must be positive because the false
  // origins are divided by it later.
  if (!axes ||
      !proj_cs_get_axis_info(c, axes, 0, nullptr, nullptr, nullptr, &metersPerUnit, &unitName,
                             nullptr, &unitCode) ||
      metersPerUnit <= 0.0)
    return named + " (" + name + ") has no linear unit PROJ describes";
  cs.linearUnit = {Text(unitName), unitCode ? std::atoi(unitCode) : 0, metersPerUnit};

  PJ* geodetic = objects.Keep(proj_crs_get_geodetic_crs(c, crs));
  // The forced form also yields a datum for a system that PROJ defines on a datum ensemble, where
  // the plain query would give null.
  PJ* datum = objects.Keep(proj_crs_get_datum_forced(c, crs));
  PJ* ellipsoid = objects.Keep(proj_get_ellipsoid(c, crs));
  double semiMajor = 0.0, inverseFlattening = 0.0;
  int flatteningComputed = 0;
  if (!geodetic || !datum || !ellipsoid ||
      !proj_ellipsoid_get_parameters(c, ellipsoid, &semiMajor, nullptr, &flatteningComputed,
                                     &inverseFlattening))
    return named + " (" + name + ") has no ellipsoid PROJ describes";
  cs.geographicName = Text(proj_get_name(geodetic));
  cs.datum.name = Text(proj_get_name(datum));
  // A missing code becomes an empty text, which atoi reads as 0.
  cs.datum.code = std::atoi(Text(proj_get_id_code(datum, 0)).c_str());
  // PROJ reports an inverse flattening of 0 for a sphere, which is kept as flattening 0 instead of
  // dividing by it. An inverse of 298.257 gives about 0.00335.
  cs.datum.spheroid = {Text(proj_get_name(ellipsoid)),
                       std::atoi(Text(proj_get_id_code(ellipsoid, 0)).c_str()), semiMajor,
                       inverseFlattening > 0.0 ? 1.0 / inverseFlattening : 0.0};

  // Code 0 marks a method outside the three known ones.
  if (!cs.projection.code) {
    // Easting first, as every other system here: PROJ's own definition of the system so
    // turned gives the projection with its parameters.
    PJ* eastingFirst = objects.Keep(proj_normalize_for_visualization(c, crs));
    // The string belongs to eastingFirst, which the holder keeps alive until this function
    // returns.
    const char* written =
        eastingFirst ? proj_as_proj_string(c, eastingFirst, PJ_PROJ_4, nullptr) : nullptr;
    if (!written || !TakeProjParameters(written, cs))
      return named + " (" + name + ") has no projection PROJ can write";
    return cs;
  }
  for (int i = 0; i < proj_coordoperation_get_param_count(c, conversion); ++i) {
    const char* parameterCode = nullptr;
    double value = 0.0, toSi = 1.0;
    if (!proj_coordoperation_get_param(c, conversion, i, nullptr, nullptr, &parameterCode, &value,
                                       nullptr, &toSi, nullptr, nullptr, nullptr, nullptr))
      continue;
    // Each value comes in the unit its definition uses, together with the factor to SI. A false
    // easting of 2000000 feet is 609600 metres here, and dividing by 0.3048 below restores 2000000
    // for a system in feet.
    const double si = value * toSi;  // radians, metres or a ratio
    switch (parameterCode ? std::atoi(parameterCode) : 0) {
      case kLatitudeOfOrigin:
        cs.centralParallel = si;
        break;
      case kLongitudeOfOrigin:
        cs.centralMeridian = si;
        break;
      case kScaleFactor:
        cs.scaleFactor = si;
        break;
      case kFalseEasting:
        cs.falseEasting = si / metersPerUnit;
        break;
      case kFalseNorthing:
        cs.falseNorthing = si / metersPerUnit;
        break;
      default:
        // Refused rather than skipped, since a system without one of its parameters would project
        // to wrong places.
        return named + " (" + name + ") has a projection parameter this library does not use";
    }
  }
  return cs;
}

}  // namespace geometry
