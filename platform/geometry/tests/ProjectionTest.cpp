/*
 * Checks how points and polylines are projected between geographic and projected systems, using
 * PROJ as the yardstick: figures noted from cs2cs, a live cs2cs run, and the PROJ library called
 * directly. The fixture tests mostly share one pair of systems, WGS 84 in gon and an azimuthal
 * equidistant projection in feet, so a skipped unit conversion shows up in the numbers. The later
 * tests take systems from the factory by EPSG code. In both groups a point gets coordinates and a
 * reference, Project changes it in place, and QueryCoords reads the outcome. Scale factors and
 * areas of use are queried with coordinates that are already projected.
 */
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SpatialReferenceEnvironment.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/AreaOfUse.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/ProjectionFactors.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace {

using com::ComPtr;
constexpr double kFoot = 0.3048;
constexpr double kMillimetreInFeet = 0.001 / kFoot;

// Returns a predefined unit as the interface the caller names, which has to fit the code:
// IAngularUnit for gon, ILinearUnit for foot or metre. As yields an empty pointer for an interface
// the unit lacks. Failures are reported with EXPECT because gtest's ASSERT macros return without a
// value and do not compile in a function that returns one.
template <class I>
ComPtr<I> Unit(int32_t code) {
  ComPtr<IUnit> unit;
  EXPECT_EQ(SpatialReferenceEnvironment()->CreateUnit(code, unit.ReleaseAndGetAddressOf()), S_OK);
  return unit.As<I>();
}

// WGS 84 in gon.
ComPtr<IGeographicCoordinateSystem> GeographicInGon() {
  ComPtr<IGeographicCoordinateSystem> gcs;
  SpatialReferenceEnvironment()->CreateGeographicCoordinateSystem(4326,
                                                                  gcs.ReleaseAndGetAddressOf());
  // Define gets only the angular unit; the seven other arguments are Missing. It works on the same
  // object through its edit interface, so gcs itself is in gon afterwards, and 10 in its
  // coordinates means 9 degrees.
  auto missing = com::Variant::Missing();
  EXPECT_EQ(gcs.As<IGeographicCoordinateSystemEdit>()->Define(
                missing, missing, missing, missing, missing, missing, missing,
                Unit<IAngularUnit>(geometry::kUnitGon).Get()),
            S_OK);
  return gcs;
}

// The local survey projection: azimuthal equidistant, defined first and
// centred afterwards, in feet with a false origin of 1000 ft, 2000 ft.
ComPtr<IProjectedCoordinateSystem> LocalProjection(ComPtr<IGeographicCoordinateSystem> gcs) {
  ComPtr<IProjection> projection;
  SpatialReferenceEnvironment()->CreateProjection(geometry::kProjectionAzimuthalEquidistant,
                                                  projection.ReleaseAndGetAddressOf());
  // The edit interface and the pcs returned at the end belong to one object: Define fills it
  // through the first, and the setters then place the centre and false origin through the second.
  ComPtr<IProjectedCoordinateSystemEdit> edit;
  EXPECT_EQ(com::CreateObject(geometry::kClsidProjectedCoordinateSystem, &edit), S_OK);
  auto missing = com::Variant::Missing();
  // The geographic system and the foot unit passed here decide how the numbers given to the
  // setters below are read: the centre in gon, the false origin in feet.
  EXPECT_EQ(edit->Define(com::Variant("Adapted World_AzimuthalEquidistant"),
                         com::Variant("Local survey projection"), com::Variant("AzimEquidist"),
                         missing, missing, gcs.Get(), Unit<ILinearUnit>(geometry::kUnitFoot).Get(),
                         projection.Get(), missing),
            S_OK);
  auto pcs = edit.As<IProjectedCoordinateSystem>();
  // VARIANT_FALSE says the value is in the geographic system's angular unit instead of degrees.
  // 9.5 gon are 8.55 degrees and the parallel's 52.25 gon are 47.025 degrees, which are lon_0 and
  // lat_0 in the cs2cs definition.
  pcs->SetCentralMeridian(VARIANT_FALSE, 9.5);  // gon
  pcs->SetCentralParallel(52.25);               // gon
  // In feet, like the coordinates. PROJ takes x_0 and y_0 in metres even with +units=ft, hence
  // 304.8 and 609.6 in the cs2cs commands for the same 1000 ft and 2000 ft.
  pcs->SetFalseEasting(1000.0);
  pcs->SetFalseNorthing(2000.0);
  return pcs;
}

// Makes a point whose x and y are already in the units of the given reference. Setting the
// reference only says what the numbers mean; converting them is left to a later Project. For a
// geographic reference x is the longitude and y the latitude.
ComPtr<IPoint> PointIn(ISpatialReference* reference, double x, double y) {
  ComPtr<IPoint> point;
  EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
  point->PutCoords(x, y);
  point->SetSpatialReference(reference);
  return point;
}

// Builds a fresh pair of systems for each test, as gtest constructs the fixture anew every time,
// so a test may alter a domain without affecting the next. geographic_ and projected_ are the
// ISpatialReference interfaces of the objects in gcs_ and pcs_, so a change made through one is
// seen through the other.
class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gcs_ = GeographicInGon();
    pcs_ = LocalProjection(gcs_);
    geographic_ = gcs_.As<ISpatialReference>();
    projected_ = pcs_.As<ISpatialReference>();
  }
  ComPtr<IGeographicCoordinateSystem> gcs_;
  ComPtr<IProjectedCoordinateSystem> pcs_;
  ComPtr<ISpatialReference> geographic_, projected_;
};

