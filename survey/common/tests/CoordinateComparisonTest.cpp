/*
 * Checks how survey coordinates are compared and converted between spatial references, and how
 * datasets and displays are told to be geographic. The comparison tests create Calcora coordinates
 * through the base fixture, each in its own reference, and hand pairs of them to the functions.
 * The conversion test works on bare variants and reuses its inputs as outputs. The last fixture
 * builds feature classes in a temporary geodatabase, while the display test sets up its objects in
 * memory.
 */
#include "survey/common/CoordinateComparison.h"

#include <cmath>

#include "CalcoraCoordinates.h"
#include "SpatialReferences.h"
#include "display/View.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "survey/common/UnitScalarReference.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using com::Variant;
using survey::testing::CoordinateValues;
using survey::testing::Utm;
using survey::testing::Wgs84;

// UTM zone 32 north on a linear unit of 0.5 m.
ComPtr<ISpatialReference> UtmInHalfMeters() {
  // Only the linear unit of the UTM system is replaced, by one with a factor of 0.5 to the meter.
  // A length of 2.0 in this reference is therefore 1.0 m.
  ComPtr<ILinearUnitEdit> half;
  EXPECT_EQ(com::CreateObject(geometry::kClsidLinearUnit, &half), S_OK);
  half->Define("Half meter", Variant(), Variant(), Variant(), 0.5);
  auto system = Utm();
  EXPECT_EQ(
      system.As<IProjectedCoordinateSystem2>()->SetUnits(half.As<ILinearUnit>().Get(), nullptr),
      S_OK);
  return system;
}

// The base fixture registers Calcora before each test, which creating the coordinates by their
// program name depends on.
class CoordinateComparison : public survey::testing::CalcoraCoordinateTest {
 protected:
  // A point in UTM with a full set of accuracy values.
  static CoordinateValues Full() {
    // The order is that of CoordinateValues: easting, northing, height, m0, then qxx, qyy, qzz,
    // qxy, qxz and qyz. So 0.003 at the end is qyz.
    return {1000.0, 5000000.0, 100.0, 1.0, 0.01, 0.02, 0.03, 0.001, 0.002, 0.003};
  }

  // Compares two coordinates in UTM. The result starts as true, so a false answer must have been
  // written by the function.
  static VARIANT_BOOL Equal(const CoordinateValues& a, const CoordinateValues& b) {
    VARIANT_BOOL equal = VARIANT_TRUE;
    EXPECT_EQ(survey::CoordinatesEqual(Coordinate(Utm().Get(), a).Get(),
                                       Coordinate(Utm().Get(), b).Get(), &equal),
              S_OK);
    return equal;
  }
};

TEST_F(CoordinateComparison, coordinates_are_equal_only_with_exactly_equal_values) {
  EXPECT_EQ(Equal(Full(), Full()), VARIANT_TRUE);
  CoordinateValues next = Full();
  // The next double above 1000.0 lies only about 1.1e-13 away, so even the smallest tolerance in
  // the comparison would fail this check.
  next.easting = std::nextafter(1000.0, 2000.0);
  EXPECT_EQ(Equal(Full(), next), VARIANT_FALSE);
  CoordinateValues otherCofactor = Full();
  // qyz is the last of the ten values and the only one changed, from 0.003 to 0.0031, so a
  // comparison that left it out would call the two equal.
  otherCofactor.qyz = 0.0031;
  EXPECT_EQ(Equal(Full(), otherCofactor), VARIANT_FALSE);

  // A null height equals only a null one: an empty one is taken as 0.0.
  CoordinateValues nullHeight = Full(), emptyHeight = Full();
  nullHeight.height = Variant::Null();
  emptyHeight.height = Variant();
  EXPECT_EQ(Equal(nullHeight, nullHeight), VARIANT_TRUE);
  EXPECT_EQ(Equal(nullHeight, emptyHeight), VARIANT_FALSE);

  // Without a spatial reference there is nothing to compare in.
  VARIANT_BOOL equal = VARIANT_TRUE;
  EXPECT_EQ(survey::CoordinatesEqual(Coordinate(nullptr, Full()).Get(),
                                     Coordinate(Utm().Get(), Full()).Get(), &equal),
            E_FAIL);
  // The output was true before the call, so the failure itself sets it to false.
  EXPECT_EQ(equal, VARIANT_FALSE);
}

