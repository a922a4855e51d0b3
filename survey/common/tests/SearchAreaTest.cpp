/*
 * Checks the area built around a point for a search, and the conversion of a part and vertex
 * number into an index over the whole geometry. The caller creates the geometry to be filled, and
 * its kind decides the result: an envelope becomes a box, a polygon a circle, or the same box when
 * the point is in degrees. For degrees the distance in meters is converted on a sphere and the
 * longitudes are widened with the latitude.
 */
#include "survey/common/SearchArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SpatialReferences.h"
#include "com/testing/CreateForTest.h"
#include "survey/common/VertexIndex.h"

namespace {

using com::ComPtr;
using survey::testing::NewPoint;
using survey::testing::Utm;
using survey::testing::Wgs84;

// Sphere radius in meters that turns a distance into degrees: 1000 m give about 0.008993°. It has
// to agree with the radius behind BuildSearchArea, because one meter of difference would already
// shift that result by about 1.4e-9, more than ExpectEnvelope allows.
constexpr double kEarthRadius = 6371007.0;
constexpr double kDegree = std::numbers::pi / 180;

using com::testing::Create;

void ExpectEnvelope(IEnvelope* envelope, double xMin, double yMin, double xMax, double yMax) {
  double a, b, c, d;
  envelope->QueryCoords(&a, &b, &c, &d);
  EXPECT_NEAR(a, xMin, 1e-9);
  EXPECT_NEAR(b, yMin, 1e-9);
  EXPECT_NEAR(c, xMax, 1e-9);
  EXPECT_NEAR(d, yMax, 1e-9);
}

TEST(BuildSearchArea, envelope_in_a_projected_system) {
  auto envelope = Create<IEnvelope>(geometry::kClsidEnvelope);
  ASSERT_EQ(survey::BuildSearchArea(NewPoint(1000, 2000, Utm().Get()).Get(), 50,
                                    envelope.As<IGeometry>().Get()),
            S_OK);
  ExpectEnvelope(envelope.Get(), 950, 1950, 1050, 2050);
}

TEST(BuildSearchArea, envelope_in_a_geographic_system_widens_with_latitude) {
  auto envelope = Create<IEnvelope>(geometry::kClsidEnvelope);
  ASSERT_EQ(survey::BuildSearchArea(NewPoint(10, 60, Wgs84().Get()).Get(), 1000,
                                    envelope.As<IGeometry>().Get()),
            S_OK);
  const double dy = 1000 / kEarthRadius / kDegree;
  // A degree of longitude shrinks with the cosine of the latitude. At 60° the cosine is 0.5, so
  // the box is twice as wide in degrees as it is high.
  const double dx = dy / std::cos(60 * kDegree);
  ExpectEnvelope(envelope.Get(), 10 - dx, 60 - dy, 10 + dx, 60 + dy);
}

TEST(BuildSearchArea, refuses_areas_reaching_the_pole_and_bad_arguments) {
  auto envelope = Create<IEnvelope>(geometry::kClsidEnvelope);
  auto target = envelope.As<IGeometry>();
  // This point is 0.0001° from the pole, about 11 m, so a distance of 100 m reaches over it, where
  // no longitude range can describe the area.
  ComPtr<IPoint> nearPole = NewPoint(10, 89.9999, Wgs84().Get());
  EXPECT_EQ(survey::BuildSearchArea(nearPole.Get(), 100, target.Get()), E_INVALIDARG);
  ComPtr<IPoint> point = NewPoint(1000, 2000, Utm().Get());
  // The distance must be greater than zero; zero is refused like a negative one.
  EXPECT_EQ(survey::BuildSearchArea(point.Get(), 0, target.Get()), E_INVALIDARG);
  EXPECT_EQ(survey::BuildSearchArea(point.Get(), -5, target.Get()), E_INVALIDARG);
  EXPECT_EQ(survey::BuildSearchArea(nullptr, 5, target.Get()), E_INVALIDARG);
  EXPECT_EQ(survey::BuildSearchArea(point.Get(), 5, nullptr), E_INVALIDARG);
  // A point is neither an envelope nor a segment collection.
  EXPECT_EQ(survey::BuildSearchArea(point.Get(), 5, NewPoint(0, 0).As<IGeometry>().Get()),
            E_INVALIDARG);
}

TEST(BuildSearchArea, polygon_in_a_projected_system_is_a_circle) {
  auto polygon = Create<IGeometry>(geometry::kClsidPolygon);
  ComPtr<ISpatialReference> utm = Utm();
  ASSERT_EQ(survey::BuildSearchArea(NewPoint(1000, 2000, utm.Get()).Get(), 50, polygon.Get()),
            S_OK);
  ComPtr<IPointCollection> vertices = polygon.As<IPointCollection>();
  int32_t count = 0;
  vertices->PointCount(&count);
  // More than eight vertices rule out a plain box.
  ASSERT_GT(count, 8);
  for (int32_t i = 0; i < count; ++i) {
    ComPtr<IPoint> vertex;
    vertices->Point(i, vertex.ReleaseAndGetAddressOf());
    double x, y;
    vertex->QueryCoords(&x, &y);
    EXPECT_NEAR(std::hypot(x - 1000, y - 2000), 50, 1e-9);
  }
  ComPtr<ISpatialReference> reference;
  polygon->SpatialReference(reference.ReleaseAndGetAddressOf());
  // The polygon takes over the reference object of the point itself, not an equal one, which is
  // why the test keeps it in a variable.
  EXPECT_TRUE(com::IsSameObject(reference.Get(), utm.Get()));
}

TEST(BuildSearchArea, polygon_in_a_geographic_system_is_the_envelope_area) {
  auto polygon = Create<IGeometry>(geometry::kClsidPolygon);
  ASSERT_EQ(survey::BuildSearchArea(NewPoint(10, 60, Wgs84().Get()).Get(), 1000, polygon.Get()),
            S_OK);
  ComPtr<IEnvelope> bounds;
  polygon->Envelope(bounds.ReleaseAndGetAddressOf());
  const double dy = 1000 / kEarthRadius / kDegree;
  const double dx = dy / std::cos(60 * kDegree);
  // The polygon's bounds must match the box the envelope test expects from the same point and
  // distance.
  ExpectEnvelope(bounds.Get(), 10 - dx, 60 - dy, 10 + dx, 60 + dy);
  int32_t parts = 0;
  polygon.As<IGeometryCollection>()->GeometryCount(&parts);
  EXPECT_EQ(parts, 1);
}

// Builds a polyline with one part for each count. {3, 2} gives the points (0,3), (1,3), (2,3) and
// then (0,2), (1,2).
ComPtr<IGeometry> PolylineOfParts(std::initializer_list<int> vertexCounts) {
  auto line = Create<IGeometryCollection>(geometry::kClsidPolyline);
  for (int count : vertexCounts) {
    auto path = Create<IPointCollection>(geometry::kClsidPolyline);
    for (int i = 0; i < count; ++i) path->AddPoint(NewPoint(i, count).Get());
    line->AddGeometry(path.As<IGeometry>().Get());
  }
  return line.As<IGeometry>();
}

// Indices are checked only when there are several parts. A line of one part with four vertices
// returns 9 for part 7, vertex 9.
TEST(GetGlobalVertexIndex, counts_over_the_parts) {
  ComPtr<IGeometry> twoParts = PolylineOfParts({3, 2});
  struct Case {
    int32_t part, vertex, global;
  };
  // The vertices of the earlier parts are added up: part 1, vertex 1 gives 3 + 1 = 4. A vertex
  // past the end of its part, or a part that does not exist, gives -1.
  const Case cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 0, 3}, {1, 1, 4}, {1, 2, -1}, {2, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << "," << c.vertex);
    EXPECT_EQ(survey::GetGlobalVertexIndex(twoParts.Get(), c.part, c.vertex), c.global);
  }
  // One part, or no parts at all: the vertex index as given.
  EXPECT_EQ(survey::GetGlobalVertexIndex(PolylineOfParts({4}).Get(), 7, 9), 9);
  EXPECT_EQ(survey::GetGlobalVertexIndex(NewPoint(1, 1).As<IGeometry>().Get(), 0, 5), 5);
  EXPECT_EQ(survey::GetGlobalVertexIndex(nullptr, 0, 5), 5);
}

}  // namespace
