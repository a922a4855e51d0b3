// The SDR import driver: the field book through the merger, a second import on the same
// converter starting clean, and every way an import ends early with what it logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Workspaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/ImportTarget.h"
#include "survey/converters/testing/RecordingMerger.h"
#include "survey/converters/testing/SdrBooks.h"
#include "survey/sdr/SDRFormatConverter.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using survey::converters::testing::MergerCalls;
using survey::sdr::testing::BookHeader;
using survey::sdr::testing::FieldBook;
using survey::sdr::testing::kSdr33Book;
using survey::sdr::testing::Sdr33;
using ImportMessages = std::vector<std::string>;

// Each test gets its own workspace, target survey, log, tracker and converter, so only the merger
// differs between tests: the registered one by default, or a recorder once RecordMerger is called.
// Expected texts compare whole log entries, so a change of wording or level in the converter shows
// up here.
class SdrImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    ASSERT_TRUE(servers_.RegisterAlso(CALCORA_PATH));
    workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
    target_ = survey::converters::testing::NewTargetSurvey(
        workspace_.Get(), "Survey", survey::converters::testing::Utm32North().Get());
    ASSERT_TRUE(target_);
    ASSERT_EQ(com::MakeObject(&log_), S_OK);
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    converter_ = NewConverter(true);
    ASSERT_TRUE(converter_);
  }

  // gtest calls this even when an assertion in SetUp failed, so it relies on nothing SetUp made.
  // The recorder is registered outside the fixture and would otherwise still stand in for the
  // merger in the next test.
  void TearDown() override {
    if (recording_) survey::converters::testing::RevokeRecordingMerger();
    com::testing::ResetCreationFailures();
  }

  // A converter with the test's log, its format's origin UTM 32N when `withOrigin`.
  com::ComPtr<survey::sdr::SDRFormatConverter> NewConverter(bool withOrigin) {
    com::ComPtr<survey::sdr::SDRFormatConverter> converter;
    EXPECT_EQ(com::MakeObject(&converter), S_OK);
    EXPECT_EQ(converter->SetMessageLog(log_.Get()), S_OK);
    com::ComPtr<ISurveyFormat> format;
    // The origin is set on the format object the converter hands out, and the converter reads it
    // from there at import. A converter left without one ends the import with an error, which the
    // "no origin" case below relies on.
    EXPECT_EQ(converter->Format(format.ReleaseAndGetAddressOf()), S_OK);
    if (withOrigin) {
      EXPECT_EQ(format.As<IFormatOrigin>()->SetSpatialReference(
                    survey::converters::testing::Utm32North().Get()),
                S_OK);
    }
    return converter;
  }

  // Call this before Import, since the merger is created during the import. The flag tells
  // TearDown that there is a registration to revoke.
  void RecordMerger() {
    survey::converters::testing::RegisterRecordingMerger();
    recording_ = true;
  }

  HRESULT Import(const std::string& book) {
    const std::string path = dir_.File("book.sdr");
    // The stream is a temporary, destroyed at the end of this statement, so the book is flushed
    // and closed before Import opens it. Binary mode keeps the line ends as the test wrote them,
    // and truncation keeps a shorter second book from ending in the tail of the first.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << book;
    return converter_->Import(path, target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }

  // Gives each entry as its level, a space and its text, such as "3 Could not open source file.",
  // so one comparison checks severity, wording and order.
  ImportMessages Messages() const {
    ImportMessages messages;
    for (const surveycore::MessageLog::Entry& entry : log_->Entries())
      messages.push_back(std::to_string(entry.level) + " " + entry.text);
    return messages;
  }

  // Members are destroyed in reverse order. The registration comes first so that it outlasts the
  // COM pointers below, and the directory precedes the workspace so that the workspace is released
  // before its folder goes.
  hosts::testing::ScopedServerRegistration servers_{FIELDORA_PATH};
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<ISurvey> target_;
  com::ComPtr<surveycore::MessageLog> log_;
  com::ComPtr<surveycore::CancelTracker> tracker_;
  com::ComPtr<survey::sdr::SDRFormatConverter> converter_;
  // A reference to the recorder's shared record, so a test sets the merge result through it before
  // an import and reads the calls from it afterwards.
  MergerCalls& calls_ = survey::converters::testing::RecordedMergerCalls();
  bool recording_ = false;
};