TEST_F(CoordinateComparison, m0_is_compared_in_the_second_coordinates_planar_unit) {
  CoordinateValues halves, meters;
  halves.m0 = 2.0;
  meters.m0 = 1.0;
  int32_t order = 5;
  // The first m0 is 2.0 half meters, which makes 1.0 in the second coordinate's meters and so
  // equals its 1.0. Against 1.5 below, the same 1.0 is the smaller.
  ASSERT_EQ(survey::CompareCoordinateM0(Coordinate(UtmInHalfMeters().Get(), halves).Get(),
                                        Coordinate(Utm().Get(), meters).Get(), &order),
            S_OK);
  EXPECT_EQ(order, survey::kEqual);
  meters.m0 = 1.5;
  ASSERT_EQ(survey::CompareCoordinateM0(Coordinate(UtmInHalfMeters().Get(), halves).Get(),
                                        Coordinate(Utm().Get(), meters).Get(), &order),
            S_OK);
  EXPECT_EQ(order, survey::kFirstSmaller);
}

TEST_F(CoordinateComparison, values_are_converted_in_place_by_position_or_by_height_unit) {
  // A lone double height: by units alone, the position becoming null.
  Variant e, n, h = 10.0;
  // The outputs are the input variables themselves, so the function must be done with reading
  // before it writes. 10 feet times 0.3048 gives 3.048 m, while the empty easting and northing
  // come back as null.
  ASSERT_EQ(survey::ConvertCoordinateValues(Utm(geometry::kUnitFoot).Get(), e, n, h, Wgs84().Get(),
                                            &e, &n, &h),
            S_OK);
  EXPECT_TRUE(e.IsNull());
  EXPECT_TRUE(n.IsNull());
  ASSERT_EQ(h.vt, VT_R8);
  EXPECT_NEAR(h.dblVal, 3.048, 1e-12);

  // A lone 32-bit height does not travel alone; beside a position it is projected.
  Variant none;
  EXPECT_EQ(survey::ConvertCoordinateValues(Utm().Get(), none, none, Variant(int32_t{10}),
                                            Wgs84().Get(), &e, &n, &h),
            E_FAIL);
  e = 500000.0;
  n = 5000000.0;
  h = Variant(int32_t{10});
  ASSERT_EQ(survey::ConvertCoordinateValues(Utm().Get(), e, n, h, Utm(geometry::kUnitFoot).Get(),
                                            &e, &n, &h),
            S_OK);
  // On the central meridian the easting is just the false easting, 500000 in either reference. The
  // northing is rescaled, 5000000 / 0.3048 or about 16404199.5.
  EXPECT_EQ(e, Variant(500000.0));  // on the zone's meridian
  EXPECT_NEAR(n.dblVal, 5000000.0 / 0.3048, 1e-6);
  // Beside a position the integer height comes back as a double and keeps its number although the
  // target is in feet. This differs from the lone height above, which was scaled by the unit.
  EXPECT_EQ(h, Variant(10.0));

  // A position without height.
  e = 500000.0;
  n = 5000000.0;
  ASSERT_EQ(
      survey::ConvertCoordinateValues(Utm().Get(), e, n, Variant(), Wgs84().Get(), &e, &n, &h),
      S_OK);
  // Zone 32 has its central meridian at 32 * 6 - 183 = 9 degrees east.
  EXPECT_NEAR(e.dblVal, 9.0, 1e-9);  // the zone's central meridian
  EXPECT_TRUE(h.IsNull());

  EXPECT_EQ(survey::ConvertCoordinateValues(Utm().Get(), e, n, h, nullptr, &e, &n, &h),
            E_INVALIDARG);
  EXPECT_EQ(survey::ConvertCoordinateValues(Utm().Get(), Variant("east"), n, h, Wgs84().Get(), &e,
                                            &n, &h),
            DISP_E_TYPEMISMATCH);

  // A position the target cannot hold: nothing written.
  Variant outE = "kept", outN = "kept", outH = "kept";
  // The values are longitude 8.7 and latitude 95, which lies beyond the pole. The outputs hold
  // strings beforehand, so a partial write to one of them would show.
  EXPECT_EQ(survey::ConvertCoordinateValues(Wgs84().Get(), 8.7, 95.0, 3.0, Utm().Get(), &outE,
                                            &outN, &outH),
            E_FAIL);
  EXPECT_EQ(outE, Variant("kept"));
  EXPECT_EQ(outN, Variant("kept"));
  EXPECT_EQ(outH, Variant("kept"));
}

