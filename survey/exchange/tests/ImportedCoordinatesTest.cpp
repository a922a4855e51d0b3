// Imported coordinates: projected into the survey's spatial reference (local coordinates through a
// 3-D rotation transformation, others by projection), given the default accuracy, and the
// extents check's answer for failures it does not explain.
#include <cmath>
#include <vector>

#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "survey/types/RotationTransformation3D.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using survey::testing::MergerTest;

// Checks what happens to a coordinate on its way into a survey: projection, default accuracy and
// the extents check. Most tests call the merger's single steps on one coordinate, which is changed
// in place; two run a whole point merge and look at what was stored. The single steps work on
// state the merger already holds, so a test first passes its import settings and holds a target
// survey, then projects and compares. Expected values are worked out by hand, mostly from this
// number of meters in a foot.
constexpr double kFoot = 0.3048;

// Coordinates go in and out as three numbers in which NaN means no value, so that a test can state
// both the values and the gaps in one line.
class ImportedCoordinatesTest : public MergerTest {
 protected:
  // Holds `target` in the merger, as a merge does.
  void HoldTarget(ISurvey* target) {
    // The merge is run only for the target it leaves in the merger, with its steps scripted. The
    // replacement ends right after it, so later calls work with the merger's own steps again.
    ScriptSteps();
    ASSERT_EQ(merger_->MergePoints(target, tracker_.Get(), VARIANT_TRUE), S_OK);
    merger_->ReplaceStepsForTesting(nullptr);
  }
  // Local coordinates: an unknown source system and a rotation transformation that leaves them
  // as they are.
  void UseLocalSource() {
    com::ComPtr<ISpatialReference> unknown;
    ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
    com::ComPtr<IRotationTransformation3D> rotation;
    ASSERT_EQ(com::CreateObject(CLSID_CoordinateTransformation, &rotation), S_OK);
    // Scales of 1 with no rotation and no translation leave each value as it is, so any change a
    // test sees comes from the conversion of units.
    ASSERT_EQ(rotation->SetScales(1.0, 1.0, 1.0), S_OK);
    ASSERT_EQ(rotation->SetRotations(0.0, 0.0, 0.0), S_OK);
    ASSERT_EQ(rotation->SetTranslations(0.0, 0.0, 0.0), S_OK);
    settings_->SetSourceSpatialReference(unknown.Get());
    settings_->SetTransformation(rotation.Get());
    // Source system and transformation are both set before the settings are handed to the merger,
    // which projects by the pair of them.
    ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);
  }
  // Transverse Mercator of UTM zone 32 with the false origin at 0, in meters or in feet.
  static com::ComPtr<ISpatialReference> TransverseMercator(bool feet) {
    // UTM adds 500000 m to each easting. With that offset at 0, the versions in meters and in feet
    // differ only by the unit factor, so results can be worked out by a plain division.
    com::ComPtr<ISpatialReference> reference = SpatialReference(32632, feet);
    reference.As<IProjectedCoordinateSystem>()->SetFalseEasting(0.0);
    return reference;
  }
  // A coordinate with the given values (NaN: unset).
  static com::ComPtr<ISurveyCoordinate> Coordinate(double e, double n, double h) {
    com::ComPtr<ISurveyCoordinate> coordinate;
    EXPECT_EQ(com::CreateObject(CLSID_SurveyCoordinate, &coordinate), S_OK);
    // A value that is left out is not set at all, so its variant stays empty, which is a different
    // state from a number that happens to be NaN.
    if (!std::isnan(e)) coordinate->SetEasting(com::Variant(e));
    if (!std::isnan(n)) coordinate->SetNorthing(com::Variant(n));
    if (!std::isnan(h)) coordinate->SetHeight(com::Variant(h));
    return coordinate;
  }
  // Easting, Northing, Height; NaN for a value that is not a double.
  static std::array<double, 3> Values(ISurveyCoordinate* coordinate) {
    com::Variant e, n, h;
    coordinate->Easting(&e);
    coordinate->Northing(&n);
    coordinate->Height(&h);
    // An empty variant and one of any other type than double both become NaN. A test that must
    // tell these states apart has to read the variant itself.
    auto value = [](const com::Variant& v) { return v.vt == VT_R8 ? v.dblVal : std::nan(""); };
    return {value(e), value(n), value(h)};
  }
  static void ExpectNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                         double tolerance) {
    for (int i = 0; i < 3; ++i) {
      // No distance to NaN can be within a tolerance, so an expected gap is checked in its own
      // way.
      if (std::isnan(expected[i]))
        EXPECT_TRUE(std::isnan(actual[i])) << i;
      else
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
    }
  }
};

