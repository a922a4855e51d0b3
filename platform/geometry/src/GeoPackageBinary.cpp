// GeoPackageBinary: header flags 0b0000_E_001_1 (little endian, XY envelope,
// E set for an empty geometry); ISO WKB type codes, +1000 with Z.
#include "geometry/GeoPackageBinary.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "PointCollectionGeometry.h"
#include "com/ComError.h"

namespace geometry {

namespace {
// Base codes without the dimension. Writer::Header adds 1000 for Z and Reader::Header takes it off
// again, so 1006 is read as kWkbMultiPolygon with Z.
enum WkbType : uint32_t {
  kWkbPoint = 1,
  kWkbLineString = 2,
  kWkbPolygon = 3,
  kWkbMultiPoint = 4,
  kWkbMultiLineString = 5,
  kWkbMultiPolygon = 6,
};

// Appends to one growing buffer. Numbers are copied in the machine's own byte order while both
// headers declare little endian, so the code counts on a little endian host.
class Writer {
 public:
  void Byte(uint8_t b) { bytes.push_back(b); }
  void U32(uint32_t v) { Raw(&v, 4); }
  void I32(int32_t v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  void Header(uint32_t type, bool z) {
    // The byte order mark, 1 for little endian. Nested geometries repeat it, since each carries a
    // WKB header of its own.
    Byte(1);
    U32(type + (z ? 1000 : 0));
  }
  void Coords(const Point& p, bool z) {
    F64(p.x());
    F64(p.y());
    if (z) F64(p.z());
  }
  // The "GP" header: flags, SRS id and, unless empty, the XY envelope.
  void GeoPackageHeader(bool empty, int32_t srsId, double x0, double y0, double x1, double y1) {
    Byte('G');
    Byte('P');
    Byte(0);
    // 0x11 sets bit 0 (little endian) and bit 4 (empty) with no envelope; 0x03 sets bit 0 and puts
    // envelope kind 1, four XY doubles, into bits 1 to 3.
    Byte(empty ? 0x11 : 0x03);
    I32(srsId);
    if (empty) return;
    // The format wants both x bounds before the y bounds, unlike the order of the parameters.
    F64(x0);
    F64(x1);
    F64(y0);
    F64(y1);
  }
  std::vector<uint8_t> bytes;
};

[[noreturn]] void Bad(const char* what) {
  throw com::ComError(E_INVALIDARG, std::string("Not a GeoPackage geometry: ") + what, "Geometry");
}

// A cursor over bytes it does not own; the vector must outlive it. Reads check the remaining
// length first and throw through Bad when it falls short.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes_(b) {}
  uint8_t Byte() {
    Need(1);
    return bytes_[at_++];
  }
  uint32_t U32() {
    uint32_t v;
    Copy(&v, 4);
    return little_ ? v : __builtin_bswap32(v);
  }
  double F64() {
    uint64_t v;
    Copy(&v, 8);
    // Swapped while still an integer, and only then taken as a double.
    if (!little_) v = __builtin_bswap64(v);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  void Skip(size_t n) {
    Need(n);
    at_ += n;
  }
  // Reads a WKB header; returns the base type, sets hasZ.
  uint32_t Header(bool& hasZ) {
    // The byte order holds until the next header, so a count must be read before the nested
    // geometries that follow it.
    little_ = Byte() == 1;
    uint32_t type = U32();
    // A type of 1003 gives hasZ and base type 3, a polygon.
    hasZ = type > 1000 && type < 2000;
    return type % 1000;
  }
  void SetLittle(bool little) { little_ = little; }

 private:
  void Need(size_t n) {
    if (at_ + n > bytes_.size()) Bad("truncated");
  }
  void Copy(void* out, size_t n) {
    Need(n);
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
  }
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  bool little_ = true;
};

bool IsZAware(IGeometry* geometry) {
  com::ComPtr<IZAware> z;
  VARIANT_BOOL aware = VARIANT_FALSE;
  if (geometry && SUCCEEDED(com::QueryTo(geometry, &z))) z->ZAware(&aware);
  // Still false for a null geometry and for one without IZAware.
  return aware != VARIANT_FALSE;
}

com::ComPtr<Point> ReadPoint(Reader& r, bool hasZ) {
  com::ComPtr<Point> p;
  com::ThrowIfFailed(com::MakeObject(&p));
  // Initializers in one declaration run from left to right, so x is read before y. As arguments of
  // one call their order would be open.
  double x = r.F64(), y = r.F64();
  p->PutCoords(x, y);
  if (hasZ) p->SetZ(r.F64());
  return p;
}
}  // namespace

// Lines and polygons carry the multi names because the encoder writes them as multi geometries
// even with a single part.
std::string GeoPackageTypeName(int32_t geometryType) {
  switch (geometryType) {
    case kGeometryPoint:
      return "POINT";
    case kGeometryMultipoint:
      return "MULTIPOINT";
    case kGeometryPolyline:
      return "MULTILINESTRING";
    case kGeometryPolygon:
      return "MULTIPOLYGON";
    default:
      return "GEOMETRY";
  }
}

std::vector<uint8_t> EncodeGeoPackageBinary(IGeometry* geometry, int32_t geometryType,
                                            int32_t srsId) {
  // Starts as true, so a null geometry is written as an empty one.
  VARIANT_BOOL emptyFlag = VARIANT_TRUE;
  if (geometry) geometry->IsEmpty(&emptyFlag);
  bool empty = emptyFlag != VARIANT_FALSE;
  bool z = IsZAware(geometry);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!empty) {
    com::ComPtr<IEnvelope> envelope;
    com::ThrowIfFailed(geometry->Envelope(envelope.ReleaseAndGetAddressOf()));
    envelope->QueryCoords(&x0, &y0, &x1, &y1);
  }
  Writer w;
  w.GeoPackageHeader(empty, srsId, x0, y0, x1, y1);
  if (geometryType == kGeometryPoint) {
    w.Header(kWkbPoint, z);
    Point* p = AsPoint(geometry);
    // A WKB point has no count that could be zero, so an empty one is written with NaN
    // coordinates.
    if (empty || !p) {
      double nan = std::numeric_limits<double>::quiet_NaN();
      w.F64(nan);
      w.F64(nan);
      if (z) w.F64(nan);
    } else {
      w.Coords(*p, z);
    }
    return w.bytes;
  }
  // An empty geometry, or one that is not a point collection, is written with a count of zero.
  PointCollectionGeometry* c = empty ? nullptr : AsPointCollection(geometry);
  const auto noParts = std::vector<PointCollectionGeometry::Part>{};
  const auto& parts = c ? c->Parts() : noParts;
  uint32_t multi = geometryType == kGeometryMultipoint ? kWkbMultiPoint
                   : geometryType == kGeometryPolyline ? kWkbMultiLineString
                                                       : kWkbMultiPolygon;
  w.Header(multi, z);
  if (geometryType == kGeometryMultipoint) {
    // The parts are flattened, as a multipoint has none: parts of 3 and 2 points give a count of
    // 5. The count precedes the points, hence the separate pass.
    size_t count = 0;
    for (const auto& part : parts) count += part.size();
    w.U32(static_cast<uint32_t>(count));
    for (const auto& part : parts)
      for (const auto& v : part) {
        w.Header(kWkbPoint, z);
        w.Coords(*v, z);
      }
    return w.bytes;
  }
  if (geometryType == kGeometryPolyline) {
    w.U32(static_cast<uint32_t>(parts.size()));
    for (const auto& part : parts) {
      w.Header(kWkbLineString, z);
      w.U32(static_cast<uint32_t>(part.size()));
      for (const auto& v : part) w.Coords(*v, z);
    }
    return w.bytes;
  }
  // Polygons: each clockwise ring starts one, the rings after it are its holes.
  std::vector<std::vector<const PointCollectionGeometry::Part*>> polygons;
  for (const auto& ring : parts) {
    // The first ring opens a polygon whatever its direction. Ring areas of 10, -2 and 5 give two
    // polygons, the first with one hole.
    if (polygons.empty() || PointCollectionGeometry::RingArea(ring) >= 0) polygons.emplace_back();
    polygons.back().push_back(&ring);
  }
  w.U32(static_cast<uint32_t>(polygons.size()));
  for (const auto& rings : polygons) {
    w.Header(kWkbPolygon, z);
    w.U32(static_cast<uint32_t>(rings.size()));
    for (const auto* ring : rings) {
      // A ring is stored closed, as the format requires.
      const auto& part = *ring;
      // Only x and y decide whether a ring is closed. An open square of 4 vertices is written with
      // 5, the last repeating the first.
      bool close = !part.empty() &&
                   (part.front()->x() != part.back()->x() || part.front()->y() != part.back()->y());
      w.U32(static_cast<uint32_t>(part.size() + (close ? 1 : 0)));
      for (const auto& v : part) w.Coords(*v, z);
      if (close) w.Coords(*part.front(), z);
    }
  }
  return w.bytes;
}

std::vector<uint8_t> EncodeGeoPackageBinary(double x, double y, int32_t srsId) {
  const bool empty = std::isnan(x) || std::isnan(y);
  // One missing coordinate makes the whole point empty, so both are written as NaN.
  if (empty) x = y = std::numeric_limits<double>::quiet_NaN();
  Writer w;
  // 8 bytes of GP header, 32 of envelope, 5 of WKB header and 16 of coordinates. An empty point
  // takes 29.
  w.bytes.reserve(61);
  w.GeoPackageHeader(empty, srsId, x, y, x, y);
  w.Header(kWkbPoint, false);
  w.F64(x);
  w.F64(y);
  return w.bytes;
}

com::ComPtr<IGeometry> DecodeGeoPackageBinary(const std::vector<uint8_t>& bytes,
                                              int32_t geometryType, ISpatialReference* reference) {
  Reader r(bytes);
  if (r.Byte() != 'G' || r.Byte() != 'P') Bad("no GP header");
  r.Byte();  // version
  uint8_t flags = r.Byte();
  // Governs the GP header alone; the WKB behind it states its own byte order.
  r.SetLittle(flags & 1);
  r.U32();  // srs id
  // Indexed by the envelope kind in bits 1 to 3: flags of 0x03 give kind 1, so 32 bytes are
  // skipped. The bounds are not used.
  static const size_t envelopeBytes[] = {0, 32, 48, 48, 64};
  size_t envelopeKind = (flags >> 1) & 7;
  if (envelopeKind > 4) Bad("envelope");
  r.Skip(envelopeBytes[envelopeKind]);
  bool empty = flags & 0x10;

  bool hasZ = false;
  uint32_t type = r.Header(hasZ);
  if (geometryType == kGeometryPoint) {
    if (type != kWkbPoint) Bad("not a point");
    com::ComPtr<Point> p = ReadPoint(r, hasZ);
    // The flag wins over whatever coordinates were stored.
    if (empty) p->SetEmpty();
    p->SetZAware(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
    p->SetSpatialReference(reference);
    // Point reaches IGeometry through both IPoint and IGeometry2, so the cast has to name one of
    // them.
    return com::ComPtr<IGeometry>(static_cast<IPoint*>(p.Get()));
  }
  com::ComPtr<PointCollectionGeometry> g;
  com::ThrowIfFailed(com::MakeObject(&g, geometryType));
  g->SetZAware(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
  g->SetSpatialReference(reference);
  uint32_t count = r.U32();
  for (uint32_t i = 0; i < count; ++i) {
    bool partZ = false;
    uint32_t partType = r.Header(partZ);
    // Keeps the points alive while AddPart is given plain pointers to them.
    std::vector<com::ComPtr<Point>> held;
    auto readPath = [&] {
      uint32_t n = r.U32();
      for (uint32_t k = 0; k < n; ++k) held.push_back(ReadPoint(r, partZ));
    };
    if (partType == kWkbPoint) {
      // Each point of a multipoint becomes a part of its own, which the encoder flattens again.
      held.push_back(ReadPoint(r, partZ));
    } else if (partType == kWkbLineString) {
      readPath();
    } else if (partType == kWkbPolygon) {
      uint32_t rings = r.U32();
      // Each ring becomes a part and the grouping into polygons is not kept; the encoder finds it
      // again from the direction of the rings.
      for (uint32_t k = 0; k < rings; ++k) {
        // readPath appends, so without this a ring would begin with the vertices of the one
        // before.
        held.clear();
        readPath();
        std::vector<Point*> vertices;
        for (auto& p : held) vertices.push_back(p.Get());
        g->AddPart(vertices);
      }
      // The rings are already added, so the common AddPart below must not run.
      continue;
    } else {
      Bad("unexpected part");
    }
    std::vector<Point*> vertices;
    for (auto& p : held) vertices.push_back(p.Get());
    g->AddPart(vertices);
  }
  return com::ComPtr<IGeometry>(static_cast<IGeometry2*>(g.Get()));
}

}  // namespace geometry