// Feature classes of one geodatabase, in a spatial reference of the test's choice.
class GeographicTests : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = gdb::CreateWorkspace(dir_.Path() + "/data.gdb");
    ASSERT_TRUE(workspace_);
  }

  // Without a shape the fields suit a plain table. With a shape but a null reference, the geometry
  // definition is left without a spatial reference, as the "Bare" class needs.
  ComPtr<IFields> Fields(ISpatialReference* reference, bool withShape) {
    ComPtr<IFieldsEdit> fields;
    EXPECT_EQ(com::CreateObject(gdb::kClsidFields, &fields), S_OK);
    fields->AddField(Field("OBJECTID", gdb::kFieldOID).Get());
    if (withShape) {
      ComPtr<IGeometryDefEdit> definition;
      EXPECT_EQ(com::CreateObject(gdb::kClsidGeometryDef, &definition), S_OK);
      definition->SetGeometryType(geometry::kGeometryPoint);
      if (reference) definition->SetSpatialReference(reference);
      ComPtr<IField> shape = Field("SHAPE", gdb::kFieldGeometry);
      shape.As<IFieldEdit>()->SetGeometryDef(definition.As<IGeometryDef>().Get());
      fields->AddField(shape.Get());
    }
    return fields.As<IFields>();
  }

  ComPtr<IFeatureClass> FeatureClass(const char* name, ISpatialReference* reference) {
    ComPtr<IFeatureClass> created;
    EXPECT_EQ(workspace_.As<IFeatureWorkspace>()->CreateFeatureClass(
                  name, Fields(reference, true).Get(), nullptr, nullptr, 1, "SHAPE", "",
                  created.ReleaseAndGetAddressOf()),
              S_OK);
    return created;
  }

  // Declared before the workspace so that it is destroyed after it: members go in reverse order,
  // and the geodatabase lies in this directory.
  win::testing::ScopedTempDir dir_;
  ComPtr<IDataWorkspace> workspace_;

 private:
  static ComPtr<IField> Field(const char* name, int32_t type) {
    ComPtr<IFieldEdit> field;
    EXPECT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
    field->SetName(name);
    field->SetType(type);
    return field.As<IField>();
  }
};

TEST_F(GeographicTests, a_dataset_is_geographic_by_its_spatial_reference) {
  EXPECT_EQ(survey::IsGeographicDataset(FeatureClass("Wgs", Wgs84().Get()).Get()), 1);
  EXPECT_EQ(survey::IsGeographicDataset(FeatureClass("Utm", Utm().Get()).Get()), 0);
  // A missing reference, a table without shape and a null dataset all answer 0, so callers cannot
  // tell them from a projected dataset.
  EXPECT_EQ(survey::IsGeographicDataset(FeatureClass("Bare", nullptr).Get()), 0);
  ComPtr<ITable> table;
  ASSERT_EQ(workspace_.As<IFeatureWorkspace>()->CreateTable("Plain", Fields(nullptr, false).Get(),
                                                            nullptr, nullptr, "",
                                                            table.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(survey::IsGeographicDataset(table.Get()), 0);
  EXPECT_EQ(survey::IsGeographicDataset(nullptr), 0);
}

TEST_F(GeographicTests, a_display_is_geographic_by_its_display_transformation) {
  ComPtr<display::ScreenDisplay> screen;
  ComPtr<display::DisplayTransformation> transformation;
  ASSERT_EQ(com::MakeObject(&screen), S_OK);
  ASSERT_EQ(com::MakeObject(&transformation), S_OK);
  EXPECT_EQ(survey::IsGeographicDisplay(nullptr), 0);
  EXPECT_EQ(survey::IsGeographicDisplay(screen.Get()), 0);  // no display transformation
  screen->SetDisplayTransformation(transformation.Get());
  EXPECT_EQ(survey::IsGeographicDisplay(screen.Get()), 0);  // no spatial reference
  // The same display changes its answer when the reference on its transformation is replaced, so
  // the answer must be read anew on each call.
  transformation->SetSpatialReference(Wgs84().Get());
  EXPECT_EQ(survey::IsGeographicDisplay(screen.Get()), 1);
  transformation->SetSpatialReference(Utm().Get());
  EXPECT_EQ(survey::IsGeographicDisplay(screen.Get()), 0);
}

}  // namespace
