/*
 * Checks the objects that describe coordinate systems and units, apart from projecting with them:
 * what the factory creates for a code, which interfaces each kind answers, and how state is set,
 * copied, compared and written as text. Two helpers supply the usual subjects, a geographic and a
 * projected system, and the tests reach further abilities of the same object by asking it for
 * another interface. Several tests also pin down refusals, where a call returns E_INVALIDARG or
 * throws.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "SpatialReferenceEnvironment.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"

namespace {

using com::ComPtr;

ComPtr<ISpatialReference> Wgs84() {
  ComPtr<IGeographicCoordinateSystem> gcs;
  SpatialReferenceEnvironment()->CreateGeographicCoordinateSystem(4326,
                                                                  gcs.ReleaseAndGetAddressOf());
  return gcs.As<ISpatialReference>();
}

ComPtr<ISpatialReference> Utm32() {
  ComPtr<IProjectedCoordinateSystem> pcs;
  SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(32632,
                                                                 pcs.ReleaseAndGetAddressOf());
  return pcs.As<ISpatialReference>();
}

// Compares through IClone::IsEqual, which both raw pointers must offer; they are wrapped in ComPtr
// so that it can be asked for. The result starts as VARIANT_FALSE, so a call that fails without
// writing it counts as unequal.
bool Equal(ISpatialReference* a, ISpatialReference* b) {
  VARIANT_BOOL equal = VARIANT_FALSE;
  ComPtr<ISpatialReference>(a).As<IClone>()->IsEqual(
      ComPtr<ISpatialReference>(b).As<IClone>().Get(), &equal);
  return equal == VARIANT_TRUE;
}

TEST(SpatialReferenceTest, predefined_units) {
  struct Case {
    int32_t code;
    const char* name;
    // Relative to the metre for lengths and the radian for angles, which is why both Meter and
    // Radian have 1. A gon is pi / 200, about 0.015708.
    double factor;
  } cases[] = {
      {geometry::kUnitMeter, "Meter", 1.0},
      {geometry::kUnitFoot, "Foot", 0.3048},
      {geometry::kUnitDegree, "Degree", std::numbers::pi / 180},
      {geometry::kUnitGon, "Gon", std::numbers::pi / 200},
      {geometry::kUnitRadian, "Radian", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IUnit> unit;
    ASSERT_EQ(SpatialReferenceEnvironment()->CreateUnit(c.code, unit.ReleaseAndGetAddressOf()),
              S_OK);
    com::Bstr name;
    double factor = 0;
    int32_t code = 0;
    unit->Name(&name);
    unit->ConversionFactor(&factor);
    unit->FactoryCode(&code);
    EXPECT_EQ(name, c.name);
    EXPECT_DOUBLE_EQ(factor, c.factor);
    EXPECT_EQ(code, c.code);
    // Among the codes listed here, those below 9100 are lengths and the rest are angles. A unit
    // must answer exactly one of the two interfaces, so a caller can tell its kind by asking for
    // either.
    bool linear = c.code < 9100;
    EXPECT_EQ(static_cast<bool>(unit.As<ILinearUnit>()), linear);
    EXPECT_EQ(static_cast<bool>(unit.As<IAngularUnit>()), !linear);
  }
  ComPtr<IUnit> none;
  // A code that names no unit is refused, and the output pointer stays empty.
  EXPECT_EQ(SpatialReferenceEnvironment()->CreateUnit(1234, none.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
  EXPECT_FALSE(none);
}

// As gives an empty pointer for an interface the object lacks, so its truth value reveals the kind
// of system. Code that tells systems apart this way depends on no kind answering for another.
TEST(SpatialReferenceTest, each_kind_answers_its_own_interfaces) {
  ComPtr<ISpatialReference> unknown;
  ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  EXPECT_TRUE(unknown.As<IUnknownCoordinateSystem>());
  EXPECT_FALSE(unknown.As<IGeographicCoordinateSystem>());
  EXPECT_FALSE(unknown.As<IProjectedCoordinateSystem>());
  EXPECT_TRUE(Wgs84().As<IGeographicCoordinateSystem>());
  EXPECT_FALSE(Wgs84().As<IProjectedCoordinateSystem>());
  EXPECT_TRUE(Utm32().As<IProjectedCoordinateSystem2>());
  EXPECT_FALSE(Utm32().As<IUnknownCoordinateSystem>());
}

// The bounds are in the system's angular unit, degrees here: half a circle is 180 and a full one
// 360. A projected system has no such period, so it does not offer the interface at all.
TEST(SpatialReferenceTest, domain_bound_reports_half_a_circle_for_geographic_systems) {
  double half = 0, full = 0;
  ASSERT_EQ(Wgs84().As<ISpatialReferenceDomainBound>()->GetBounds(&half, &full), S_OK);
  EXPECT_DOUBLE_EQ(half, 180.0);
  EXPECT_DOUBLE_EQ(full, 360.0);
  EXPECT_FALSE(Utm32().As<ISpatialReferenceDomainBound>());
}

TEST(SpatialReferenceTest, domains_and_resolution) {
  auto sr = Utm32();
  // The order is x minimum, x maximum, y minimum, y maximum, not corner by corner. The four
  // different values would reveal a swap.
  ASSERT_EQ(sr->SetDomain(0, 1000, -50, 450), S_OK);
  double x0, x1, y0, y1;
  sr->GetDomain(&x0, &x1, &y0, &y1);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 1000);
  EXPECT_EQ(y0, -50);
  EXPECT_EQ(y1, 450);
  // A minimum above its maximum, here 10 over 0, is refused.
  EXPECT_EQ(sr->SetDomain(10, 0, 0, 1), E_INVALIDARG);

  // Set after the domain on the same system, and read back through its own getter. The origin must
  // return exactly; the units may differ by rounding, hence the looser comparison.
  ASSERT_EQ(sr->SetFalseOriginAndUnits(-100, -200, 1000), S_OK);
  double fx, fy, units;
  sr->GetFalseOriginAndUnits(&fx, &fy, &units);
  EXPECT_EQ(fx, -100);
  EXPECT_EQ(fy, -200);
  EXPECT_DOUBLE_EQ(units, 1000);

  ASSERT_EQ(sr->SetZDomain(-10, 90), S_OK);
  double z0, z1;
  sr->GetZDomain(&z0, &z1);
  EXPECT_EQ(z0, -10);
  EXPECT_EQ(z1, 90);
}

TEST(SpatialReferenceTest, z_unit_is_none_until_set) {
  auto sr = Wgs84();
  ComPtr<ILinearUnit> unit;
  // Having no Z unit is a valid state: the call succeeds and hands back an empty pointer, so
  // callers must test the pointer and not only the result code.
  ASSERT_EQ(sr->ZCoordinateUnit(unit.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(unit);
  ComPtr<IUnit> foot;
  SpatialReferenceEnvironment()->CreateUnit(geometry::kUnitFoot, foot.ReleaseAndGetAddressOf());
  sr->SetZCoordinateUnit(foot.As<ILinearUnit>().Get());
  sr->ZCoordinateUnit(unit.ReleaseAndGetAddressOf());
  double mpu = 0;
  unit->MetersPerUnit(&mpu);
  EXPECT_EQ(mpu, 0.3048);
}

// Equality covers the definition of a system, not its domain: a new domain leaves the clone equal,
// while moving the central meridian from 9 to 10 degrees does not. Those changes also show the
// clone is independent, since the original keeps its meridian.
TEST(SpatialReferenceTest, clone_assign_and_equality) {
  auto a = Utm32();
  ComPtr<IClone> copy;
  ASSERT_EQ(a.As<IClone>()->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  auto b = copy.As<ISpatialReference>();
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_TRUE(Equal(a.Get(), b.Get()));
  b->SetDomain(0, 1, 0, 1);  // domains do not make systems different
  EXPECT_TRUE(Equal(a.Get(), b.Get()));
  b.As<IProjectedCoordinateSystem>()->SetCentralMeridian(VARIANT_TRUE, 10.0);
  EXPECT_FALSE(Equal(a.Get(), b.Get()));
  // Assign copies the definition into the existing object, bringing the meridian back to 9
  // degrees, so the two are equal again.
  ASSERT_EQ(b.As<IClone>()->Assign(a.As<IClone>().Get()), S_OK);
  EXPECT_TRUE(Equal(a.Get(), b.Get()));
  // Assign works only between systems of the same kind: a geographic one cannot be poured into a
  // projected one.
  EXPECT_EQ(b.As<IClone>()->Assign(Wgs84().As<IClone>().Get()), E_INVALIDARG);
  EXPECT_FALSE(Equal(a.Get(), Wgs84().Get()));
}

// Redefines a unit obtained from a system, then asks the system again. The second answer must
// still be 1 metre per unit; if the system handed out its own unit, the change to 0.3048 would
// silently rescale its coordinates.
TEST(SpatialReferenceTest, units_handed_out_are_copies) {
  auto sr = Utm32();
  ComPtr<ILinearUnit> unit;
  sr.As<IProjectedCoordinateSystem>()->CoordinateUnit(unit.ReleaseAndGetAddressOf());
  auto missing = com::Variant::Missing();
  ASSERT_EQ(
      unit.As<ILinearUnitEdit>()->Define(missing, missing, missing, missing, com::Variant(0.3048)),
      S_OK);
  ComPtr<ILinearUnit> again;
  sr.As<IProjectedCoordinateSystem>()->CoordinateUnit(again.ReleaseAndGetAddressOf());
  double mpu = 0;
  again->MetersPerUnit(&mpu);
  EXPECT_EQ(mpu, 1.0);
  // A negative length per unit is refused.
  EXPECT_EQ(
      unit.As<ILinearUnitEdit>()->Define(missing, missing, missing, missing, com::Variant(-1.0)),
      E_INVALIDARG);
}

TEST(SpatialReferenceTest, projected_systems_beyond_utm_come_from_the_proj_database) {
  struct Case {
    int32_t code;
    const char* name;
    // In the system's own units, except the central meridian, which is read in degrees. The
    // semi-major axis is in metres and differs in each row, so a system that fell back to the WGS
    // 84 ellipsoid would fail for the first two.
    double falseEasting, falseNorthing, scaleFactor, centralMeridian, semiMajorAxis;
  } cases[] = {
      {27700, "OSGB36 / British National Grid", 400000.0, -100000.0, 0.9996012717, -2.0,
       6377563.396},
      {31467, "DHDN / 3-degree Gauss-Kruger zone 3", 3500000.0, 0.0, 1.0, 9.0, 6377397.155},
      {3395, "WGS 84 / World Mercator", 0.0, 0.0, 1.0, 0.0, 6378137.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ComPtr<IProjectedCoordinateSystem> pcs;
    ASSERT_EQ(SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
                  c.code, pcs.ReleaseAndGetAddressOf()),
              S_OK);
    com::Bstr name;
    int32_t code = 0;
    double falseEasting = 0, falseNorthing = 0, scale = 0, meridian = 0, axis = 0;
    auto sr = pcs.As<ISpatialReference>();
    sr->Name(&name);
    sr->FactoryCode(&code);
    pcs->FalseEasting(&falseEasting);
    pcs->FalseNorthing(&falseNorthing);
    pcs->ScaleFactor(&scale);
    pcs->CentralMeridian(VARIANT_TRUE, &meridian);
    ComPtr<IGeographicCoordinateSystem> gcs;
    ComPtr<IDatum> datum;
    ComPtr<ISpheroid> spheroid;
    // The axis is reached step by step, from projected to geographic system, then datum, then
    // spheroid, so the test also shows that the whole chain is filled in.
    pcs->GeographicCoordinateSystem(gcs.ReleaseAndGetAddressOf());
    gcs->Datum(datum.ReleaseAndGetAddressOf());
    datum->Spheroid(spheroid.ReleaseAndGetAddressOf());
    spheroid->SemiMajorAxis(&axis);
    EXPECT_EQ(name.str(), c.name);
    EXPECT_EQ(code, c.code);
    EXPECT_NEAR(falseEasting, c.falseEasting, 1e-6);
    EXPECT_NEAR(falseNorthing, c.falseNorthing, 1e-6);
    EXPECT_NEAR(scale, c.scaleFactor, 1e-12);
    EXPECT_NEAR(meridian, c.centralMeridian, 1e-12);
    EXPECT_NEAR(axis, c.semiMajorAxis, 1e-6);
  }
}

// Both ways of failing give the same E_INVALIDARG, so the reason is only in the error description:
// the code is either not known to PROJ at all, or it names a system of another kind, which the
// message then includes.
TEST(SpatialReferenceTest, a_code_that_is_no_projected_system_is_refused_saying_why) {
  struct Case {
    int32_t code;
    const char* said;
  } cases[] = {
      {999999, "PROJ knows no coordinate system EPSG:999999"},
      {4326, "EPSG:4326 (WGS 84) is not a projected coordinate system"},
      {4979, "EPSG:4979 (WGS 84) is not a projected coordinate system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ComPtr<IProjectedCoordinateSystem> pcs;
    const HRESULT hr = SpatialReferenceEnvironment()->CreateProjectedCoordinateSystem(
        c.code, pcs.ReleaseAndGetAddressOf());
    EXPECT_EQ(hr, E_INVALIDARG);
    // The description is fetched from the error information the failed call left behind, so it is
    // read before any further call on these objects.
    EXPECT_EQ(com::ComError::FromErrorInfo(hr).Description(), c.said);
    EXPECT_FALSE(pcs);
  }
}

TEST(SpatialReferenceTest, central_meridian_in_degrees_or_in_the_angular_unit) {
  auto pcs = Utm32().As<IProjectedCoordinateSystem>();
  double value = 0;
  pcs->CentralMeridian(VARIANT_TRUE, &value);
  EXPECT_NEAR(value, 9.0, 1e-12);
  // The flag chooses the unit of the value: VARIANT_TRUE for degrees, VARIANT_FALSE for the
  // geographic system's angular unit. For WGS 84 the two coincide, so 12 set one way reads as 12
  // the other; in a system in gon, 10 would read as 9.
  pcs->SetCentralMeridian(VARIANT_FALSE, 12.0);  // degrees are the angular unit of WGS 84
  pcs->CentralMeridian(VARIANT_TRUE, &value);
  EXPECT_NEAR(value, 12.0, 1e-12);
  // A parallel beyond the pole at 90 degrees is refused.
  EXPECT_EQ(pcs->SetCentralParallel(91.0), E_INVALIDARG);
}

TEST(SpatialReferenceTest, storage_text_reads_back_identical) {
  for (auto sr : {Wgs84(), Utm32()}) {
    // The domain is changed from what the factory gave, so the text has to carry it. IsEqual
    // ignores domains and could not notice a lost one, hence IsIdentical below.
    sr->SetDomain(-5, 5, -6, 6);
    auto back = geometry::FromStorageText(geometry::ToStorageText(sr.Get()));
    ASSERT_TRUE(back);
    VARIANT_BOOL identical = VARIANT_FALSE;
    sr.As<IClone>()->IsIdentical(back.As<IClone>().Get(), &identical);
    EXPECT_EQ(identical, VARIANT_TRUE);
  }
  EXPECT_FALSE(geometry::FromStorageText(""));
  // Text that cannot be understood throws a ComError instead of returning an empty pointer, so a
  // caller reading stored text has to be ready for the exception.
  EXPECT_THROW(geometry::FromStorageText("nonsense"), com::ComError);
}

TEST(SpatialReferenceTest, well_known_text_for_gis_tools) {
  // Looks for key words only, so spacing and the order of parameters may vary. PROJCS and GEOGCS
  // belong to the older form of well-known text; the newer one writes PROJCRS and GEOGCRS, so a
  // switch to it would fail here.
  std::string wkt = geometry::ToWellKnownText(Utm32().Get());
  EXPECT_NE(wkt.find("PROJCS"), std::string::npos);
  EXPECT_NE(wkt.find("Transverse_Mercator"), std::string::npos);
  EXPECT_NE(geometry::ToWellKnownText(Wgs84().Get()).find("GEOGCS"), std::string::npos);
  ComPtr<ISpatialReference> unknown;
  com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown);
  EXPECT_EQ(geometry::ToWellKnownText(unknown.Get()), "");
  EXPECT_EQ(geometry::ToProjString(unknown.Get()), "");
  // PROJ's string, as PostGIS keeps it beside the text.
  EXPECT_NE(geometry::ToProjString(Utm32().Get()).find("+proj=utm +zone=32"), std::string::npos);
  // PROJ names a plain geographic system by the pseudo-projection longlat.
  EXPECT_NE(geometry::ToProjString(Wgs84().Get()).find("+proj=longlat"), std::string::npos);
}

}  // namespace