// Reference values from PROJ's cs2cs for the same definition (gon turned into
// degrees by 0.9):
//   echo "8.65233 47.07999" | cs2cs -f %.6f +proj=longlat +ellps=WGS84 +to +proj=aeqd
//     +lat_0=47.025 +lon_0=8.55 +x_0=304.8 +y_0=609.6 +ellps=WGS84 +units=ft
//   26496.017838  22073.555768
TEST_F(ProjectionTest, local_projection_matches_cs2cs_to_the_millimetre_and_back) {
  // 9.6137 gon times 0.9 is 8.65233 degrees and 52.3111 gon is 47.07999 degrees, the input of the
  // cs2cs run above.
  auto point = PointIn(geographic_.Get(), 9.6137, 52.3111);
  ASSERT_EQ(point->Project(projected_.Get()), S_OK);
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  EXPECT_NEAR(x, 26496.017838, kMillimetreInFeet);
  EXPECT_NEAR(y, 22073.555768, kMillimetreInFeet);

  // The same point goes back from its projected coordinates, so this checks the inverse. One gon
  // of latitude is roughly 100 km on the ground, which makes 1e-9 gon about a tenth of a
  // millimetre.
  ASSERT_EQ(point->Project(geographic_.Get()), S_OK);
  point->QueryCoords(&x, &y);
  EXPECT_NEAR(x, 9.6137, 1e-9);
  EXPECT_NEAR(y, 52.3111, 1e-9);
}

// Compares with whatever cs2cs is installed, at a second position, so the check does not depend on
// noted figures alone. Without the program the test is skipped, not failed.
TEST_F(ProjectionTest, local_projection_agrees_with_cs2cs_run_now) {
  if (!std::filesystem::exists("/usr/bin/cs2cs")) GTEST_SKIP() << "cs2cs is not installed";
  FILE* pipe = popen(
      "echo '8.70 47.20' | /usr/bin/cs2cs -f %.6f +proj=longlat +ellps=WGS84 +to +proj=aeqd "
      "+lat_0=47.025 +lon_0=8.55 +x_0=304.8 +y_0=609.6 +ellps=WGS84 +units=ft",
      "r");
  ASSERT_TRUE(pipe);
  double expectedX = 0, expectedY = 0;
  // popen hands back a stream even when the command inside the shell fails, so it is the count of
  // two numbers read that shows cs2cs really answered. Only easting and northing are read; the
  // height that follows them is ignored.
  ASSERT_EQ(fscanf(pipe, "%lf %lf", &expectedX, &expectedY), 2);
  pclose(pipe);
  // cs2cs was given degrees while the point's system is in gon, hence the division: 8.70 / 0.9 is
  // about 9.6667 gon and 47.20 / 0.9 about 52.4444 gon.
  auto point = PointIn(geographic_.Get(), 8.70 / 0.9, 47.20 / 0.9);
  point->Project(projected_.Get());
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  EXPECT_NEAR(x, expectedX, kMillimetreInFeet);
  EXPECT_NEAR(y, expectedY, kMillimetreInFeet);
}

