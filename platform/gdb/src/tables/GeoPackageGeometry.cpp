/*
 * Reads GeoPackage geometry blobs just far enough to give a flat envelope, an emptiness test or
 * the coordinates of a point, without building geometry objects. The public functions first let
 * WkbStart check the header and find the well-known binary, then run a WkbReader over the rest.
 * The reader moves its position forward with each successful read and checks the bytes left before
 * it, so one reader serves one pass. The envelope comes from the coordinates themselves, not from
 * the one the header may hold.
 */
#include "gdb/GeoPackageGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdb {
namespace {

// Reads well-known binary, each number in the byte order its geometry gives.
class WkbReader {
 public:
  WkbReader(const uint8_t* bytes, size_t size) : at_(bytes), end_(bytes + size) {}

  // Widens `envelope` by every coordinate of one geometry; false for bytes that cannot be read.
  bool Widen(std::optional<GeometryEnvelope>& envelope, int depth = 0) {
    uint32_t type = 0;
    bool little = false;
    // The outermost geometry has depth 0, so eight levels may nest inside it; the limit keeps
    // damaged bytes from driving the recursion without end.
    if (depth > 8 || !Header(little, type)) return false;
    // The thousands give the dimensions and the rest the shape: 1003 is a polygon of 3 numbers a
    // point, 3001 a point of 4.
    const uint32_t base = type % 1000;
    const int dimensions =
        2 + (type / 1000 == 1 || type / 1000 == 2 ? 1 : 0) + (type / 1000 == 3 ? 2 : 0);
    switch (base) {
      case 1:
        return Points(1, dimensions, little, envelope);
      case 2: {
        uint32_t count = 0;
        return Count(little, count) && Points(count, dimensions, little, envelope);
      }
      case 3: {
        uint32_t rings = 0;
        if (!Count(little, rings)) return false;
        for (uint32_t r = 0; r < rings; ++r) {
          uint32_t count = 0;
          if (!Count(little, count) || !Points(count, dimensions, little, envelope)) return false;
        }
        return true;
      }
      case 4:
      case 5:
      case 6:
      case 7: {
        uint32_t parts = 0;
        if (!Count(little, parts)) return false;
        // Parts go back through Widen rather than Points because each has a header of its own,
        // with its own byte order and type.
        for (uint32_t p = 0; p < parts; ++p)
          if (!Widen(envelope, depth + 1)) return false;
        return true;
      }
      default:
        return false;
    }
  }

  // A point's coordinates; false for another geometry.
  bool Point(std::optional<PointCoordinates>& point) {
    uint32_t type = 0;
    bool little = false;
    if (!Header(little, type) || type % 1000 != 1) return false;
    const bool hasZ = type / 1000 == 1 || type / 1000 == 3;
    double x = 0, y = 0, z = 0;
    if (!Number(little, x) || !Number(little, y) || (hasZ && !Number(little, z))) return false;
    // True with `point` left unset tells an empty point from unreadable bytes, which give false.
    if (std::isnan(x) && std::isnan(y)) return true;  // an empty point
    point =
        PointCoordinates{x, y, hasZ && !std::isnan(z) ? std::optional<double>(z) : std::nullopt};
    return true;
  }