// Stands for a value that is not there, both in what goes into Coordinate and in what Values is
// expected to give back.
const double kNone = std::nan("");

TEST_F(ImportedCoordinatesTest, local_coordinates_are_scaled_into_the_surveys_unit) {
  UseLocalSource();
  HoldTarget(NewSurveyIn(SpatialReference(32632, true).Get(), "Feet").Get());
  auto coordinate = Coordinate(30.48, 60.96, 3.048);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);
  // By hand: 30.48 m / 0.3048 m per foot = 100 ft, and so on.
  ExpectNear(Values(coordinate.Get()), {100.0, 200.0, 10.0}, 1e-9);

  // A geographic system measures in degrees and has no unit of length to scale to, so the local
  // values, height included, are taken over unchanged.
  HoldTarget(NewSurveyIn(SpatialReference(4326).Get(), "Geographic").Get());
  coordinate = Coordinate(30.48, 60.96, 3.048);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);
  ExpectNear(Values(coordinate.Get()), {30.48, 60.96, 3.048}, 1e-12);
}

// The factor was kept from the first survey for the merger's life.
TEST_F(ImportedCoordinatesTest, a_later_survey_in_other_units_gets_its_own_factor) {
  UseLocalSource();
  // The first target is in meters, so the factor is 1. If the merger went on using it, the survey
  // in feet below would receive 30.48 instead of 100.
  HoldTarget(target_.Get());  // meters
  auto coordinate = Coordinate(30.48, 60.96, kNone);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);
  ExpectNear(Values(coordinate.Get()), {30.48, 60.96, kNone}, 1e-12);
  HoldTarget(NewSurveyIn(SpatialReference(32632, true).Get(), "Feet").Get());
  coordinate = Coordinate(30.48, 60.96, kNone);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);
  ExpectNear(Values(coordinate.Get()), {30.48 / kFoot, 60.96 / kFoot, kNone}, 1e-9);
}

TEST_F(ImportedCoordinatesTest, projected_coordinates_are_projected_into_the_survey) {
  settings_->SetSourceSpatialReference(TransverseMercator(false).Get());
  ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);
  // Source and survey share the projection and differ in the unit only: 304.8 m / 0.3048 = 1000 ft
  // and 609.6 m / 0.3048 = 2000 ft.
  HoldTarget(NewSurveyIn(TransverseMercator(true).Get(), "Feet").Get());
  auto coordinate = Coordinate(304.8, 609.6, kNone);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);
  ExpectNear(Values(coordinate.Get()), {1000.0, 2000.0, kNone}, 1e-6);

  // With neither easting nor northing there is no position to project, and this is not an error.
  auto heightOnly = Coordinate(kNone, kNone, 3.0);
  ASSERT_EQ(merger_->ProjectCoordinateToSurvey(heightOnly.Get()), S_OK);
  auto values = Values(heightOnly.Get());
  EXPECT_TRUE(std::isnan(values[0]) && std::isnan(values[1]));
  // Values gives NaN both for an unset easting and for one set to NaN, so the variant is read
  // directly: it must still be empty.
  com::Variant easting;
  ASSERT_EQ(heightOnly->Easting(&easting), S_OK);
  EXPECT_EQ(easting.vt, VT_EMPTY);
  EXPECT_FALSE(std::isnan(values[2]));
}