// cs2cs +proj=longlat +ellps=WGS84 +to +proj=utm +zone=32 +ellps=WGS84, for 10.5 48.2:
//   611458.685792  5339617.543069
TEST_F(ProjectionTest, predefined_utm_matches_cs2cs) {
  ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                32632, utm.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IGeographicCoordinateSystem> wgs84;
  // The factory's WGS 84 is used as it comes, in degrees, not the fixture's system in gon. 10.5
  // degrees lies east of zone 32's central meridian of 9 degrees, so the easting exceeds the false
  // easting of 500 km by some 111 km.
  SpatialReferenceEnvironment()->CreateGeographicCoordinateSystem(4326,
                                                                  wgs84.ReleaseAndGetAddressOf());
  auto point = PointIn(wgs84.As<ISpatialReference>().Get(), 10.5, 48.2);
  point->Project(utm.As<ISpatialReference>().Get());
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  EXPECT_NEAR(x, 611458.685792, 0.001);
  EXPECT_NEAR(y, 5339617.543069, 0.001);
}

// A point that has no usable image in the target is not an error: Project is expected to return
// S_OK, leave the point empty and still move it to the target reference. Callers therefore have to
// ask IsEmpty, as the result code does not tell.
TEST_F(ProjectionTest, points_that_cannot_be_projected_come_back_empty) {
  struct Case {
    const char* what;
    double x, y;
  } cases[] = {
      {"outside the target domain", 9.6137, 52.3111},
      {"beyond the pole", 9.6, 150.0},
      {"already empty", NAN, NAN},
  };
  // The first case projects to about (26496, 22074) ft, far outside this domain of plus and minus
  // 1000. The second fails for another reason: 150 gon are 135 degrees of latitude, while the pole
  // is at 100 gon.
  projected_->SetDomain(-1000.0, 1000.0, -1000.0, 1000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto point = PointIn(geographic_.Get(), c.x, c.y);
    EXPECT_EQ(point->Project(projected_.Get()), S_OK);
    VARIANT_BOOL empty = VARIANT_FALSE;
    point->IsEmpty(&empty);
    EXPECT_EQ(empty, VARIANT_TRUE);
    ComPtr<ISpatialReference> now;
    point->SpatialReference(now.ReleaseAndGetAddressOf());
    // Compares pointers, so the point must hold the very reference it was projected to, not an
    // equal copy.
    EXPECT_EQ(now.Get(), projected_.Get());
  }
}

TEST_F(ProjectionTest, linear_unit_change_scales_about_the_false_origin) {
  // Works on a clone, so the fixture's system stays in feet and can serve as the source of the
  // projection.
  ComPtr<IClone> copy;
  projected_.As<IClone>()->Clone(copy.ReleaseAndGetAddressOf());
  auto metres = copy.As<IProjectedCoordinateSystem>();
  metres.As<IProjectedCoordinateSystem2>()->SetUnits(Unit<ILinearUnit>(geometry::kUnitMeter).Get(),
                                                     nullptr);
  // The false origin is given again in the new unit, 304.8 m and 609.6 m. Only because it scales
  // by the same factor as the offsets from the centre does the whole coordinate scale:
  // 26496.017838 ft become about 8075.986 m.
  metres->SetFalseEasting(1000.0 * kFoot);
  metres->SetFalseNorthing(2000.0 * kFoot);
  auto point = PointIn(projected_.Get(), 26496.017838, 22073.555768);
  point->Project(metres.As<ISpatialReference>().Get());
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  EXPECT_NEAR(x, 26496.017838 * kFoot, 1e-6);
  EXPECT_NEAR(y, 22073.555768 * kFoot, 1e-6);
}

