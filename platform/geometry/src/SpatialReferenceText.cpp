// SpatialReferenceText: "key=value" lines; numbers with 17 significant digits
// so that a stored reference reads back equal.
#include "geometry/SpatialReferenceText.h"

#include <proj.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "CoordinateSystemAccess.h"
#include "SpatialReference.h"
#include "com/ComError.h"

namespace geometry {

namespace {
using Kind = CoordinateSystem::Kind;

// 17 significant digits identify a double uniquely: 0.1 is written as 0.10000000000000001 and
// reads back as the same value. The longest result, such as -1.2345678901234567e-308, has 24
// characters, so the buffer is large enough.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Being noreturn, it lets the checks below go on without an else: after a failed find, the
// position is not used.
[[noreturn]] void Malformed(const std::string& what) {
  throw com::ComError(E_INVALIDARG, "Stored spatial reference is malformed: " + what, "Geometry");
}
}  // namespace

std::string ToStorageText(ISpatialReference* reference) {
  // No reference and the empty text stand for each other; FromStorageText turns the empty text
  // back into null.
  if (!reference) return {};
  com::ComPtr<ICoordinateSystemAccess> access;
  // The complete value is reachable only through ICoordinateSystemAccess, so an object that does
  // not offer it is refused rather than stored in part.
  if (FAILED(com::QueryTo(reference, &access)))
    throw com::ComError(E_INVALIDARG, "The spatial reference cannot be stored", "Geometry");
  const CoordinateSystem& cs = access->Data();
  std::ostringstream out;
  // The order of the lines is free, since the reader collects them by key, but the order of the
  // fields within a line is fixed and must match FromStorageText. Names come first in their lines
  // because the reader depends on it.
  out << "kind=" << static_cast<int>(cs.kind) << "\nname=" << cs.name << "\nalias=" << cs.alias
      << "\nabbreviation=" << cs.abbreviation << "\nremarks=" << cs.remarks
      << "\nusage=" << cs.usage << "\ncode=" << cs.factoryCode
      << "\ngeographic=" << cs.geographicName << "\nangular=" << cs.angularUnit.name << ";"
      << cs.angularUnit.code << ";" << Number(cs.angularUnit.radiansPerUnit)
      << "\ndatum=" << cs.datum.name << ";" << cs.datum.code
      << "\nspheroid=" << cs.datum.spheroid.name << ";" << cs.datum.spheroid.code << ";"
      << Number(cs.datum.spheroid.semiMajorAxis) << ";" << Number(cs.datum.spheroid.flattening)
      << "\nlinear=" << cs.linearUnit.name << ";" << cs.linearUnit.code << ";"
      << Number(cs.linearUnit.metersPerUnit) << "\nprojection=" << cs.projection.name << ";"
      << cs.projection.code << "\nparameters=" << Number(cs.falseEasting) << ";"
      << Number(cs.falseNorthing) << ";" << Number(cs.scaleFactor) << ";"
      << Number(cs.centralMeridian) << ";" << Number(cs.centralParallel)
      << "\ndomain=" << Number(cs.domain.xMin) << ";" << Number(cs.domain.xMax) << ";"
      << Number(cs.domain.yMin) << ";" << Number(cs.domain.yMax) << ";" << Number(cs.domain.zMin)
      << ";" << Number(cs.domain.zMax) << ";" << Number(cs.domain.mMin) << ";"
      << Number(cs.domain.mMax) << "\n";
  // The last two lines are written only when there is something to say. On reading, a missing
  // method becomes an empty one and a missing zunit leaves the vertical unit unset.
  if (!cs.projMethod.empty()) out << "method=" << cs.projMethod << "\n";
  if (cs.zUnit)
    out << "zunit=" << cs.zUnit->name << ";" << cs.zUnit->code << ";"
        << Number(cs.zUnit->metersPerUnit) << "\n";
  return out.str();
}

com::ComPtr<ISpatialReference> FromStorageText(const std::string& text) {
  if (text.empty()) return nullptr;
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Splits at the first '=', so a value may itself contain one: "name=a=b" gives the key "name"
    // and the value "a=b". A line without any '=' makes the whole text malformed.
    size_t eq = line.find('=');
    if (eq == std::string::npos) Malformed(line);
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // Splits a value into exactly count parts, starting from the right, so that extra semicolons
  // stay in the leading name: "A;B;9001;1" with count 3 gives "A;B", "9001" and "1". Too few parts
  // are refused, and so is a missing key, which reads as an empty value.
  auto fields = [&](const char* key, size_t count) {
    std::vector<std::string> parts;
    std::string rest = values[key];
    for (size_t i = 0; i + 1 < count; ++i) {
      size_t sep = rest.rfind(';');
      if (sep == std::string::npos) Malformed(key);
      parts.insert(parts.begin(), rest.substr(sep + 1));
      rest.resize(sep);
    }
    parts.insert(parts.begin(), rest);
    return parts;
  };
  auto number = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
  auto integer = [](const std::string& s) { return static_cast<int32_t>(std::atol(s.c_str())); };

  // Needs its own check, because a missing key would read as an empty text and so as kind 0, a
  // value like any other.
  if (!values.count("kind")) Malformed("no kind");
  CoordinateSystem cs(static_cast<Kind>(integer(values["kind"])));
  // The plain text entries are optional: a missing key reads as an empty string.
  cs.name = values["name"];
  cs.alias = values["alias"];
  cs.abbreviation = values["abbreviation"];
  cs.remarks = values["remarks"];
  cs.usage = values["usage"];
  cs.factoryCode = integer(values["code"]);
  cs.geographicName = values["geographic"];
  auto angular = fields("angular", 3);
  cs.angularUnit = {angular[0], integer(angular[1]), number(angular[2])};
  auto datum = fields("datum", 2);
  auto spheroid = fields("spheroid", 4);
  // The spheroid has its own line in the text but is part of the datum here, so the two lines are
  // joined again in one nested value.
  cs.datum = {datum[0],
              integer(datum[1]),
              {spheroid[0], integer(spheroid[1]), number(spheroid[2]), number(spheroid[3])}};
  auto linear = fields("linear", 3);
  cs.linearUnit = {linear[0], integer(linear[1]), number(linear[2])};
  auto projection = fields("projection", 2);
  cs.projection = {projection[0], integer(projection[1])};
  auto p = fields("parameters", 5);
  cs.falseEasting = number(p[0]);
  cs.falseNorthing = number(p[1]);
  cs.scaleFactor = number(p[2]);
  cs.centralMeridian = number(p[3]);
  cs.centralParallel = number(p[4]);
  auto d = fields("domain", 8);
  // Filled by position: minimum and maximum of x, y, z and m in turn. The writer, this list and
  // the order of the domain's members have to change together.
  cs.domain = {number(d[0]), number(d[1]), number(d[2]), number(d[3]),
               number(d[4]), number(d[5]), number(d[6]), number(d[7])};
  cs.projMethod = values["method"];
  if (values.count("zunit")) {
    auto z = fields("zunit", 3);
    cs.zUnit = LinearUnitData{z[0], integer(z[1]), number(z[2])};
  }
  return MakeSpatialReference(cs);
}

namespace {
// What PROJ writes of a geographic or projected system; "" for an unknown one.
template <class Write>
std::string WrittenByProj(ISpatialReference* reference, Write write) {
  CoordinateSystem cs = CoordinateSystemOf(reference);
  if (cs.kind == Kind::Unknown) return {};
  // PROJ takes the system as a definition text; null means it could not make a system of it, which
  // ends as an empty result, not as an error.
  PJ* crs = proj_create(PJ_DEFAULT_CTX, cs.ProjCrsDefinition().c_str());
  if (!crs) return {};
  const char* written = write(crs);
  // The text belongs to the PJ object, so it has to be copied before proj_destroy frees it. Null,
  // when PROJ cannot express the system in the wanted form, becomes an empty string.
  std::string text = written ? written : "";
  proj_destroy(crs);
  return text;
}
}  // namespace

// Writes the older WKT 1 in the dialect GDAL uses, not WKT 2. Readers of the result may depend on
// that choice.
std::string ToWellKnownText(ISpatialReference* reference) {
  return WrittenByProj(
      reference, [](PJ* crs) { return proj_as_wkt(PJ_DEFAULT_CTX, crs, PJ_WKT1_GDAL, nullptr); });
}

std::string ToProjString(ISpatialReference* reference) {
  return WrittenByProj(reference, [](PJ* crs) {
    // Asks for the classic "+proj=..." notation, which cannot express everything that WKT can.
    return proj_as_proj_string(PJ_DEFAULT_CTX, crs, PJ_PROJ_4, nullptr);
  });
}

}  // namespace geometry
