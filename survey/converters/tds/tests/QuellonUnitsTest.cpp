// The units the import gives the fields of its data sets, and imports that start clean.
#include <numbers>
#include <utility>

#include "QuellonImport.h"
#include "TdsImport.h"
#include "com/ClassIdentifier.h"
#include "survey/common/UidConversion.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCategory.h"

namespace {

using survey::tds::testing::kFieldBook;
using survey::tds::testing::QuellonImportTest;

// Imports short field books and checks the unit and category the schemas report for thirteen
// fields, together with a few of the stored numbers. The helpers read from calls_.container and
// from the converter's import state, so they mean something only after an Import. Set finds a data
// set by kind, FieldUnit turns one of its fields into text, and Rows collects those texts in the
// order in which ExpectedRows builds its own, so that one comparison covers a whole import. The
// last test turns to the import state itself, to show that a second import starts from the
// defaults.
constexpr int32_t kMeasurements = survey::kDataSetKindPolarMeasurement;
constexpr int32_t kSetups = survey::kDataSetKindInstrumentSetup;
constexpr int32_t kCoordinates = survey::kDataSetKindCoordinate;

class QuellonUnitsTest : public QuellonImportTest {
 protected:
  // RecordMerger is called once per test. Tests that import twice count on the second import being
  // recorded as well.
  void SetUp() override {
    QuellonImportTest::SetUp();
    RecordMerger();
  }

  // Takes the first set of the kind and ignores further ones. The result can be null, which
  // FieldUnit reports as "<no set>".
  com::ComPtr<IDataObjectSet> Set(int32_t kind) {
    com::ComPtr<IEnumDataObjectSet> sets;
    com::ComPtr<IDataObjectSet> set;
    EXPECT_EQ(calls_.container->DataSetsOfKind(kind, sets.ReleaseAndGetAddressOf()), S_OK);
    if (sets) sets->Next(set.ReleaseAndGetAddressOf());
    return set;
  }

  // "<unit name> <category>" of a field; the category as "length", "angle", "planar" or
  // "height".
  std::string FieldUnit(int32_t kind, const char* field) {
    auto schema = Set(kind).As<IDataSetSchema>();
    if (!schema) return "<no set>";
    // Starts at -1 rather than 0, so that a field that is not found is not answered with the unit
    // of the first one.
    int32_t index = -1;
    EXPECT_EQ(schema->FindField(field, &index), S_OK) << field;
    com::ComPtr<IScalarReference> unit;
    com::ComPtr<IClassIdentifier> category;
    EXPECT_EQ(schema->FieldScalarReference(index, unit.ReleaseAndGetAddressOf(),
                                           category.ReleaseAndGetAddressOf()),
              S_OK);
    com::Bstr name;
    if (unit) unit->Name(&name);
    const GUID id = survey::UIDToGuid(category.Get());
    // A category outside these four becomes "other", which no expected row contains, so it shows
    // up as a mismatch. A planar field in meters gives "Meter planar".
    const char* categoryName = id == survey::kUnitCategoryLength        ? "length"
                               : id == survey::kUnitCategoryAngle       ? "angle"
                               : id == survey::kUnitCategoryPlanarOther ? "planar"
                               : id == survey::kUnitCategoryHeight      ? "height"
                                                                        : "other";
    return name.str() + " " + categoryName;
  }

  // The thirteen rows as "<field> <unit> <category>".
  std::vector<std::string> Rows() {
    struct Field {
      int32_t kind;
      const char* name;
    };
    // The order counts: ExpectedRows lists the same fields in the same order, and the two vectors
    // are compared element by element.
    const Field fields[] = {
        {kMeasurements, "SlopeDistance"},
        {kMeasurements, "RodHeight"},
        {kMeasurements, "OffsetUp"},
        {kMeasurements, "OffsetRight"},
        {kMeasurements, "OffsetAlong"},
        {kMeasurements, "HzAngle"},
        {kMeasurements, "VAngle"},
        {kMeasurements, "InclinationCross"},
        {kMeasurements, "InclinationLength"},
        {kSetups, "InstrumentHeight"},
        {kCoordinates, "Northing"},
        {kCoordinates, "Easting"},
        {kCoordinates, "Height"},
    };
    std::vector<std::string> rows;
    for (const Field& field : fields)
      rows.push_back(std::string(field.name) + " " + FieldUnit(field.kind, field.name));
    return rows;
  }

  // Comes from the state of the latest import, so it follows the target: an import into the "Feet"
  // target gives "International Feet". Call it after Import, not before.
  std::string TargetUnitName() {
    com::Bstr name;
    converter_->ImportState().targetLinearUnit->Name(&name);
    return name.str();
  }

  // The first shot's slope distance and Hz angle, as kept.
  std::pair<double, double> FirstShot() {
    // The numbers are returned as stored, with no conversion, so the tests see the unit of
    // storage: a distance of 25 feet imported into a target in meters comes back as 7.62.
    com::ComPtr<IDataObject> shot;
    Set(kMeasurements)->Item(0, shot.ReleaseAndGetAddressOf());
    com::Variant distance, angle;
    shot.As<IPolarMeasurement>()->SlopeDistance(&distance);
    shot.As<IPolarMeasurement>()->HzAngle(&angle);
    return {distance.dblVal, angle.dblVal};
  }

