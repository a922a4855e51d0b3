// The import driver: a field book through the merger, and every way an import ends early with
// what it logs.
#include <algorithm>
#include <functional>

#include "QuellonImport.h"
#include "TdsImport.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/converters/testing/ImportTarget.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace {

using survey::tds::testing::kFieldBook;
using survey::tds::testing::QuellonImportTest;
using Strings = std::vector<std::string>;

// The leading digit is the level that Messages puts before the text: 1 for a warning, 2 for an
// error.
const std::string kStarted = "0 Start of Ovra Tallis's TDS Raw Data importer at: ";
const std::string kAborted =
    "Ovra Tallis's TDS Coordinate importer aborted. The data import was not finished "
    "successfully.";

// Two stored points and a measurement between them.
const std::string kShortBook =
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SP,PN10,N 5100.000,E 3100.000\n"
    "SS,OPS,FP10,AZ45.0000,ZE90.0000,SD25.000\n";

// Gives an empty vector when the container has no sets of `kind` or the lookup fails, so a test
// can check for absence with empty().
std::vector<com::ComPtr<IDataObjectSet>> SetsOfKind(IDataExchangeContainer* container,
                                                    int32_t kind) {
  std::vector<com::ComPtr<IDataObjectSet>> sets;
  com::ComPtr<IEnumDataObjectSet> found;
  if (container->DataSetsOfKind(kind, found.ReleaseAndGetAddressOf()) != S_OK) return sets;
  // Next returns S_OK only while it delivers a set. ReleaseAndGetAddressOf drops the loop's
  // reference before each call; the vector holds its own.
  for (com::ComPtr<IDataObjectSet> set; found->Next(set.ReleaseAndGetAddressOf()) == S_OK;)
    sets.push_back(set);
  return sets;
}

// The messages without the start line, whose time varies.
Strings AfterStart(Strings messages) {
  // Only a first message with the start text is removed; other lists come back unchanged.
  if (!messages.empty() && messages.front().starts_with(kStarted)) messages.erase(messages.begin());
  return messages;
}

