// Every set of the server, made by class identifier as a host makes it: its kind, its element
// class and its complete list of fields with their units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldoraServer.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "gdb/FieldInterfaces.h"
#include "survey/common/UidConversion.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

// Holds the expected schema of the server's sets as tables and compares each set with its row. The
// test makes a set, checks its kind and element class, then walks its fields by index and hands
// each index to ExpectUnit for the unit and category. The order of rows in a table is therefore
// part of what is checked. The fixture fetches the two predefined units once per test, before any
// comparison needs them. TL tables are joined from the basic ones, so a change to a basic list
// also changes what is expected of the TL set above it.
enum class Unit { None, Meter, Angular };

// `length` is what the field itself reports: 0 for the numeric types, and also 0 for the two text
// fields that TLQMXSetupDataSet adds.
struct FieldRow {
  const char* name;
  int32_t type;
  int32_t length;
  Unit unit;
};

constexpr int32_t kSmall = gdb::kFieldSmallInteger;
constexpr int32_t kSingle = gdb::kFieldSingle;
constexpr int32_t kDouble = gdb::kFieldDouble;
constexpr int32_t kText = gdb::kFieldString;

// Easting, Northing and Height have no unit here because a new set holds an unknown coordinate
// system. They get theirs when a spatial reference is put.
const std::vector<FieldRow> kCoordinateFields = {
    {"PositionType", kSmall, 0, Unit::None}, {"M0", kDouble, 0, Unit::None},
    {"Easting", kDouble, 0, Unit::None},     {"Northing", kDouble, 0, Unit::None},
    {"Height", kDouble, 0, Unit::None},      {"Qxx", kDouble, 0, Unit::None},
    {"Qxy", kDouble, 0, Unit::None},         {"Qxz", kDouble, 0, Unit::None},
    {"Qyy", kDouble, 0, Unit::None},         {"Qyz", kDouble, 0, Unit::None},
    {"Qzz", kDouble, 0, Unit::None},         {"Date", kDouble, 0, Unit::None},
};
const std::vector<FieldRow> kSetupFields = {
    {"InstrumentHeight", kDouble, 0, Unit::Meter},
    {"Date", kDouble, 0, Unit::None},
};
// These five rows take indexes 0 to 4, which is why the fields of the TL measurement layer start
// at 5.
const std::vector<FieldRow> kMeasurementFields = {
    {"HzAngle", kDouble, 0, Unit::Angular},     {"VAngle", kDouble, 0, Unit::Angular},
    {"SlopeDistance", kDouble, 0, Unit::Meter}, {"RodHeight", kDouble, 0, Unit::Meter},
    {"Date", kDouble, 0, Unit::None},
};