// Z follows the Z units only, and only once: a projection between systems
// without Z units leaves Z alone (the callers scale it by the linear units).
TEST_F(ProjectionTest, z_is_converted_by_the_z_units_once) {
  struct Case {
    const char* what;
    // With 0 the setter is not called, which leaves the clone without a Z unit.
    int32_t fromZUnit, toZUnit;  // 0: none
    double expected;
  } cases[] = {
      {"no Z units", 0, 0, 100.0},
      {"metre to foot", geometry::kUnitMeter, geometry::kUnitFoot, 100.0 / kFoot},
      {"none (degrees count as metres) to foot", 0, geometry::kUnitFoot, 100.0 / kFoot},
      {"foot to metre", geometry::kUnitFoot, geometry::kUnitMeter, 100.0 * kFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets Z units on its own clones; set on the fixture's systems, they would carry
    // over into the next case.
    ComPtr<IClone> from, to;
    geographic_.As<IClone>()->Clone(from.ReleaseAndGetAddressOf());
    projected_.As<IClone>()->Clone(to.ReleaseAndGetAddressOf());
    if (c.fromZUnit)
      from.As<ISpatialReference>()->SetZCoordinateUnit(Unit<ILinearUnit>(c.fromZUnit).Get());
    if (c.toZUnit)
      to.As<ISpatialReference>()->SetZCoordinateUnit(Unit<ILinearUnit>(c.toZUnit).Get());
    auto point = PointIn(from.As<ISpatialReference>().Get(), 9.6137, 52.3111);
    point.As<IZAware>()->SetZAware(VARIANT_TRUE);
    point->SetZ(100.0);
    point->Project(to.As<ISpatialReference>().Get());
    double z = 0;
    point->Z(&z);
    // The target's linear unit is the foot in every case, yet 100 stays 100 when there are no Z
    // units. Metre to foot gives about 328.08; a second conversion would give about 1076.39.
    EXPECT_NEAR(z, c.expected, 1e-9);
  }
}

TEST_F(ProjectionTest, a_polyline_projects_vertex_by_vertex) {
  ComPtr<IPointCollection> line;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPolyline, &line), S_OK);
  line.As<IGeometry>()->SetSpatialReference(geographic_.Get());
  line->AddPoint(PointIn(geographic_.Get(), 9.5, 52.25).Get());
  line->AddPoint(PointIn(geographic_.Get(), 9.6137, 52.3111).Get());
  ASSERT_EQ(line.As<IGeometry>()->Project(projected_.Get()), S_OK);
  ComPtr<IPoint> second;
  line->Point(1, second.ReleaseAndGetAddressOf());
  double x = 0, y = 0;
  second->QueryCoords(&x, &y);
  // This vertex is the position of the single-point test, so it has to give the same easting; a
  // line that converted only its first vertex would fail here.
  EXPECT_NEAR(x, 26496.017838, kMillimetreInFeet);
  ComPtr<IPoint> first;
  line->Point(0, first.ReleaseAndGetAddressOf());
  first->QueryCoords(&x, &y);
  EXPECT_NEAR(x, 1000.0, 1e-6);  // the centre lies on the false origin
  EXPECT_NEAR(y, 2000.0, 1e-6);
}