// The kinds of a container's sets, in ascending order.
std::vector<int32_t> SetKinds(IDataExchangeContainer* container) {
  std::vector<int32_t> kinds;
  int32_t count = 0;
  container->Count(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObjectSet> set;
    // A set that fails to report its kind shows up as -1 instead of repeating the kind before it.
    int32_t kind = -1;
    container->Item(i, set.ReleaseAndGetAddressOf());
    set->Kind(&kind);
    kinds.push_back(kind);
  }
  // Sorting makes the comparison independent of the order in which the sets were added. The
  // expected lists must therefore be in ascending order too.
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

// The four sets of an import.
const std::vector<int32_t> kSdrImportSetKinds = {
    survey::kDataSetKindSurveyPoint, survey::kDataSetKindCoordinate,
    survey::kDataSetKindPolarMeasurement, survey::kDataSetKindInstrumentSetup};

TEST_F(SdrImportTest, the_book_goes_to_the_merger_with_the_converter_as_its_settings) {
  RecordMerger();
  // S_FALSE is a success code other than S_OK, so getting it back proves that Import returns the
  // merger's own result.
  calls_.mergeResult = S_FALSE;
  EXPECT_EQ(Import(FieldBook(kSdr33Book)), S_FALSE);

  EXPECT_EQ(calls_.names,
            (ImportMessages{"SetDataContainer", "SetMessageLog", "SetImportSettings", "MergeAll"}));
  ASSERT_TRUE(calls_.container);
  EXPECT_EQ(SetKinds(calls_.container.Get()), kSdrImportSetKinds);
  EXPECT_EQ(calls_.log.Get(), static_cast<IMessageLog*>(log_.Get()));
  // The settings arrive through another interface of the converter, whose pointer value may
  // differ, so COM identity is compared instead of raw pointers.
  EXPECT_TRUE(com::IsSameObject(calls_.settings.Get(), converter_->ControllingUnknown()));
  EXPECT_EQ(calls_.target.Get(), target_.Get());
  EXPECT_FALSE(calls_.handler);
  EXPECT_EQ(calls_.tracker.Get(), static_cast<ITrackCancel*>(tracker_.Get()));
  EXPECT_EQ(calls_.flag, VARIANT_TRUE);
}

TEST_F(SdrImportTest, through_Fieldoras_merger_the_points_land_in_the_survey) {
  ASSERT_EQ(Import(FieldBook(kSdr33Book)), S_OK) << ::testing::PrintToString(Messages());

  // The four are S1, its backsight 49, and P1 and P2. The book gives 49 no coordinates, yet it is
  // stored as well.
  EXPECT_EQ(survey::converters::testing::StoredSurveyPointCount(target_.Get()), 4);
}

TEST_F(SdrImportTest, a_station_without_measurements_is_stored_with_its_coordinates) {
  ASSERT_EQ(Import(BookHeader(kSdr33Book, '1', '1') + "\n" +
                   Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"}) + "\n" +
                   Sdr33("08KI", {"P1", "1100", "2100", "11"}) + "\n" +
                   Sdr33("08KI", {"P2", "1200", "2200", "12"}) + "\n"),
            S_OK)
      << ::testing::PrintToString(Messages());
  EXPECT_EQ(survey::converters::testing::StoredSurveyPointCount(target_.Get()), 3);
}

// As a TDS import does, one warning names the points the merge left without map geometry: P1 and
// P2 are shot from S1, which sights no point with a position, so neither is placed.
TEST_F(SdrImportTest, the_points_left_without_map_geometry_are_named) {
  ASSERT_EQ(Import(BookHeader(kSdr33Book, '1', '1') + "\n" +
                   Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"}) + "\n" +
                   Sdr33("09F1", {"S1", "P1", "100", "90", "30"}) + "\n" +
                   Sdr33("09F1", {"S1", "P2", "50", "90", "60"}) + "\n" +
                   Sdr33("08KI", {"P3", "1100", "2100", "11"}) + "\n"),
            S_OK);
  const ImportMessages messages = Messages();
  // Counting the exact text lets other messages stand in the log, but S1 and P3, which have
  // coordinates, must not be among the names.
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "1 A point got no map geometry. (\u00D72) Points: P1, P2"),
            1)
      << ::testing::PrintToString(messages);
}