 private:
  bool Header(bool& little, uint32_t& type) {
    if (at_ >= end_) return false;
    little = *at_++ == 1;
    if (!Word(little, type)) return false;
    // Extended WKB flags: Z, M and an SRID.
    if (type & 0xE0000000u) {
      const bool z = type & 0x80000000u, m = type & 0x40000000u, srid = type & 0x20000000u;
      // Folds the flags into the thousands form: 0xA0000001 (Z and SRID) becomes 1001, and the
      // SRID word is then skipped.
      type = (type & 0xFFFF) + (z && m ? 3000 : z ? 1000 : m ? 2000 : 0);
      uint32_t ignored = 0;
      if (srid && !Word(little, ignored)) return false;
    }
    return type / 1000 <= 3;
  }
  bool Word(bool little, uint32_t& value) {
    if (end_ - at_ < 4) return false;
    uint8_t b[4];
    std::memcpy(b, at_, 4);
    if (!little) std::reverse(b, b + 4);
    std::memcpy(&value, b, 4);
    at_ += 4;
    return true;
  }
  bool Count(bool little, uint32_t& count) {
    // Refuses counts the remaining bytes cannot hold before a loop trusts them: with 40 bytes
    // left, 5 passes and 6 fails.
    return Word(little, count) && count <= static_cast<size_t>(end_ - at_) / 8;
  }
  bool Number(bool little, double& value) {
    if (end_ - at_ < 8) return false;
    uint8_t b[8];
    std::memcpy(b, at_, 8);
    if (!little) std::reverse(b, b + 8);
    std::memcpy(&value, b, 8);
    at_ += 8;
    return true;
  }
  bool Points(uint32_t count, int dimensions, bool little,
              std::optional<GeometryEnvelope>& envelope) {
    for (uint32_t i = 0; i < count; ++i) {
      double c[4] = {};  // 2 to 4 dimensions: g++ cannot tell, and warns of more
      for (int d = 0; d < std::min(dimensions, 4); ++d)
        if (!Number(little, c[d])) return false;
      // NaN marks an empty point, and it would spoil the comparisons below.
      if (std::isnan(c[0]) || std::isnan(c[1])) continue;
      if (!envelope)
        envelope = GeometryEnvelope{c[0], c[0], c[1], c[1]};
      else
        envelope = GeometryEnvelope{std::min(envelope->minX, c[0]), std::max(envelope->maxX, c[0]),
                                    std::min(envelope->minY, c[1]), std::max(envelope->maxY, c[1])};
    }
    return true;
  }

  const uint8_t* at_;
  const uint8_t* end_;
};

// Where the well-known binary begins after the "GP" header; 0 for bytes without one.
size_t WkbStart(const uint8_t* bytes, size_t size, bool& empty) {
  if (size < 8 || bytes[0] != 'G' || bytes[1] != 'P') return 0;
  static constexpr size_t kEnvelopeBytes[8] = {0, 32, 48, 48, 64, 0, 0, 0};
  const uint8_t flags = bytes[3];
  // Bits 1 to 3 of the flags give the envelope's kind. Flags of 0x03 give kind 1, 32 bytes, so the
  // binary starts at 8 + 32 = 40.
  const size_t envelope = (flags >> 1) & 7;
  if (envelope > 4) return 0;
  empty = (flags & 0x10) != 0;
  const size_t start = 8 + kEnvelopeBytes[envelope];
  return start <= size ? start : 0;
}

}  // namespace

std::optional<GeometryEnvelope> EnvelopeOfGeoPackageBinary(const uint8_t* bytes, size_t size) {
  bool empty = false;
  const size_t start = bytes ? WkbStart(bytes, size, empty) : 0;
  if (start == 0 || empty) return std::nullopt;
  std::optional<GeometryEnvelope> envelope;
  WkbReader reader(bytes + start, size - start);
  // Drops an envelope that was partly widened before the bytes turned out unreadable.
  return reader.Widen(envelope) ? envelope : std::nullopt;
}

// True for null or unreadable bytes as well, since they have no envelope either.
bool IsEmptyGeoPackageBinary(const uint8_t* bytes, size_t size) {
  return !EnvelopeOfGeoPackageBinary(bytes, size);
}

bool ReadGeoPackagePoint(std::span<const uint8_t> bytes, std::optional<PointCoordinates>& point) {
  point.reset();
  bool empty = false;
  const size_t start = WkbStart(bytes.data(), bytes.size(), empty);
  if (start == 0) return false;
  if (empty) return true;
  WkbReader reader(bytes.data() + start, bytes.size() - start);
  return reader.Point(point);
}

}  // namespace gdb