// Shifts by (10, 20) forward; its references are the local projection.
class ShiftTransformation : public com::ComObject<IGeoTransformation> {
 public:
  // The reference handed in serves as both source and target, so the shift is meant for
  // coordinates in that system.
  explicit ShiftTransformation(ComPtr<ISpatialReference> reference) : reference_(reference) {}
  // Only the conversion of points from double to double is implemented. The other variants answer
  // E_NOTIMPL, so a projection that relied on one of them would not get shifted coordinates.
  HRESULT TransformMeasuresFF(int32_t, int32_t, const double*, double*) override {
    return E_NOTIMPL;
  }
  HRESULT TransformMeasuresFI(int32_t, int32_t, const double*, int32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT TransformMeasuresIF(int32_t, int32_t, const int32_t*, double*) override {
    return E_NOTIMPL;
  }
  HRESULT TransformMeasuresII(int32_t, int32_t, const int32_t*, int32_t*) override {
    return E_NOTIMPL;
  }
  // Coordinates are interleaved as x, y, and count is in points: 3 points take 6 doubles.
  // Direction 0 adds the shift and any other value subtracts it. Each output is computed from the
  // input at the same index, so in and out may be the same array.
  HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                            double* out) override {
    double sign = direction == 0 ? 1.0 : -1.0;
    for (int32_t i = 0; i < count; ++i) {
      out[2 * i] = in[2 * i] + sign * 10.0;
      out[2 * i + 1] = in[2 * i + 1] + sign * 20.0;
    }
    return S_OK;
  }
  HRESULT TransformPointsFI(int32_t, int32_t, const double*, int32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT TransformPointsIF(int32_t, int32_t, const int32_t*, double*) override {
    return E_NOTIMPL;
  }
  HRESULT TransformPointsII(int32_t, int32_t, const int32_t*, int32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Name(com::Bstr* name) override {
    *name = com::Bstr("shift");
    return S_OK;
  }
  HRESULT SetName(const com::Bstr&) override { return S_OK; }
  // Hands out the one reference for both sides, each through its own CopyTo, so the caller has two
  // references to release.
  HRESULT GetSpatialReferences(ISpatialReference** from, ISpatialReference** to) override {
    reference_.CopyTo(from);
    return reference_.CopyTo(to);
  }
  HRESULT PutSpatialReferences(ISpatialReference*, ISpatialReference*) override { return S_OK; }

 private:
  ComPtr<ISpatialReference> reference_;
};

TEST_F(ProjectionTest, a_transformation_applies_in_its_own_reference) {
  ComPtr<ShiftTransformation> shift;
  ASSERT_EQ(com::MakeObject(&shift, projected_), S_OK);
  for (int32_t direction : {0, 1}) {
    SCOPED_TRACE(direction);
    // From the geographic centre of the local projection, through the shift, into it.
    auto point = PointIn(geographic_.Get(), 9.5, 52.25);
    // The point starts in gon but the shift belongs to the local projection, so the point has to
    // be projected before it is shifted. The centre maps to (1000, 2000), giving (1010, 2020)
    // forward and (990, 1980) in reverse. Shifting the geographic coordinates would move the point
    // by whole gon instead.
    ASSERT_EQ(point.As<IGeometry2>()->ProjectEx(projected_.Get(), direction, shift.Get(),
                                                VARIANT_FALSE, 0.0, 0.0),
              S_OK);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    double sign = direction == 0 ? 1.0 : -1.0;
    EXPECT_NEAR(x, 1000.0 + sign * 10.0, 1e-6);
    EXPECT_NEAR(y, 2000.0 + sign * 20.0, 1e-6);
  }
}

}  // namespace

// Every projected system of PROJ's database projects as PROJ's own operation between the
// system and its geographic system does, to a tenth of a millimetre, and back: conic, oblique
// stereographic, oblique Mercator, Krovak, south-oriented, web Mercator, US feet.
TEST(ProjectionOfDatabaseSystems, agree_with_proj_to_a_tenth_of_a_millimetre_and_back) {
  struct Case {
    int32_t code;
    double longitude, latitude;  // degrees
  } cases[] = {
      {2154, 2.35, 48.85},  {3947, 4.85, 45.75},  {2953, -66.05, 45.95}, {2056, 7.45, 46.95},
      {5514, 14.42, 50.08}, {2053, 28.5, -25.5},  {3857, 2.35, 48.85},   {2249, -71.06, 42.36},
      {3035, 10.0, 52.0},   {27700, -0.12, 51.5}, {3078, -85.5, 44.5},
  };
  // One context serves all cases. The PJ objects made with it are destroyed in each pass, and the
  // context itself comes last.
  PJ_CONTEXT* context = proj_context_create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ComPtr<IProjectedCoordinateSystem> pcs;
    ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                  c.code, pcs.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<IGeographicCoordinateSystem> gcs;
    pcs->GeographicCoordinateSystem(gcs.ReleaseAndGetAddressOf());

    // PROJ's own: from the system's geographic system, easting first, no datum shift.
    const std::string code = std::to_string(c.code);
    PJ* crs = proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
    PJ* geodetic = proj_crs_get_geodetic_crs(context, crs);
    PJ* operation = proj_create_crs_to_crs_from_pj(context, geodetic, crs, nullptr, nullptr);
    // EPSG defines many geographic systems with latitude first. Normalizing gives an operation
    // that takes longitude, latitude in degrees, matching the order PointIn uses. It is a new
    // object, so both it and the original operation have to be destroyed.
    PJ* eastingFirst = proj_normalize_for_visualization(context, operation);
    const PJ_COORD expected =
        proj_trans(eastingFirst, PJ_FWD, proj_coord(c.longitude, c.latitude, 0, 0));
    for (PJ* made : {eastingFirst, operation, geodetic, crs}) proj_destroy(made);

    // The geographic system is taken from the projected one, so both share a datum and the result
    // is comparable with PROJ's operation, which is built from the same kind of pair.
    ComPtr<IPoint> point = PointIn(gcs.As<ISpatialReference>().Get(), c.longitude, c.latitude);
    ASSERT_EQ(point->Project(pcs.As<ISpatialReference>().Get()), S_OK);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    // The tolerance is in the system's own unit: a tenth of a millimetre for metres, about 0.03 mm
    // for a system in US feet.
    EXPECT_NEAR(x, expected.xy.x, 1e-4);
    EXPECT_NEAR(y, expected.xy.y, 1e-4);
    ASSERT_EQ(point->Project(gcs.As<ISpatialReference>().Get()), S_OK);
    point->QueryCoords(&x, &y);
    EXPECT_NEAR(x, c.longitude, 1e-9);
    EXPECT_NEAR(y, c.latitude, 1e-9);
  }
  proj_context_destroy(context);
}