// Takes `rows` by value, so the shared basic table stays as it is. The basic fields come first, as
// in the sets: 5 measurement rows and 9 more make 14, with "Remarks" at index 5.
std::vector<FieldRow> Join(std::vector<FieldRow> rows, const std::vector<FieldRow>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// `kind` is shared by a basic set and the TL set built on it, for example 2 for both coordinate
// sets; `elementClass` tells the two apart.
struct SetCase {
  const char* name;
  CLSID clsid;
  int32_t kind;
  CLSID elementClass;
  std::vector<FieldRow> fields;
};

// Must stay below the field tables. Objects of one source file are initialized in the order of
// their definitions, so a table defined further down would be copied before it was filled. An
// empty list means that the set must report no fields at all.
const std::vector<SetCase> kSets = {
    {"PointDataSet", CLSID_PointDataSet, 1, CLSID_PointData, {}},
    {"CoordDataSet", CLSID_CoordDataSet, 2, CLSID_CoordData, kCoordinateFields},
    {"InstrmntSetpDataSet", CLSID_InstrmntSetpDataSet, 4, CLSID_InstrumentSetupData, kSetupFields},
    {"PolarMeasDataSet", CLSID_PolarMeasDataSet, 3, CLSID_PolarMeasData, kMeasurementFields},
    {"OpCodeDataSet", CLSID_OpCodeDataSet, 6, CLSID_OperationCodeData, {}},
    {"SvyFeatureDataSet", CLSID_SvyFeatureDataSet, 7, CLSID_SurveyFeatureData, {}},
    {"TLPointDataSet",
     CLSID_TLPointDataSet,
     1,
     CLSID_TLPointData,
     {
         {"Name", kText, 50, Unit::None},
         {"Easting", kDouble, 0, Unit::None},
         {"Northing", kDouble, 0, Unit::None},
         {"Height", kDouble, 0, Unit::None},
         {"M0", kDouble, 0, Unit::None},
         {"Qxx", kDouble, 0, Unit::None},
         {"Qxy", kDouble, 0, Unit::None},
         {"Qxz", kDouble, 0, Unit::None},
         {"Qyy", kDouble, 0, Unit::None},
         {"Qyz", kDouble, 0, Unit::None},
         {"Qzz", kDouble, 0, Unit::None},
         {"Date", kDouble, 0, Unit::None},
         {"Code", kText, 50, Unit::None},
         {"Description", kText, 250, Unit::None},
     }},
    {"TLCoordDataSet", CLSID_TLCoordDataSet, 2, CLSID_TLCoordData,
     Join(kCoordinateFields, {{"Remarks", kText, 250, Unit::None}})},
    {"TLQMXSetupDataSet", CLSID_TLQMXSetupDataSet, 4, CLSID_TLQMXSetupData,
     Join(kSetupFields, {{"Name", kText, 0, Unit::None}, {"Remarks", kText, 0, Unit::None}})},
    {"TLQMXMeasDataSet", CLSID_TLQMXMeasDataSet, 3, CLSID_TLQMXMeasData,
     Join(kMeasurementFields,
          {
              {"Remarks", kText, 50, Unit::None},
              {"InclinationCross", kSingle, 0, Unit::Angular},
              {"InclinationLength", kSingle, 0, Unit::Angular},
              {"ReflectorConstant", kSingle, 0, Unit::None},
              {"CompensatorOn", kSmall, 0, Unit::None},
              {"AngleCorrectionOn", kSmall, 0, Unit::None},
              {"OffsetUp", kSingle, 0, Unit::Meter},
              {"OffsetRight", kSingle, 0, Unit::Meter},
              {"OffsetAlong", kSingle, 0, Unit::Meter},
          })},
};

class DataSetSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment_),
              S_OK);
    environment_->PredefinedReference(surveycore::kUnitMeter, meter_.ReleaseAndGetAddressOf());
    environment_->PredefinedReference(surveycore::kUnitAngular, angular_.ReleaseAndGetAddressOf());
  }

  // Checks the unit and category of field `index` against what its row expects.
  void ExpectUnit(IDataSetSchema* schema, int32_t index, Unit unit) {
    // An ASSERT in this helper ends only the helper, so the caller goes on to the next field.
    com::ComPtr<IScalarReference> reference;
    com::ComPtr<IClassIdentifier> category;
    ASSERT_EQ(schema->FieldScalarReference(index, reference.ReleaseAndGetAddressOf(),
                                           category.ReleaseAndGetAddressOf()),
              S_OK);
    // A field without a unit is no error: the call above must still return S_OK, with both out
    // pointers null. A category without a unit would fail here.
    if (unit == Unit::None) {
      EXPECT_FALSE(reference);
      EXPECT_FALSE(category);
      return;
    }
    ASSERT_TRUE(reference && category);
    VARIANT_BOOL equal = VARIANT_FALSE;
    // Compares by value, since the set may hold another object for the same unit. The call's own
    // result isn't checked; `equal` stays false if nothing is written.
    reference->IsEqual(unit == Unit::Meter ? meter_.Get() : angular_.Get(), &equal);
    EXPECT_EQ(equal, VARIANT_TRUE);
    // The category follows from the unit: meter goes with length, angular with angle. A new value
    // of Unit would need its own branch here and in the comparison above.
    EXPECT_EQ(survey::UIDToGuid(category.Get()),
              unit == Unit::Meter ? survey::kUnitCategoryLength : survey::kUnitCategoryAngle);
  }

  survey::testing::ScopedFieldoraRegistration fieldora_;
  com::ComPtr<IScalarReferenceEnvironment> environment_;
  com::ComPtr<IScalarReference> meter_, angular_;
};

TEST_F(DataSetSchemaTest, every_set_reports_its_kind_element_class_and_fields) {
  for (const SetCase& c : kSets) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataObjectSet> set;
    ASSERT_EQ(com::CreateObject(c.clsid, &set), S_OK);

    // No row expects kind 0, so a getter that returns S_OK without writing is caught.
    int32_t kind = 0;
    EXPECT_EQ(set->Kind(&kind), S_OK);
    EXPECT_EQ(kind, c.kind);
    com::ComPtr<IClassIdentifier> elementClass;
    ASSERT_EQ(set->ElementClass(elementClass.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(survey::UIDToGuid(elementClass.Get()), c.elementClass);

    auto schema = set.As<IDataSetSchema>();
    ASSERT_TRUE(schema);
    com::ComPtr<IFields> fields;
    ASSERT_EQ(schema->Fields(fields.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = -1;
    fields->FieldCount(&count);
    // Fatal on purpose: the loop below uses `count` to index the expected rows, and a larger count
    // would read past their end. With no fields both are 0 and the loop doesn't run.
    ASSERT_EQ(count, static_cast<int32_t>(c.fields.size()));
    for (int32_t i = 0; i < count; ++i) {
      const FieldRow& row = c.fields[i];
      SCOPED_TRACE(row.name);
      com::ComPtr<IField> field;
      ASSERT_EQ(fields->Field(i, field.ReleaseAndGetAddressOf()), S_OK);
      com::Bstr name;
      // The getters' results aren't checked, so each variable starts with a value that no row
      // expects: -1 for type and length, and false for nullable, which must be true for each
      // field.
      int32_t type = -1, length = -1;
      VARIANT_BOOL nullable = VARIANT_FALSE;
      field->Name(&name);
      field->Type(&type);
      field->Length(&length);
      field->IsNullable(&nullable);
      EXPECT_EQ(name, row.name);
      EXPECT_EQ(type, row.type);
      EXPECT_EQ(length, row.length);
      EXPECT_EQ(nullable, VARIANT_TRUE);
      // Uses the same index for the schema's units as for its field list, so a unit attached to a
      // neighbouring field shows up under the wrong name.
      ExpectUnit(schema.Get(), i, row.unit);
    }
  }
}

}  // namespace