  double FirstNorthing() {
    com::ComPtr<IDataObject> coordinate;
    Set(kCoordinates)->Item(0, coordinate.ReleaseAndGetAddressOf());
    com::Variant value;
    coordinate.As<ISurveyCoordinate>()->Northing(&value);
    return value.dblVal;
  }
};

// Lengths in the target's linear unit, as the coordinates, angles in radians, whatever the book's
// units; the coordinate rows in the unit their values are in.
std::vector<std::string> ExpectedRows(const std::string& length, const std::string& coordinate) {
  std::vector<std::string> rows;
  for (const char* field : {"SlopeDistance", "RodHeight", "OffsetUp", "OffsetRight", "OffsetAlong"})
    rows.push_back(std::string(field) + " " + length + " length");
  for (const char* field : {"HzAngle", "VAngle", "InclinationCross", "InclinationLength"})
    rows.push_back(std::string(field) + " Radian angle");
  rows.push_back("InstrumentHeight " + length + " length");
  // The three coordinate fields share a unit but not a category: Northing and Easting are planar,
  // while Height has a category of its own.
  rows.push_back("Northing " + coordinate + " planar");
  rows.push_back("Easting " + coordinate + " planar");
  rows.push_back("Height " + coordinate + " height");
  return rows;
}

// One station and one side shot, with no mode record, so the tests can choose the units by putting
// an MO line in front. The same AZ45.0000 then reads as 45 gon or 45 degrees.
const std::string kBody =
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SS,OPS,FP10,AZ45.0000,ZE90.0000,SD25.000\n";

TEST_F(QuellonUnitsTest, without_a_mode_record_the_file_is_in_international_feet_and_gon) {
  ASSERT_EQ(Import(kBody), S_OK);
  // Read in those units: the coordinates converted into the target's.
  EXPECT_EQ(Rows(), ExpectedRows(TargetUnitName(), TargetUnitName()));
  // 5000 international feet are 1524 meters, so a northing left unconverted would miss by far.
  EXPECT_NEAR(FirstNorthing(), 5000.0 * 0.3048, 1e-9);
  // Its shot's distance with them: 25 feet, and 45 gon.
  EXPECT_NEAR(FirstShot().first, 25.0 * 0.3048, 1e-9);
  // 45 gon are about 0.7069 radians, where 45 degrees would be about 0.7854, so the tolerance
  // tells the two readings apart.
  EXPECT_NEAR(FirstShot().second, 45.0 * std::numbers::pi / 200, 1e-12);
}

TEST_F(QuellonUnitsTest, coordinates_converted_to_the_target_carry_the_targets_unit) {
  // The file is in meters and degrees and the target in feet: 5000 becomes about 16404.2, 25
  // becomes about 82.02, and the angle becomes a quarter of pi.
  ASSERT_EQ(Import("MO,UN1,AU0\n" + kBody, NewTarget("Feet", Utm(true).Get()).Get()), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows(TargetUnitName(), TargetUnitName()));
  EXPECT_NEAR(FirstNorthing(), 5000.0 / 0.3048, 1e-6);
  EXPECT_NEAR(FirstShot().first, 25.0 / 0.3048, 1e-9);
  EXPECT_NEAR(FirstShot().second, std::numbers::pi / 4, 1e-12);

  // The opposite direction on the same converter: a file in feet goes into the default target, so
  // the factor is now 0.3048 instead of its inverse.
  ASSERT_EQ(Import("MO,UN0,AU1\n" + kBody), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows(TargetUnitName(), TargetUnitName()));
  EXPECT_NEAR(FirstNorthing(), 5000.0 * 0.3048, 1e-9);
  EXPECT_NEAR(FirstShot().first, 25.0 * 0.3048, 1e-9);
}

TEST_F(QuellonUnitsTest, a_file_in_the_targets_unit_keeps_its_own) {
  ASSERT_EQ(Import("MO,UN1,AU1\n" + kBody), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows("Meter", "Meter"));
  // Compared exactly, not with a tolerance: when file and target share a unit, the distance has to
  // pass through without any scaling that could change its last bits.
  EXPECT_EQ(FirstShot().first, 25.0);
}

TEST_F(QuellonUnitsTest, two_imports_on_one_converter_share_nothing) {
  ASSERT_EQ(Import(kFieldBook), S_OK);
  // Proves that the first import left something to clear. Without it, the check for an empty
  // distanceConverter below could pass for the wrong reason.
  ASSERT_TRUE(converter_->ImportState().distanceConverter);

  ASSERT_EQ(Import(kBody, NewTarget("Feet", Utm(true).Get()).Get()), S_OK);
  // kBody has neither a mode record nor a backsight, so anything but the defaults here would be
  // left over from kFieldBook. No distance converter is needed either, because the default unit of
  // the file and the target are both international feet.
  const survey::tds::TdsImportState& state = converter_->ImportState();
  EXPECT_FALSE(state.distanceConverter);
  EXPECT_FALSE(state.currentBacksight);
  EXPECT_EQ(state.backsightAzimuth, 0.0);
  EXPECT_EQ(state.angleFormat, survey::tds::kAngleGon);
  EXPECT_EQ(Rows(), ExpectedRows("International Feet", "International Feet"));
}

}  // namespace