TEST_F(ImportedCoordinatesTest, an_easting_without_northing_fails_in_both_cases) {
  UseLocalSource();
  HoldTarget(target_.Get());
  EXPECT_EQ(merger_->ProjectCoordinateToSurvey(Coordinate(1.0, kNone, kNone).Get()), E_FAIL);
  settings_->SetSourceSpatialReference(TransverseMercator(false).Get());
  // Without clearing the transformation the settings would still describe local coordinates. This
  // makes the second half run through the projection, where half a position fails as well.
  settings_->SetTransformation(nullptr);
  ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);
  EXPECT_EQ(merger_->ProjectCoordinateToSurvey(Coordinate(1.0, kNone, kNone).Get()), E_FAIL);
}

TEST_F(ImportedCoordinatesTest, nothing_to_project_with_leaves_the_coordinate) {
  auto coordinate = Coordinate(1.0, 2.0, 3.0);
  // Nothing has been given to the merger yet, neither settings nor a target, and S_FALSE tells the
  // caller that the coordinate was not touched.
  EXPECT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_FALSE);  // no source
  settings_->SetSourceSpatialReference(SpatialReference(32632).Get());
  ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);
  HoldTarget(target_.Get());
  EXPECT_EQ(merger_->ProjectCoordinateToSurvey(coordinate.Get()), S_OK);  // the survey's own
  // A tolerance of 0: when source and survey agree, the values must not even pick up the rounding
  // of a projection there and back.
  ExpectNear(Values(coordinate.Get()), {1.0, 2.0, 3.0}, 0.0);
}