// Checks the hand-over to the merger: the order of the calls, the objects passed and the geometry
// of the points. The recording merger stands in for the real one, so the container can be examined
// after the import.
TEST_F(QuellonImportTest, a_field_book_goes_to_the_merger_with_map_geometries) {
  RecordMerger();
  ASSERT_EQ(Import(kFieldBook), S_OK);

  EXPECT_EQ(calls_.names,
            (Strings{"SetDataContainer", "SetMessageLog", "SetImportSettings", "MergeAll"}));
  ASSERT_TRUE(calls_.container);
  EXPECT_EQ(calls_.log.Get(), static_cast<IMessageLog*>(log_.Get()));
  // Compared by COM identity, since the converter passes itself as the import settings and its
  // interface pointers may differ in address.
  EXPECT_TRUE(com::IsSameObject(calls_.settings.Get(), converter_->ControllingUnknown()));
  EXPECT_EQ(calls_.target.Get(), target_.Get());
  EXPECT_FALSE(calls_.handler);
  EXPECT_EQ(calls_.tracker.Get(), static_cast<ITrackCancel*>(tracker_.Get()));
  EXPECT_EQ(calls_.flag, VARIANT_TRUE);

  // Every point with a coordinate has it as map geometry, in the origin's system.
  const auto points = SetsOfKind(calls_.container.Get(), survey::kDataSetKindSurveyPoint);
  const auto coordinates = SetsOfKind(calls_.container.Get(), survey::kDataSetKindCoordinate);
  ASSERT_EQ(points.size(), 1u);
  ASSERT_EQ(coordinates.size(), 1u);
  int32_t count = 0, placed = 0;
  points[0]->Count(&count);
  EXPECT_EQ(count, 8);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> point;
    ASSERT_EQ(points[0]->Item(i, point.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumDataObject> related;
    com::ComPtr<IDataObject> coordinate;
    ASSERT_EQ(coordinates[0]->ObjectsOfParent(point.Get(), related.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IGeometry> shape;
    const HRESULT hasShape = point.As<IPointData>()->Geometry(shape.ReleaseAndGetAddressOf());
    // A point without a coordinate object has nothing to be placed by, and asking for its geometry
    // must fail rather than give an empty shape.
    if (related->Next(coordinate.ReleaseAndGetAddressOf()) != S_OK) {
      EXPECT_EQ(hasShape, E_FAIL);
      continue;
    }
    com::Variant easting, northing;
    coordinate.As<ISurveyCoordinate>()->Easting(&easting);
    coordinate.As<ISurveyCoordinate>()->Northing(&northing);
    // 12's northing is empty: unknown, so the point is not placed at northing 0.
    if (northing.IsEmpty()) {
      EXPECT_EQ(hasShape, E_FAIL);
      continue;
    }
    ASSERT_EQ(hasShape, S_OK);
    com::Variant e, n;
    // The coordinate holds variants, so both are brought to doubles first. The comparison below is
    // exact: the geometry must carry the very same numbers, without rounding or conversion.
    ASSERT_EQ(VariantChangeType(&e, &easting, 0, VT_R8), S_OK);
    ASSERT_EQ(VariantChangeType(&n, &northing, 0, VT_R8), S_OK);
    double x = 0, y = 0;
    ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, e.dblVal);
    EXPECT_EQ(y, n.dblVal);
    com::ComPtr<ISpatialReference> system;
    EXPECT_EQ(shape->SpatialReference(system.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(system);
    ++placed;
  }
  // Without this count the loop would also pass if every point took one of the early exits. Of the
  // 8 points, 4 are placed and 4 are named in the warning below.
  EXPECT_EQ(placed, 4);
  // 20, 30 and S_Temp_12 occur only in measurements and 12 has no northing: one warning each for
  // the one coordinate set, written once with their number and names.
  const Strings messages = Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "1 A point got no map geometry. (\u00D74) Points: 12, S_Temp_12, 20, 30"),
            1);
  // The form without a number must not appear beside the summary.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "1 A point got no map geometry."), 0);
}

// Runs the real merger, so the result is read back from the target survey. The clock is replaced
// because the first and last messages contain the time.
TEST_F(QuellonImportTest, through_Fieldoras_merger_the_points_land_in_the_survey) {
  win::testing::ScopedServices services;
  (*services).utcOffsetMinutes = 0;
  (*services).now = [] {
    // Seconds since 1970 in UTC: 23:30:15 on 29 February 2024. With the offset of 0 set above,
    // this is also the local time expected in the messages.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1709249415));
  };
  ASSERT_EQ(Import(kShortBook), S_OK);

  const Strings messages = Messages();
  // Stops the test before the indexing below could run past the end of a short log.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[0], kStarted + "Thu Feb 29 23:30:15 2024\n");
  EXPECT_EQ(messages[1], "0 File to analyze: " + dir_.File("book.raw"));
  EXPECT_EQ(messages.back(),
            "0 Ovra Tallis's TDS Raw Data importer finished successfully at: Thu Feb 29 "
            "23:30:15 2024\n");

  // The measurement runs between OPS and 10, which are both stored already, so it adds no third
  // point.
  EXPECT_EQ(survey::converters::testing::StoredSurveyPointCount(target_.Get()), 2);
}

// Arguments are checked before the log is reset, so a refused call leaves the messages of an
// earlier import in place. "x.raw" is never written: the null checks must answer before the file
// is opened.
TEST_F(QuellonImportTest, bad_arguments_log_nothing) {
  EXPECT_EQ(converter_->Import("", target_.Get(), tracker_.Get(), VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(converter_->Import("x.raw", nullptr, tracker_.Get(), VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(converter_->Import("x.raw", target_.Get(), nullptr, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_TRUE(log_->Entries().empty());
  EXPECT_EQ(log_->ResetCount(), 0);
}

// Each case stops the import at another stage and compares the whole log, so a surplus message
// fails the test as much as a missing one.
TEST_F(QuellonImportTest, an_import_ending_early_logs_why) {
  struct Case {
    const char* name;
    std::string book;
    // Runs just before the import; null where the book alone causes the early end.
    std::function<void()> arrange;
    HRESULT result;
    Strings messages;  // after the start line
  };
  const std::string file = "0 File to analyze: " + dir_.File("book.raw");
  // The book has no MO record: the units it is read in are said.
  const std::string kFeetAssumed =
      "1 No MO record of the file names a distance unit: its distances are read in "
      "International Feet.";
  const std::string kGonAssumed =
      "1 No MO record of the file names an angle unit: its angles are read in gon.";
  const std::string kNoCoordinates =
      "2 The file holds no SP or OC record: no point has coordinates to import.";
  // The abort message has level 2 when reading the book fails or is cancelled, and level 0 when a
  // later step ends the import. The unit warnings come with the first record that has a handler,
  // so the empty file logs none, while the corrupt fourth line follows them.
  const Case cases[] = {
      {"no spatial reference",
       kShortBook,
       [] { com::testing::FailCall("Survey.SpatialReference", E_FAIL); },
       E_FAIL,
       {file, "2 Project Spatial Reference is not found"}},
      {"corrupt line",
       kShortBook + "S\r\n",
       nullptr,
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, "2 Line is corrupt: 4", "2 " + kAborted}},
      {"cancel while reading",
       kShortBook,
       [this] { tracker_->StopAtCall(2); },
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, "2 " + kAborted}},
      // Three lines read, then the first point.
      {"cancel before a point",
       kShortBook,
       [this] { tracker_->StopAtCall(4); },
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, "0 The user canceled the import", "0 " + kAborted}},
      {"cancel before a coordinate set",
       kShortBook,
       [this] { tracker_->StopAtCall(5); },
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, "0 The user canceled the import", "0 " + kAborted}},
      {"no point or occupy record",
       "LS,HI1.500,HR1.800\n",
       nullptr,
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, kNoCoordinates, "0 " + kAborted}},
      {"empty file", "", nullptr, E_FAIL, {file, kNoCoordinates, "0 " + kAborted}},
      {"failed merge",
       kShortBook,
       [this] {
         // The recording merger and its failing result stay in place for the cases after this one.
         // A case that needs the real merger must come earlier.
         RecordMerger();
         calls_.mergeResult = E_FAIL;
       },
       E_FAIL,
       {file, kFeetAssumed, kGonAssumed, "2 The merge of new and existing data failed.",
        "0 " + kAborted}},
      {"no merger class",
       kShortBook,
       [] { com::testing::FailCreation(CLSID_TLDataExMerger, REGDB_E_CLASSNOTREG); },
       E_UNEXPECTED,
       {file, kFeetAssumed, kGonAssumed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tracker for each case, since a stop set by one case would otherwise act on the next.
    // The lambdas capture `this` and so reach the new tracker, not the one present when the table
    // was built.
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    com::testing::ResetCreationFailures();
    if (c.arrange) c.arrange();
    EXPECT_EQ(Import(c.book), c.result);
    // The log object is shared by all cases, so this exact match also relies on each import
    // resetting it first.
    EXPECT_EQ(AfterStart(Messages()), c.messages);
    EXPECT_EQ(log_->ResetCount() > 0, true);
    // Injected call failures must end here, or the missing spatial reference of the first case
    // would stop all later ones.
    com::testing::ClearFailures();
  }
}

// The first line is a valid point, but the single "S" of the second is too short for a
// two-character record code. Reading must finish without error before a merger is created, so
// nothing of the first line can reach the survey.
TEST_F(QuellonImportTest, a_corrupt_line_makes_no_merger) {
  com::testing::ResetCreationFailures();
  EXPECT_EQ(Import("SP,PN1,N 1.0,E 2.0\nS\r\n"), E_FAIL);
  EXPECT_EQ(com::testing::CreationCount(CLSID_TLDataExMerger), 0);
}

// Imports the same book twice with one converter. The unchanged template gives one feature set;
// after mode 0 is set on it, there must be none.
TEST_F(QuellonImportTest, note_storage_mode_0_of_the_default_template_stores_notes_as_remarks) {
  RecordMerger();
  ASSERT_EQ(Import(kFieldBook), S_OK);
  EXPECT_EQ(SetsOfKind(calls_.container.Get(), survey::kDataSetKindSurveyFeature).size(), 1u);

  com::ComPtr<ISurveyFormat> format;
  com::ComPtr<ISurveyFormatTemplate> importDefault;
  ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(format.As<ISurveyFormatTemplates>()->DefaultTemplate(
                survey::kImportDirection, importDefault.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(importDefault.As<ITDSRawTemplate>()->SetNoteStorageMode(0), S_OK);
  // The converter is not made anew, so this import must pick up the changed template by itself.
  // The container examined below is the one recorded from this second run.
  ASSERT_EQ(Import(kFieldBook), S_OK);
  EXPECT_EQ(converter_->ImportState().noteStorageMode, 0);
  EXPECT_TRUE(SetsOfKind(calls_.container.Get(), survey::kDataSetKindSurveyFeature).empty());
}

}  // namespace
