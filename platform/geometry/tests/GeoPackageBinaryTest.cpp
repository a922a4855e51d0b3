/*
 * Tests the conversion between geometry objects and GeoPackage binary, mostly by encoding a
 * geometry, decoding the bytes and comparing the two. Helpers build points and multi-part
 * geometries through the class registry, so the tests see them as callers do. Other tests look
 * into the bytes at fixed offsets, to pin down the layout that a round trip alone would not prove.
 * The last one checks that foreign, mismatched and truncated input is refused with a ComError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"

namespace {

using com::ComPtr;

// A NaN for z stands for a point without a height, which is what the parts built by Collection
// use.
ComPtr<IPoint> NewPoint(double x, double y, double z) {
  ComPtr<IPoint> p;
  com::CreateObject(geometry::kClsidPoint, &p);
  p->PutCoords(x, y);
  p->SetZ(z);
  return p;
}

// Builds each part as a separate object of the same class and adds it whole, so the boundaries
// between parts are kept. Adding all the points to one object would lose them.
ComPtr<IGeometry> Collection(const CLSID& clsid,
                             std::vector<std::vector<std::pair<double, double>>> parts) {
  ComPtr<IGeometryCollection> g;
  com::CreateObject(clsid, &g);
  for (const auto& part : parts) {
    ComPtr<IPointCollection> p;
    com::CreateObject(clsid, &p);
    for (auto [x, y] : part) p->AddPoint(NewPoint(x, y, NAN).Get());
    g->AddGeometry(p.As<IGeometry>().Get());
  }
  return g.As<IGeometry>();
}

// Two outer rings (clockwise), each followed by a hole (counter-clockwise).
ComPtr<IGeometry> PolygonsWithHoles() {
  // The four rings are one flat list; only their direction and place tell which is a hole and
  // whose.
  return Collection(geometry::kClsidPolygon, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
                                              {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}},
                                              {{20, 0}, {20, 5}, {25, 5}, {20, 0}},
                                              {{21, 1}, {22, 1}, {21, 2}, {21, 1}}});
}

bool Equal(IGeometry* a, IGeometry* b) {
  // Starts as false, so a comparison that fails without answering counts as unequal.
  VARIANT_BOOL equal = VARIANT_FALSE;
  ComPtr<IGeometry>(a).As<IClone>()->IsEqual(ComPtr<IGeometry>(b).As<IClone>().Get(), &equal);
  return equal == VARIANT_TRUE;
}

TEST(GeoPackageBinaryTest, geometries_round_trip) {
  auto point = NewPoint(1.25, -2.5, 7.0);
  point.As<IZAware>()->SetZAware(VARIANT_TRUE);
  struct Case {
    const char* what;
    ComPtr<IGeometry> geometry;
    int32_t type;
  } cases[] = {
      {"point with Z", point, geometry::kGeometryPoint},
      {"polyline of two paths",
       Collection(geometry::kClsidPolyline, {{{0, 0}, {1, 1}}, {{2, 2}, {3, 5}, {4, 4}}}),
       geometry::kGeometryPolyline},
      {"closed polygon ring",
       Collection(geometry::kClsidPolygon, {{{0, 0}, {0, 2}, {3, 2}, {0, 0}}}),
       geometry::kGeometryPolygon},
      {"multipoint", Collection(geometry::kClsidMultipoint, {{{5, 6}}, {{7, 8}}}),
       geometry::kGeometryMultipoint},
      {"polygons with holes", PolygonsWithHoles(), geometry::kGeometryPolygon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = geometry::EncodeGeoPackageBinary(c.geometry.Get(), c.type, 4326);
    // The fixed part of the header takes 8 bytes. This has to be an ASSERT, because the lines
    // below index into it.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 'G');
    EXPECT_EQ(bytes[1], 'P');
    // The identifier of the reference system starts at offset 4. 4326 is 0x10E6, so its low byte
    // 0xE6 comes first.
    EXPECT_EQ(bytes[4], 0xE6);  // 4326, little endian
    auto back = geometry::DecodeGeoPackageBinary(bytes, c.type, nullptr);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Equal(back.Get(), c.geometry.Get()));
  }
}

TEST(GeoPackageBinaryTest, holes_are_stored_inside_their_polygon) {
  auto bytes =
      geometry::EncodeGeoPackageBinary(PolygonsWithHoles().Get(), geometry::kGeometryPolygon, 0);
  // Copies the bytes because the offsets read here, such as 41, are not aligned for a uint32_t.
  // The value is taken in the machine's own byte order, so the expected numbers hold on
  // little-endian hosts.
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  // The envelope is four doubles, 4 * 8 = 32 bytes, so the WKB starts at offset 40.
  const size_t wkb = 8 + 32;     // header and XY envelope
  EXPECT_EQ(u32(wkb + 1), 6u);   // MULTIPOLYGON
  EXPECT_EQ(u32(wkb + 5), 2u);   // of two polygons
  // The first polygon starts at +9, after the order byte, type and count of the collection. Its
  // own order byte and type take 5 more, which puts its ring count at +14.
  EXPECT_EQ(u32(wkb + 14), 2u);  // the first with its outer ring and one hole
}

TEST(GeoPackageBinaryTest, a_missing_height_stays_missing) {
  auto point = NewPoint(1, 2, NAN);
  point.As<IZAware>()->SetZAware(VARIANT_TRUE);
  auto bytes = geometry::EncodeGeoPackageBinary(point.Get(), geometry::kGeometryPoint, 0);
  auto back = geometry::DecodeGeoPackageBinary(bytes, geometry::kGeometryPoint, nullptr);
  // Starts as 0, so that the NaN has to come from the decoded point.
  double z = 0;
  back.As<IPoint>()->Z(&z);
  EXPECT_TRUE(std::isnan(z));
}

TEST(GeoPackageBinaryTest, empty_point_stays_empty) {
  // Never given coordinates, which is what makes the point empty.
  ComPtr<IPoint> p;
  com::CreateObject(geometry::kClsidPoint, &p);
  auto bytes = geometry::EncodeGeoPackageBinary(p.Get(), geometry::kGeometryPoint, 0);
  // Byte 3 holds the header's flags, and 0x10 is the bit that marks an empty geometry.
  EXPECT_EQ(bytes[3] & 0x10, 0x10);
  auto back = geometry::DecodeGeoPackageBinary(bytes, geometry::kGeometryPoint, nullptr);
  VARIANT_BOOL empty = VARIANT_FALSE;
  back->IsEmpty(&empty);
  EXPECT_EQ(empty, VARIANT_TRUE);
}

// The overload that takes bare coordinates must match the one that takes a point object byte for
// byte, so that callers can use either. The cases with one or two NaN check that both treat such
// coordinates alike.
TEST(GeoPackageBinaryTest, a_point_from_coordinates_is_the_point_objects_bytes) {
  const std::pair<double, double> cases[] = {
      {1.25, -2.5}, {512345.5, 5412345.25}, {0, 0}, {NAN, 2}, {1, NAN}, {NAN, NAN}};
  for (auto [x, y] : cases) {
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
    ComPtr<IPoint> p;
    com::CreateObject(geometry::kClsidPoint, &p);
    p->PutCoords(x, y);
    EXPECT_EQ(geometry::EncodeGeoPackageBinary(x, y, 25832),
              geometry::EncodeGeoPackageBinary(p.Get(), geometry::kGeometryPoint, 25832));
  }
}

TEST(GeoPackageBinaryTest, other_bytes_are_refused) {
  EXPECT_THROW(
      geometry::DecodeGeoPackageBinary({'X', 'Y', 0, 1}, geometry::kGeometryPoint, nullptr),
      com::ComError);
  auto line = Collection(geometry::kClsidPolyline, {{{0, 0}, {1, 1}}});
  // These bytes are valid, so the first refusal below is due to the wrong type alone. That is why
  // it is tested before they are cut.
  auto bytes = geometry::EncodeGeoPackageBinary(line.Get(), geometry::kGeometryPolyline, 0);
  EXPECT_THROW(geometry::DecodeGeoPackageBinary(bytes, geometry::kGeometryPoint, nullptr),
               com::ComError);
  // Cuts the last coordinate in half, 4 of its 8 bytes, while the header and the counts stay
  // intact.
  bytes.resize(bytes.size() - 4);
  EXPECT_THROW(geometry::DecodeGeoPackageBinary(bytes, geometry::kGeometryPolyline, nullptr),
               com::ComError);
}

}  // namespace
