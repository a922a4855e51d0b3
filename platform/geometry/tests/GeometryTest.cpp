/*
 * Tests the geometry classes through their COM interfaces: points, envelopes, and the collections
 * behind polylines, polygons and multipoints. Objects are made by class identifier and asked for
 * further interfaces with As, so the tests also show which class offers which interface. Expected
 * numbers are small enough to check by hand. Output variables mostly start with a value that
 * differs from the expected one, so that a call which writes nothing is noticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpatialReferenceEnvironment.h"
#include "com/ClassRegistry.h"
#include "com/Guid.h"
#include "com/testing/CreateForTest.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/PointValues.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace {

using com::ComPtr;

ComPtr<IPoint> NewPoint(double x, double y) {
  ComPtr<IPoint> p;
  // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a function
  // that has a result.
  EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &p), S_OK);
  p->PutCoords(x, y);
  return p;
}

using com::testing::Create;

bool IsEmpty(IGeometry* g) {
  // Starts as false, so a failed call reads as not empty.
  VARIANT_BOOL empty = VARIANT_FALSE;
  g->IsEmpty(&empty);
  return empty == VARIANT_TRUE;
}

// The identifiers are written out as text on purpose and not taken from the constants. Callers
// hold these values, so a changed constant has to fail here.
TEST(GeometryClassesTest, created_by_the_identifiers_callers_give) {
  const struct {
    const char* clsid;
    int32_t type;
  } cases[] = {
      {"{00A5CB41-52DA-11D0-A8F2-00608C85EDE5}", geometry::kGeometryPoint},
      {"{30707210-52D5-11D0-A8F2-00608C85EDE5}", geometry::kGeometryPolyline},
      {"{00A5CB42-52DA-11D0-A8F2-00608C85EDE5}", geometry::kGeometryPolygon},
      {"{30707212-52D5-11D0-A8F2-00608C85EDE5}", geometry::kGeometryEnvelope},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clsid);
    auto g = Create<IGeometry>(*com::ParseGuid(c.clsid));
    // Stops the test at an unregistered class, before the null pointer is used below.
    ASSERT_TRUE(g);
    int32_t type = 0;
    g->GeometryType(&type);
    EXPECT_EQ(type, c.type);
  }
}

TEST(PointTest, starts_empty_and_keeps_coordinates_and_id) {
  auto p = Create<IPoint>(geometry::kClsidPoint);
  // A new point is empty until it gets coordinates, and SetEmpty at the end brings it back to that
  // state.
  EXPECT_TRUE(IsEmpty(p.Get()));
  p->PutCoords(1.5, -2.5);
  p->SetID(42);
  EXPECT_FALSE(IsEmpty(p.Get()));
  double x, y;
  int32_t id;
  p->QueryCoords(&x, &y);
  p->ID(&id);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2.5);
  EXPECT_EQ(id, 42);
  int32_t type;
  p->GeometryType(&type);
  EXPECT_EQ(type, geometry::kGeometryPoint);
  p->SetEmpty();
  EXPECT_TRUE(IsEmpty(p.Get()));
}

TEST(PointTest, clone_is_equal_and_independent) {
  auto p = NewPoint(3, 4);
  p->SetZ(5);
  ComPtr<IClone> copy;
  p.As<IClone>()->Clone(copy.ReleaseAndGetAddressOf());
  VARIANT_BOOL equal = VARIANT_FALSE;
  copy->IsEqual(p.As<IClone>().Get(), &equal);
  EXPECT_EQ(equal, VARIANT_TRUE);
  // Changes the copy and then asks from the original's side. Had the two shared their state, they
  // would still be equal.
  copy.As<IPoint>()->SetX(9);
  p.As<IClone>()->IsEqual(copy.Get(), &equal);
  EXPECT_EQ(equal, VARIANT_FALSE);
}

// M, the spatial reference and the two awareness flags are kept together: each combination reads
// back as set, through a clone, an assignment, a point made of the values taken, and an emptying
// (which clears the M alone).
TEST(PointTest, m_reference_and_awareness_are_kept_in_every_combination) {
  ComPtr<IGeographicCoordinateSystem> wgs84;
  ASSERT_EQ(SpatialReferenceEnvironment()->CreateGeographicCoordinateSystem(
                4326, wgs84.ReleaseAndGetAddressOf()),
            S_OK);
  // One object serves all the combinations, because the checks below compare pointers: clones,
  // assignments and made points have to hold this same reference, not an equal one.
  const ComPtr<ISpatialReference> reference = wgs84.As<ISpatialReference>();
  // Each bit of the counter switches one property: 1 is M, 2 the reference, 4 the Z awareness and
  // 8 the ID awareness. Combination 5, for example, is a Z-aware point with an M and nothing else.
  // The 16 rounds cover them all.
  for (int combination = 0; combination < 16; ++combination) {
    SCOPED_TRACE(combination);
    const bool hasM = combination & 1, hasReference = combination & 2;
    const bool zAware = combination & 4, idAware = combination & 8;
    auto p = NewPoint(1, 2);
    // Without the bit M is left untouched and has to read as NaN.
    if (hasM) {
      EXPECT_EQ(p->SetM(7.5), S_OK);
    }
    if (hasReference) {
      EXPECT_EQ(p->SetSpatialReference(reference.Get()), S_OK);
    }
    p.As<IZAware>()->SetZAware(zAware ? VARIANT_TRUE : VARIANT_FALSE);
    p.As<IPointIDAware>()->SetPointIDAware(idAware ? VARIANT_TRUE : VARIANT_FALSE);

    // Whether an M is expected is a parameter, as it changes within a round when the point is
    // emptied. The other three properties are taken from the round, since they have to survive
    // everything done here.
    auto expect = [&](IPoint* point, bool withM) {
      // Zero is neither the 7.5 nor the NaN expected below, so an answer that was not written
      // shows up.
      double m = 0;
      point->M(&m);
      if (withM)
        EXPECT_EQ(m, 7.5);
      else
        EXPECT_TRUE(std::isnan(m));
      ComPtr<ISpatialReference> held;
      point->SpatialReference(held.ReleaseAndGetAddressOf());
      EXPECT_EQ(held.Get(), hasReference ? reference.Get() : nullptr);
      VARIANT_BOOL aware = VARIANT_FALSE;
      ComPtr<IPoint>(point).As<IZAware>()->ZAware(&aware);
      EXPECT_EQ(aware, zAware ? VARIANT_TRUE : VARIANT_FALSE);
      ComPtr<IPoint>(point).As<IPointIDAware>()->PointIDAware(&aware);
      EXPECT_EQ(aware, idAware ? VARIANT_TRUE : VARIANT_FALSE);
    };
    expect(p.Get(), hasM);
    ComPtr<IClone> copy;
    ASSERT_EQ(p.As<IClone>()->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    expect(copy.As<IPoint>().Get(), hasM);
    // Starts with other coordinates and default settings, so that Assign has to replace the state
    // of an existing point, unlike Clone, which makes a new one.
    auto assigned = NewPoint(0, 0);
    ASSERT_EQ(assigned.As<IClone>()->Assign(p.As<IClone>().Get()), S_OK);
    expect(assigned.Get(), hasM);
    // The plain values and MakePoint are the way to carry a point without its object, and they
    // must lose none of the four properties.
    geometry::PointValues values;
    ASSERT_TRUE(geometry::PointValuesOf(p.Get(), &values));
    ComPtr<IGeometry> made;
    ASSERT_EQ(geometry::MakePoint(values, made.ReleaseAndGetAddressOf()), S_OK);
    expect(made.As<IPoint>().Get(), hasM);
    p->SetEmpty();
    // Emptying takes the M away even when it was set, but leaves the reference and both flags.
    expect(p.Get(), false);
  }
  geometry::PointValues values;
  // An envelope is a geometry but not a point, so there are no values to take.
  EXPECT_FALSE(geometry::PointValuesOf(Create<IEnvelope>(geometry::kClsidEnvelope).Get(), &values));
}

TEST(PointTest, values_are_read_through_any_interface_of_a_point_and_of_nothing_else) {
  auto p = NewPoint(1, 2);
  ASSERT_EQ(p->SetID(7), S_OK);
  // One point seen through five interfaces, whose pointers may differ in address. The values must
  // be found whichever of them is handed in.
  const ComPtr<IUnknown> interfaces[] = {p.As<IUnknown>(), p.As<IGeometry>(), p.As<IClone>(),
                                         p.As<IZAware>(), p.As<IPointIDAware>()};
  for (const ComPtr<IUnknown>& asked : interfaces) {
    ASSERT_TRUE(asked);
    geometry::PointValues values;
    ASSERT_TRUE(geometry::PointValuesOf(asked.Get(), &values));
    EXPECT_EQ(values.x, 1);
    EXPECT_EQ(values.y, 2);
    EXPECT_EQ(values.id, 7);
  }
  // Null is a permitted question with the answer false. The polyline and the multipoint hold
  // points and offer IPointCollection, yet are not points themselves.
  const ComPtr<IUnknown> others[] = {
      nullptr, Create<IEnvelope>(geometry::kClsidEnvelope).As<IUnknown>(),
      Create<IPointCollection>(geometry::kClsidPolyline).As<IUnknown>(),
      Create<IPointCollection>(geometry::kClsidMultipoint).As<IUnknown>()};
  for (const ComPtr<IUnknown>& other : others) {
    geometry::PointValues values;
    EXPECT_FALSE(geometry::PointValuesOf(other.Get(), &values));
  }
}

TEST(EnvelopeTest, union_and_expand) {
  auto e = Create<IEnvelope>(geometry::kClsidEnvelope);
  auto other = Create<IEnvelope>(geometry::kClsidEnvelope);
  other->PutCoords(0, 0, 10, 20);
  e->Union(other.Get());  // an empty envelope takes the other one
  double x0, y0, x1, y1;
  e->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x1, 10);
  // Overlaps the first box only in part, so each side has to be chosen on its own: joining x 0 to
  // 10 and y 0 to 20 with x -5 to 5 and y 5 to 30 gives x -5 to 10 and y 0 to 30.
  other->PutCoords(-5, 5, 5, 30);
  e->Union(other.Get());
  e->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, -5);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 30);

  // With VARIANT_FALSE the amounts are distances added on each side: xmin goes from -5 to -6 and
  // ymax from 30 to 32.
  e->Expand(1, 2, VARIANT_FALSE);
  e->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, -6);
  EXPECT_EQ(y1, 32);
  e->PutCoords(0, 0, 10, 10);
  // With VARIANT_TRUE they are factors about the centre. The box of 10 by 10 around (5, 5) becomes
  // 20 wide, from -5 to 15, and 5 high, from 2.5 to 7.5.
  e->Expand(2, 0.5, VARIANT_TRUE);
  e->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, -5);
  EXPECT_EQ(x1, 15);
  EXPECT_EQ(y0, 2.5);
  EXPECT_EQ(y1, 7.5);
  auto z = e.As<IEnvelopeZ>();
  ASSERT_TRUE(z);
  z->SetZMin(-1);
  double zMin = 0;
  z->ZMin(&zMin);
  EXPECT_EQ(zMin, -1);
}

// A vertex taken from a collection stays connected to it: moving the point moves the line. Handing
// out copies instead would break callers that edit lines in this way.
TEST(PointCollectionTest, vertices_handed_out_are_live) {
  auto line = Create<IPointCollection>(geometry::kClsidPolyline);
  line->AddPoint(NewPoint(0, 0).Get());
  line->AddPoint(NewPoint(3, 4).Get());
  ComPtr<IPoint> vertex;
  ASSERT_EQ(line->Point(1, vertex.ReleaseAndGetAddressOf()), S_OK);
  vertex->PutCoords(6, 8);
  vertex->SetID(7);
  double length = 0;
  line.As<IPolyline>()->Length(&length);
  // The line from (0, 0) now ends at (6, 8) and is 10 long; with the old end at (3, 4) it would be
  // 5.
  EXPECT_DOUBLE_EQ(length, 10.0);
  // Asks for the vertex anew, to show that the ID is kept by the line and not just by the point
  // object handed out before.
  ComPtr<IPoint> again;
  line->Point(1, again.ReleaseAndGetAddressOf());
  int32_t id = 0;
  again->ID(&id);
  EXPECT_EQ(id, 7);
  // Indexes start at 0, so 2 is one past the end of a line with two vertices.
  EXPECT_EQ(line->Point(2, again.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST(PointCollectionTest, parts_and_vertex_enumeration) {
  auto line = Create<IGeometryCollection>(geometry::kClsidPolyline);
  for (int part = 0; part < 2; ++part) {
    auto path = Create<IPointCollection>(geometry::kClsidPolyline);
    // The parts get different sizes, 2 and 3 vertices, so that a mix-up of part and vertex index
    // cannot go unnoticed.
    for (int i = 0; i < 2 + part; ++i) path->AddPoint(NewPoint(part, i).Get());
    line->AddGeometry(path.As<IGeometry>().Get());
  }
  int32_t parts = 0, count = 0;
  line->GeometryCount(&parts);
  line.As<IPointCollection>()->PointCount(&count);
  EXPECT_EQ(parts, 2);
  EXPECT_EQ(count, 5);
  ComPtr<IEnumVertex> vertices;
  line.As<IPointCollection>()->EnumVertices(vertices.ReleaseAndGetAddressOf());
  std::vector<std::pair<int32_t, int32_t>> seen;
  ComPtr<IPoint> v;
  int32_t p = 0, i = 0;
  while (vertices->Next(v.ReleaseAndGetAddressOf(), &p, &i) == S_OK) seen.emplace_back(p, i);
  // The vertex index starts again at 0 in each part, while the enumeration runs across all the
  // parts.
  std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(seen, expected);
}

TEST(PointCollectionTest, kinds_answer_their_interfaces_and_measures) {
  auto polygon = Create<IPointCollection>(geometry::kClsidPolygon);
  // The ring is clockwise and left open, without repeating its first point; the area still has to
  // be the full 3 * 2 = 6.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 2.0}, {3.0, 2.0}, {3.0, 0.0}})
    polygon->AddPoint(NewPoint(x, y).Get());
  double area = 0;
  ASSERT_TRUE(polygon.As<IPolygon>());
  polygon.As<IPolygon>()->Area(&area);
  EXPECT_DOUBLE_EQ(area, 6.0);
  // Polygons and polylines share the collection interfaces, but each answers only for its own
  // kind, so callers can tell them apart by asking.
  EXPECT_FALSE(polygon.As<IPolyline>());
  ComPtr<IEnvelope> envelope;
  polygon.As<IGeometry>()->Envelope(envelope.ReleaseAndGetAddressOf());
  double width = 0, height = 0;
  envelope->Width(&width);
  envelope->Height(&height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  auto multipoint = Create<IGeometryCollection>(geometry::kClsidMultipoint);
  multipoint.As<IPointCollection>()->AddPoint(NewPoint(1, 1).Get());
  multipoint.As<IPointCollection>()->AddPoint(NewPoint(2, 2).Get());
  int32_t parts = 0;
  multipoint->GeometryCount(&parts);
  // In a multipoint every point is a part of its own, so two points added singly count as two
  // parts.
  EXPECT_EQ(parts, 2);
}

TEST(PointCollectionTest, search_areas_from_circles_and_rectangles) {
  auto polygon = Create<ISegmentCollection>(geometry::kClsidPolygon);
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->SetCircle(NewPoint(10, 20).Get(), 5.0), S_OK);
  int32_t count = 0;
  polygon.As<IPointCollection>()->PointCount(&count);
  EXPECT_EQ(count, 73);  // 72 vertices and the closing one
  double area = 0;
  polygon.As<IPolygon>()->Area(&area);
  // An inscribed 72-gon with radius 5 has the area 36 * 25 * sin(5°), about 78.44, against 78.54
  // for the circle, well within the tolerance. The sign matters as well: a ring in the other
  // direction would not pass as positive.
  EXPECT_NEAR(area, 3.14159 * 25, 0.5);  // clockwise; an inscribed 72-gon is 0.13 % short

  auto envelope = Create<IEnvelope>(geometry::kClsidEnvelope);
  envelope->PutCoords(0, 0, 4, 3);
  auto rectangle = Create<IRectangle>(geometry::kClsidRectangle);
  rectangle->SetFromEnvelope(envelope.Get());
  // Removes the circle, so that the area measured next is that of the rectangle alone, 4 * 3 = 12.
  polygon->SetEmpty();
  auto missing = com::Variant::Missing();
  ASSERT_EQ(polygon->AddSegment(rectangle.Get(), missing, missing), S_OK);
  polygon.As<IPolygon>()->Area(&area);
  EXPECT_DOUBLE_EQ(area, 12.0);
  // The two optional arguments have to be missing; giving a value, even 0, is refused.
  EXPECT_EQ(polygon->AddSegment(rectangle.Get(), com::Variant(int32_t(0)), missing), E_INVALIDARG);
  // Segments make sense only where points are connected, so a multipoint does not offer the
  // interface.
  EXPECT_FALSE(Create<IPointCollection>(geometry::kClsidMultipoint).As<ISegmentCollection>());
}

TEST(PointTest, longitudes_are_normalized_in_geographic_systems_only) {
  ComPtr<ISpatialReferenceFactory> env;
  com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &env);
  ComPtr<IGeographicCoordinateSystem> wgs84;
  env->CreateGeographicCoordinateSystem(4326, wgs84.ReleaseAndGetAddressOf());
  struct Case {
    // The result lies from 180 below the centre, included, to 180 above it, excluded. So 180 about
    // 0 becomes -180, -540 comes back by full turns to -180, and -10 about 180 becomes 350, as the
    // range is then 0 to 360.
    double x, centre, expected;
  } cases[] = {{190, 0, -170},  {-180, 0, -180}, {180, 0, -180},
               {-540, 0, -180}, {10, 180, 10},   {-10, 180, 350}};
  for (const Case& c : cases) {
    auto p = NewPoint(c.x, 5);
    // The reference has to be set first, since it is what makes x a longitude.
    p->SetSpatialReference(wgs84.As<ISpatialReference>().Get());
    p->GeoNormalizeFromLongitude(c.centre);
    double x = 0;
    p->X(&x);
    // Prints the input and the centre on failure, because the loop has no trace of its own.
    EXPECT_DOUBLE_EQ(x, c.expected) << c.x << " about " << c.centre;
  }
  auto projected = NewPoint(190, 5);  // no spatial reference: unchanged
  projected->GeoNormalize();
  double x = 0;
  projected->X(&x);
  EXPECT_EQ(x, 190);
}

}  // namespace
