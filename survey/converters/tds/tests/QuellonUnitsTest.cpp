// The units the import gives the fields of its data sets, and imports that start clean.
#include "QuellonImport.h"
#include "TdsImport.h"
#include "com/ClassIdentifier.h"
#include "survey/common/UidConversion.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCategory.h"

namespace {

using survey::tds::testing::kFieldBook;
using survey::tds::testing::QuellonImportTest;

constexpr int32_t kMeasurements = survey::kDataSetKindPolarMeasurement;
constexpr int32_t kSetups = survey::kDataSetKindInstrumentSetup;
constexpr int32_t kCoordinates = survey::kDataSetKindCoordinate;

class QuellonUnitsTest : public QuellonImportTest {
 protected:
  void SetUp() override {
    QuellonImportTest::SetUp();
    RecordMerger();
  }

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

  std::string TargetUnitName() {
    com::Bstr name;
    converter_->ImportState().targetLinearUnit->Name(&name);
    return name.str();
  }

  double FirstNorthing() {
    com::ComPtr<IDataObject> coordinate;
    Set(kCoordinates)->Item(0, coordinate.ReleaseAndGetAddressOf());
    com::Variant value;
    coordinate.As<ISurveyCoordinate>()->Northing(&value);
    return value.dblVal;
  }
};

// Measurement rows in the file's units, coordinate rows in the unit their values are in.
std::vector<std::string> ExpectedRows(const std::string& distance, const std::string& angle,
                                      const std::string& coordinate) {
  std::vector<std::string> rows;
  for (const char* field : {"SlopeDistance", "RodHeight", "OffsetUp", "OffsetRight", "OffsetAlong"})
    rows.push_back(std::string(field) + " " + distance + " length");
  for (const char* field : {"HzAngle", "VAngle", "InclinationCross", "InclinationLength"})
    rows.push_back(std::string(field) + " " + angle + " angle");
  rows.push_back("InstrumentHeight " + distance + " length");
  rows.push_back("Northing " + coordinate + " planar");
  rows.push_back("Easting " + coordinate + " planar");
  rows.push_back("Height " + coordinate + " height");
  return rows;
}

const std::string kBody =
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SS,OPS,FP10,AZ45.0000,ZE90.0000,SD25.000\n";

TEST_F(QuellonUnitsTest, without_a_mode_record_the_file_is_in_international_feet_and_gon) {
  ASSERT_EQ(Import(kBody), S_OK);
  // Read in those units: the coordinates converted into the target's.
  EXPECT_EQ(Rows(), ExpectedRows("International Feet", "Gon", TargetUnitName()));
  EXPECT_NEAR(FirstNorthing(), 5000.0 * 0.3048, 1e-9);
}

TEST_F(QuellonUnitsTest, coordinates_converted_to_the_target_carry_the_targets_unit) {
  ASSERT_EQ(Import("MO,UN1,AU0\n" + kBody, NewTarget("Feet", Utm(true).Get()).Get()), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows("Meter", "Degrees, Minutes, Seconds", TargetUnitName()));
  EXPECT_NEAR(FirstNorthing(), 5000.0 / 0.3048, 1e-6);

  ASSERT_EQ(Import("MO,UN0,AU1\n" + kBody), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows("International Feet", "Gon", TargetUnitName()));
  EXPECT_NEAR(FirstNorthing(), 5000.0 * 0.3048, 1e-9);
}

TEST_F(QuellonUnitsTest, a_file_in_the_targets_unit_keeps_its_own) {
  ASSERT_EQ(Import("MO,UN1,AU1\n" + kBody), S_OK);
  EXPECT_EQ(Rows(), ExpectedRows("Meter", "Gon", "Meter"));
}

TEST_F(QuellonUnitsTest, two_imports_on_one_converter_share_nothing) {
  ASSERT_EQ(Import(kFieldBook), S_OK);
  ASSERT_TRUE(converter_->ImportState().distanceConverter);

  ASSERT_EQ(Import(kBody, NewTarget("Feet", Utm(true).Get()).Get()), S_OK);
  const survey::tds::TdsImportState& state = converter_->ImportState();
  EXPECT_FALSE(state.distanceConverter);
  EXPECT_FALSE(state.currentBacksight);
  EXPECT_EQ(state.backsightAzimuth, 0.0);
  EXPECT_EQ(state.angleFormat, survey::tds::kAngleGon);
  EXPECT_EQ(Rows(), ExpectedRows("International Feet", "Gon", "International Feet"));
}

}  // namespace