// Two systems of the database, one into the other, through the pipeline of the pair: the
// same as through their geographic system.
TEST(ProjectionOfDatabaseSystems, one_system_into_another_goes_through_the_ellipsoid) {
  ComPtr<IProjectedCoordinateSystem> lambert93, cc47;
  ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                2154, lambert93.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                3947, cc47.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IGeographicCoordinateSystem> gcs;
  lambert93->GeographicCoordinateSystem(gcs.ReleaseAndGetAddressOf());
  ComPtr<IPoint> direct = PointIn(gcs.As<ISpatialReference>().Get(), 4.85, 45.75);
  ASSERT_EQ(direct->Project(lambert93.As<ISpatialReference>().Get()), S_OK);
  ComPtr<IPoint> viaLambert93;
  double x = 0, y = 0;
  direct->QueryCoords(&x, &y);
  // Starts a second point from the Lambert-93 coordinates alone. They have to be read before
  // direct moves on, because Project overwrites them. From here one point goes straight to the
  // other system while direct returns to the geographic system first.
  viaLambert93 = PointIn(lambert93.As<ISpatialReference>().Get(), x, y);
  ASSERT_EQ(viaLambert93->Project(cc47.As<ISpatialReference>().Get()), S_OK);
  ASSERT_EQ(direct->Project(gcs.As<ISpatialReference>().Get()), S_OK);
  ASSERT_EQ(direct->Project(cc47.As<ISpatialReference>().Get()), S_OK);
  double ex = 0, ey = 0;
  direct->QueryCoords(&ex, &ey);
  viaLambert93->QueryCoords(&x, &y);
  EXPECT_NEAR(x, ex, 1e-6);
  EXPECT_NEAR(y, ey, 1e-6);
  // A coarse check on the result itself, since two routes could agree on a wrong answer. The point
  // should lie roughly 142 km east of the false easting; one left in degrees would pass the
  // comparison above but not this.
  EXPECT_NEAR(x, 1842000.0, 10000.0);  // the zone's false easting is 1,700 km
}