TEST_F(SdrImportTest, a_second_import_starts_clean_and_an_export_lends_its_container) {
  RecordMerger();
  // A book in feet from S1.
  ASSERT_EQ(Import(BookHeader(kSdr33Book, '1', '2') + "\n" +
                   Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"}) + "\n"),
            S_OK);

  // A host's container through an export.
  com::ComPtr<IDataExchangeContainer> hostContainer;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &hostContainer), S_OK);
  com::ComPtr<IDataObjectSet> hostSet;
  ASSERT_EQ(com::CreateObject(CLSID_TLPointDataSet, &hostSet), S_OK);
  ASSERT_EQ(hostContainer->AddDataSet(hostSet.Get()), S_OK);
  // The export is expected to fail. It is here to hand the converter a foreign container, which
  // the next import must neither fill nor pass to the merger.
  EXPECT_EQ(converter_->Export(dir_.File("out.sdr"), hostContainer.Get(), tracker_.Get()), E_FAIL);

  // A book in meters whose observation from S1 comes first: S1 is no current station of this
  // book, and its coordinate is not converted; its setup is named as unplaced.
  log_->Reset();
  ASSERT_EQ(Import(BookHeader(kSdr33Book, '1', '1') + "\n" +
                   Sdr33("09F1", {"S1", "P1", "100", "90", "30"}) + "\n" +
                   Sdr33("08KI", {"P5", "100", "200", "3"}) + "\n"),
            S_OK);
  // The first warning appears only if the station S1 of the first book was forgotten; had it
  // stayed current, the observation would have joined its setup.
  EXPECT_EQ(Messages(),
            (ImportMessages{"1 Can not find current QMXSetup. Data might not be correct",
                            "1 A point got no map geometry. (\u00D72) Points: S1, P1",
                            "1 The setup on S1 is not placed: the book gives its station no "
                            "coordinates, and no setup sights it. Its shots are not placed."}));
  EXPECT_EQ(SetKinds(calls_.container.Get()), kSdrImportSetKinds);
  EXPECT_FALSE(com::IsSameObject(calls_.container.Get(), hostContainer.Get()));
  com::ComPtr<IEnumDataObjectSet> coordinateSets;
  ASSERT_EQ(calls_.container->DataSetsOfKind(survey::kDataSetKindCoordinate,
                                             coordinateSets.ReleaseAndGetAddressOf()),
            S_OK);
  com::ComPtr<IDataObjectSet> coordinates;
  ASSERT_EQ(coordinateSets->Next(coordinates.ReleaseAndGetAddressOf()), S_OK);
  int32_t count = 0;
  coordinates->Count(&count);
  // P5 is the only coordinate. A second one would be S1's, left over from the first book.
  ASSERT_EQ(count, 1);
  com::ComPtr<IDataObject> coordinate;
  coordinates->Item(0, coordinate.ReleaseAndGetAddressOf());
  com::Variant easting, northing, height;
  auto values = coordinate.As<ISurveyCoordinate>();
  values->Easting(&easting);
  values->Northing(&northing);
  values->Height(&height);
  // The record gives northing before easting, so 100, 200 reads as easting 200 and northing 100.
  // With the first book's feet still in force they would be about 60.96 and 30.48.
  EXPECT_EQ(easting, com::Variant(200.0));
  EXPECT_EQ(northing, com::Variant(100.0));
  EXPECT_EQ(height, com::Variant(3.0));

  // The host's container is as it was.
  EXPECT_EQ(SetKinds(hostContainer.Get()), (std::vector<int32_t>{survey::kDataSetKindSurveyPoint}));
  com::ComPtr<IDataObjectSet> kept;
  ASSERT_EQ(hostContainer->Item(0, kept.ReleaseAndGetAddressOf()), S_OK);
  // The same set object, not merely one of the same kind.
  EXPECT_EQ(kept.Get(), hostSet.Get());
}

TEST_F(SdrImportTest, an_import_that_cannot_start_or_read_ends_without_a_merger) {
  EXPECT_EQ(converter_->Import("x.sdr", nullptr, tracker_.Get(), VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(converter_->Import("x.sdr", target_.Get(), nullptr, VARIANT_TRUE), E_INVALIDARG);
  // No file x.sdr was written, so the empty log also shows that the arguments are checked before
  // the file is opened.
  EXPECT_TRUE(Messages().empty());

  struct ImportEndCase {
    const char* name;
    bool withOrigin;
    std::string book;  // none: no file
    ImportMessages messages;
  };
  const ImportEndCase cases[] = {
      {"missing file", true, "", {"3 Could not open source file."}},
      {"no header",
       true,
       "a\nb\n",
       {"3 Line No: 3. Failed to read header line from file. Error: 0x80004005"}},
      {"no origin",
       false,
       FieldBook(kSdr33Book),
       {"3 No origin spatial reference found. Error: 0x0"}},
  };
  for (const ImportEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_->Reset();
    com::testing::ResetCreationFailures();
    // A fresh converter for each case, so that an origin set for one does not carry over to the
    // next.
    converter_ = NewConverter(c.withOrigin);
    const std::string path = dir_.File(std::string(c.name) + ".sdr");
    if (!c.book.empty()) std::ofstream(path, std::ios::binary) << c.book;
    EXPECT_EQ(converter_->Import(path, target_.Get(), tracker_.Get(), VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(Messages(), c.messages);
    // Each of these failures comes before the merger is created, so the target survey is not
    // touched by a merge.
    EXPECT_EQ(com::testing::CreationCount(CLSID_TLDataExMerger), 0);
  }
}

}  // namespace