// The result was ignored and the coordinate stored with the source system's values.
TEST_F(ImportedCoordinatesTest, a_failed_projection_ends_the_point_merge_with_nothing_written) {
  UseLocalSource();
  auto points = AddSet(CLSID_TLPointDataSet);
  auto coordinates = AddSet(CLSID_TLCoordDataSet);
  auto point = NewDataObject(points.Get());
  ASSERT_EQ(point.As<ITLSurveyPoint>()->SetName("1"), S_OK);
  auto coordinate = NewDataObject(coordinates.Get());
  // The easting is set without a northing on purpose; that is what makes the projection fail
  // during the merge.
  ASSERT_EQ(coordinate.As<ISurveyCoordinate>()->SetEasting(com::Variant(1.0)), S_OK);
  ASSERT_EQ(coordinate->AddParent(point.Get(), 0), S_OK);
  EXPECT_EQ(merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE), E_FAIL);
  // Looks at both kinds of object, because a point stored ahead of its failing coordinate would be
  // a merge done by half.
  for (int32_t kind : {0, 3}) {
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> surveyClass;
    ASSERT_EQ(
        dataset_.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()),
        S_OK);
    ASSERT_EQ(classes->Next(surveyClass.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumSurveyObject> objects;
    com::ComPtr<ISurveyObject> object;
    ASSERT_EQ(surveyClass->Objects(nullptr, objects.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(objects->Next(object.ReleaseAndGetAddressOf()), S_OK) << kind;
  }
}

// The coordinates are stored point by point whatever the order of their data objects, and one
// of two points is projected once: its second copy takes the survey's values it holds by then.
TEST_F(ImportedCoordinatesTest, coordinates_keep_their_points_order_and_are_projected_once) {
  UseLocalSource();
  com::ComPtr<ISurvey> feet = NewSurveyIn(SpatialReference(32632, true).Get(), "Feet");
  auto points = AddSet(CLSID_TLPointDataSet);
  auto coordinates = AddSet(CLSID_TLCoordDataSet);
  auto first = NewDataObject(points.Get());
  auto second = NewDataObject(points.Get());
  ASSERT_EQ(first.As<ITLSurveyPoint>()->SetName("1"), S_OK);
  ASSERT_EQ(second.As<ITLSurveyPoint>()->SetName("2"), S_OK);
  // Makes a coordinate with the same easting and northing below all the given points, in the order
  // of the calls.
  auto coordinate = [&](double e, std::initializer_list<IDataObject*> parents) {
    auto made = NewDataObject(coordinates.Get());
    ASSERT_EQ(made.As<ISurveyCoordinate>()->SetEasting(com::Variant(e)), S_OK);
    ASSERT_EQ(made.As<ISurveyCoordinate>()->SetNorthing(com::Variant(e)), S_OK);
    for (IDataObject* parent : parents) ASSERT_EQ(made->AddParent(parent, 0), S_OK);
  };
  // The data objects come in the order 200, 100, 300 in feet, the first belonging to the second
  // point and the last to both points.
  coordinate(2 * 30.48, {second.Get()});
  coordinate(30.48, {first.Get()});
  coordinate(3 * 30.48, {first.Get(), second.Get()});
  ASSERT_EQ(merger_->MergePoints(feet.Get(), tracker_.Get(), VARIANT_TRUE), S_OK);

  com::ComPtr<ISurveyDataset> dataset;
  ASSERT_EQ(feet->SurveyDataset(dataset.ReleaseAndGetAddressOf()), S_OK);
  std::vector<double> eastings;
  for (const auto& stored : StoredObjects(dataset.Get(), 3)) {
    com::Variant easting;
    ASSERT_EQ(stored.As<ISurveyCoordinate>()->Easting(&easting), S_OK);
    // Rounded to six decimals, so the unit division's small errors do not matter and the list can
    // be compared exactly.
    eastings.push_back(std::round(easting.dblVal * 1e6) / 1e6);
  }
  // The first point stores 100 and 300, then the second stores 200 and 300. If the shared
  // coordinate were projected again for its second point, the last value would be 300 / 0.3048,
  // about 984.25.
  EXPECT_EQ(eastings, (std::vector<double>{100.0, 300.0, 200.0, 300.0}));
}

TEST_F(ImportedCoordinatesTest, the_default_accuracy_goes_to_coordinates_without_one) {
  auto coordinate = Coordinate(1.0, 2.0, kNone);
  EXPECT_EQ(merger_->ApplyDefaultStdDev(coordinate.Get()), S_FALSE);  // no defaults
  // The defaults are carried by a coordinate that has accuracy values but no position.
  auto defaults = Coordinate(kNone, kNone, kNone);
  ASSERT_EQ(defaults->SetM0(com::Variant(2.0)), S_OK);
  ASSERT_EQ(defaults->SetQxx(com::Variant(0.25)), S_OK);
  ASSERT_EQ(defaults->SetQzz(com::Variant(0.5)), S_OK);
  settings_->SetDefaultStdDevCoordinate(defaults.Get());
  ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);

  ASSERT_EQ(merger_->ApplyDefaultStdDev(coordinate.Get()), S_OK);
  com::Variant m0, qxx, qzz;
  coordinate->M0(&m0);
  coordinate->Qxx(&qxx);
  coordinate->Qzz(&qzz);
  EXPECT_EQ(m0.dblVal, 2.0);
  EXPECT_EQ(qxx.dblVal, 0.25);
  EXPECT_EQ(qzz.dblVal, 0.5);

  // A coordinate with an M0 of its own counts as having an accuracy. It keeps its 1.5, and its
  // missing Qxx is not filled in from the defaults, which would mix two sources.
  auto own = Coordinate(1.0, 2.0, kNone);
  ASSERT_EQ(own->SetM0(com::Variant(1.5)), S_OK);
  ASSERT_EQ(merger_->ApplyDefaultStdDev(own.Get()), S_OK);
  own->M0(&m0);
  own->Qxx(&qxx);
  EXPECT_EQ(m0.dblVal, 1.5);
  EXPECT_EQ(qxx.vt, VT_EMPTY);
}

TEST_F(ImportedCoordinatesTest, a_failure_that_is_not_out_of_bounds_is_not_explained) {
  HoldTarget(target_.Get());
  // A plain E_FAIL says nothing about the extents, so the check answers S_FALSE and adds no
  // message that would blame them.
  EXPECT_EQ(merger_->CheckImportExtents(E_FAIL), S_FALSE);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