// A system's area of use, as PROJ's database gives it: a book in Lambert-93 near Paris lies in
// it, one in small local coordinates far off the coast of Spain does not.
TEST(ProjectionOfDatabaseSystems, a_position_lies_in_its_systems_area_of_use_or_not) {
  ComPtr<IProjectedCoordinateSystem> lambert93;
  ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                2154, lambert93.ReleaseAndGetAddressOf()),
            S_OK);
  const auto reference = lambert93.As<ISpatialReference>();
  const std::optional<geometry::AreaOfUse> area = geometry::AreaOfUseOf(reference.Get());
  // Stops the test when there is no area, as the lines below dereference the optional.
  ASSERT_TRUE(area);
  EXPECT_EQ(area->system, "EPSG:2154 (RGF93 v1 / Lambert-93)");
  EXPECT_NEAR(area->west, -9.86, 1e-9);
  EXPECT_NEAR(area->north, 51.56, 1e-9);
  // The bounds are in degrees but the position is given in the system's own metres, so InAreaOfUse
  // needs the reference to relate the two.
  EXPECT_TRUE(geometry::InAreaOfUse(reference.Get(), *area, 652000.0, 6862000.0));
  EXPECT_FALSE(geometry::InAreaOfUse(reference.Get(), *area, 5000.0, 5000.0));

  ComPtr<ISpatialReference> unknown;
  ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  // A system that PROJ's database cannot identify has no area, which shows as an empty optional,
  // not as an area covering everything.
  EXPECT_FALSE(geometry::AreaOfUseOf(unknown.Get()));
}

// Scale and convergence at a position, as PROJ's factors of the system give them (a millimetre in
// a thousand kilometres: PROJ differentiates some projections numerically): a conic, a
// stereographic and a transverse Mercator system; none for a geographic system.
TEST(ProjectionOfDatabaseSystems, scale_and_convergence_are_projs_factors) {
  struct Case {
    int32_t code;
    double longitude, latitude;
  } cases[] = {
      {2154, 2.35, 48.85}, {3947, 5.04, 47.32}, {2953, -66.05, 45.95}, {27700, -0.12, 51.5}};
  PJ_CONTEXT* context = proj_context_create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ComPtr<IProjectedCoordinateSystem> pcs;
    ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                  c.code, pcs.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<IGeographicCoordinateSystem> gcs;
    pcs->GeographicCoordinateSystem(gcs.ReleaseAndGetAddressOf());
    ComPtr<IPoint> point = PointIn(gcs.As<ISpatialReference>().Get(), c.longitude, c.latitude);
    // ProjectionFactorsAt takes a projected position, whereas PROJ's proj_factors takes a
    // geographic one. The point is projected first so that both describe the same place.
    ASSERT_EQ(point->Project(pcs.As<ISpatialReference>().Get()), S_OK);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    const std::optional<geometry::ProjectionFactors> factors =
        geometry::ProjectionFactorsAt(pcs.As<ISpatialReference>().Get(), x, y);
    ASSERT_TRUE(factors);

    const std::string code = std::to_string(c.code);
    PJ* crs = proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
    PJ* eastingFirst = proj_normalize_for_visualization(context, crs);
    // proj_factors expects radians, unlike the normalized operation between two systems, which
    // takes degrees.
    const PJ_FACTORS expected = proj_factors(
        eastingFirst, proj_coord(proj_torad(c.longitude), proj_torad(c.latitude), 0, 0));
    proj_destroy(eastingFirst);
    proj_destroy(crs);
    // These projections are conformal: at a given point the scale is the same in every direction,
    // so the meridional scale stands for all of them. The convergence is compared in radians, as
    // PROJ returns it.
    EXPECT_NEAR(factors->scale, expected.meridional_scale, 1e-9);
    EXPECT_NEAR(factors->convergence, expected.meridian_convergence, 1e-9);
    // Guards against a fallback of exactly 1, which could otherwise pass unnoticed where the true
    // scale is very close to it.
    EXPECT_NE(factors->scale, 1.0);
  }
  proj_context_destroy(context);
  EXPECT_FALSE(
      geometry::ProjectionFactorsAt(GeographicInGon().As<ISpatialReference>().Get(), 0, 0));
}
