// The SDR coordinate writer through the converter's Export: the records of each layout and
// unit, the read-back of a feet file, the set-up failures, the per-coordinate messages and the
// records left out rather than written out of their columns.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/ImportTarget.h"
#include "survey/sdr/SDRFormatConverter.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"
#include "surveycore/UnitCode.h"
#include "win/testing/ScopedTempDir.h"

namespace sdr_coordinate_writer_test {

using survey::converters::testing::Utm32North;
using Lines = std::vector<std::string>;

// 16 blanks end every coordinate record.
const std::string kRecordEnd = std::string(16, ' ') + "\r\n";

// A reference of the unknown coordinate system. As a target it leaves the values of a set
// unprojected, and as the reference of a set it offers no unit to convert from.
com::ComPtr<ISpatialReference> UnknownSystem() {
  com::ComPtr<ISpatialReference> unknown;
  EXPECT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  return unknown;
}

// EPSG 4326, so a set with this reference holds latitude and longitude in degrees, and its values
// have to be projected before they fit a UTM target.
com::ComPtr<ISpatialReference> Wgs84() {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  EXPECT_EQ(factory->CreateGeographicCoordinateSystem(4326, geographic.ReleaseAndGetAddressOf()),
            S_OK);
  return geographic.As<ISpatialReference>();
}

// UTM 32N with its false origin at 0, in feet on request.
com::ComPtr<ISpatialReference> Utm32NorthAtZero(bool feet) {
  com::ComPtr<ISpatialReference> reference = Utm32North(feet);
  auto projected = reference.As<IProjectedCoordinateSystem>();
  // With both offsets at 0 the metre and the feet variant differ by nothing but the scale of their
  // unit, so an expected value follows from one factor: 2000 feet are 609.6 m.
  EXPECT_EQ(projected->SetFalseEasting(0.0), S_OK);
  EXPECT_EQ(projected->SetFalseNorthing(0.0), S_OK);
  return reference;
}

// Each test fills container_ through Point, CoordinateSet and Coordinate, chooses layout, unit and
// target through Settings, then calls Export and compares the bytes of the file and the log with
// exact texts. The ASSERTs inside the helpers leave just the helper, not the test, so a failed
// helper shows up as a failure of its own followed by those of the test body.
class SdrCoordinateWriterTest : public ::testing::Test {
 protected:
  // The registration is checked first, since the objects made after it come from the class
  // registry. The container starts with the point set alone; a test adds its coordinate sets. If
  // an ASSERT fails here, gtest skips the test body.
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    ASSERT_EQ(com::MakeObject(&converter_), S_OK);
    ASSERT_EQ(com::MakeObject(&log_), S_OK);
    ASSERT_EQ(converter_->SetMessageLog(log_.Get()), S_OK);
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container_), S_OK);
    ASSERT_EQ(com::CreateObject(CLSID_TLPointDataSet, &points_), S_OK);
    ASSERT_EQ(container_->AddDataSet(points_.Get()), S_OK);
  }

  // Drops the failure a test arms with FailCreation, so that the next test creates its objects as
  // usual. gtest runs this even when an ASSERT has ended the test early.
  void TearDown() override { com::testing::ResetCreationFailures(); }

  // Changes the default export template of the converter's own format, so the choice holds for the
  // following exports and can be changed between two of them without touching unit, decimals or
  // target.
  void Layout(int32_t formatType) {
    com::ComPtr<ISurveyFormat> format;
    ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyFormatTemplate> exportTemplate;
    ASSERT_EQ(format.As<ISurveyFormatTemplates>()->DefaultTemplate(
                  survey::kExportDirection, exportTemplate.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(exportTemplate.As<ISDRFormatTemplate>()->SetFormatType(formatType), S_OK);
  }

  // Parameter item 7: the environment's reference of `code` and the decimals.
  void OutputUnit(int32_t code, int32_t decimals) {
    com::ComPtr<IScalarReferenceEnvironment> environment;
    ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment),
              S_OK);
    com::ComPtr<IScalarReference> unit;
    ASSERT_EQ(environment->PredefinedReference(code, unit.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(converter_->SetItem(7, unit.Get(), decimals), S_OK);
  }

  // Layout, unit and decimals, and the target spatial reference.
  void Settings(int32_t formatType, int32_t unitCode, int32_t decimals, ISpatialReference* target) {
    Layout(formatType);
    OutputUnit(unitCode, decimals);
    // For an export this setter gives the target reference, whatever its name says: without the
    // call Export stops with "No target spatial reference found".
    ASSERT_EQ(converter_->SetSourceSpatialReference(target), S_OK);
  }

  // Every call adds one more set to the container, and the container and the returned pointer
  // share it, so coordinates can still be added afterwards. With a null reference the set is left
  // without one.
  com::ComPtr<IDataObjectSet> CoordinateSet(ISpatialReference* reference) {
    com::ComPtr<IDataObjectSet> set;
    EXPECT_EQ(com::CreateObject(CLSID_TLCoordDataSet, &set), S_OK);
    if (reference) {
      EXPECT_EQ(set.As<ICoordDataSet>()->SetSpatialReference(reference), S_OK);
    }
    EXPECT_EQ(container_->AddDataSet(set.Get()), S_OK);
    return set;
  }

  // Makes a new point on every call, even for a name already used. A test that needs two
  // coordinates of one point has to keep the returned pointer.
  com::ComPtr<IDataObject> Point(const std::string& name) {
    com::ComPtr<IDataObject> point;
    EXPECT_EQ(points_->CreateDataObject(point.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(point.As<ITLSurveyPoint>()->SetName(name), S_OK);
    return point;
  }

  // A coordinate of the point in the set, related to it as the reader relates them.
  void Coordinate(IDataObjectSet* set, IDataObject* point, const com::Variant& northing,
                  const com::Variant& easting, const com::Variant& height) {
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    auto coordinate = object.As<ISurveyCoordinate>();
    // The setters take any Variant, a text such as "abc" or an empty one included. A value that is
    // no number therefore comes to light in Export, not here.
    ASSERT_EQ(coordinate->SetNorthing(northing), S_OK);
    ASSERT_EQ(coordinate->SetEasting(easting), S_OK);
    ASSERT_EQ(coordinate->SetHeight(height), S_OK);
    ASSERT_EQ(object->AddParent(point, -1), S_OK);
  }

  // An empty path stands for File(), the one file that Written reads. An export to another path,
  // such as /dev/full, is judged by its result and messages alone.
  HRESULT Export(const std::string& path = {}) {
    return converter_->Export(path.empty() ? File() : path, container_.Get(), tracker_.Get());
  }
  std::string File() const { return dir_.File("out.sdr"); }
  // Binary mode keeps the "\r\n" of the records. A file that does not exist also reads as "", so
  // an empty result means that no record was written, not that the file is there.
  std::string Written() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // One text per log entry, its level first. In these tests level 3 goes with a failed set-up, 2
  // with a failed write to the disk and 1 with a record left out while Export still returns S_OK.
  Lines Messages() const {
    Lines messages;
    for (const surveycore::MessageLog::Entry& entry : log_->Entries())
      messages.push_back(std::to_string(entry.level) + " " + entry.text);
    return messages;
  }

  // Declared first and so destroyed last: the COM objects held by the members below are released
  // before the registration ends.
  hosts::testing::ScopedServerRegistration servers_{FIELDORA_PATH};
  win::testing::ScopedTempDir dir_;
  com::ComPtr<survey::sdr::SDRFormatConverter> converter_;
  com::ComPtr<surveycore::MessageLog> log_;
  com::ComPtr<surveycore::CancelTracker> tracker_;
  // What Export is given. One test swaps it for an empty container and puts it back; points_ stays
  // the set of the first one.
  com::ComPtr<IDataExchangeContainer> container_;
  com::ComPtr<IDataObjectSet> points_;
};

const std::string kSdr20MeterHeader =
    "00NMSDR20           0000              111111\r\n06NM  1.000000\r\n";

// SDR20 gives the name 4 columns and each value 10, SDR33 gives 16 to both, and all are filled
// from the right: "P1" has two blanks before it in one and fourteen in the other.
TEST_F(SdrCoordinateWriterTest, a_point_is_written_in_the_columns_of_each_layout) {
  const auto utm = Utm32North();
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 2, utm.Get());
  Coordinate(CoordinateSet(utm.Get()).Get(), Point("P1").Get(), 1000.0, 2000.0, 10.0);
  ASSERT_EQ(Export(), S_OK) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Written(), kSdr20MeterHeader + "08NM  P1   1000.00   2000.00     10.00" + kRecordEnd);

  // Only the layout changes; unit, decimals and target remain from Settings. The second export
  // replaces the file, so the text expected below holds nothing of the first.
  Layout(survey::sdr::kSdr33Layout);
  ASSERT_EQ(Export(), S_OK);
  EXPECT_EQ(Written(),
            "00NMSDR33           0000              111111\r\n"
            "06NM        1.000000\r\n"
            "08NM              P1         1000.00         2000.00           10.00" +
                kRecordEnd);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SdrCoordinateWriterTest, a_feet_file_declares_its_feet_and_reads_back_to_its_values) {
  const auto utm = Utm32North();
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitFoot, 2, utm.Get());
  // A foot here is 1200/3937 m: 600000 m become 1968500 feet, 1200 m become 3937 and 12 m become
  // 39.37. "1968500.00" has ten characters and fills its field, so it follows the name without a
  // blank, and the read-back shows that the columns alone separate the two.
  Coordinate(CoordinateSet(utm.Get()).Get(), Point("P1").Get(), 600000.0, 1200.0, 12.0);
  ASSERT_EQ(Export(), S_OK) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Written(),
            "00NMSDR20           0000              121211\r\n06NM  1.000000\r\n"
            "08NM  P11968500.00   3937.00     39.37" +
                kRecordEnd);

  survey::sdr::SdrReader reader;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader.container), S_OK);
  // Origin and target are the reference the values were written in, so the read-back should differ
  // from the input by the change from feet to metres and nothing else.
  reader.targetSpatialReference = reader.originSpatialReference = utm;
  com::ComPtr<IScalarReferenceEnvironment> environment;
  ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  com::ComPtr<IScalarReference> meter, radian;
  ASSERT_EQ(
      environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf()),
      S_OK);
  ASSERT_EQ(
      environment->PredefinedReference(surveycore::kUnitRadian, radian.ReleaseAndGetAddressOf()),
      S_OK);
  ASSERT_EQ(meter->Base(reader.meterBase.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(radian->Base(reader.radiansBase.ReleaseAndGetAddressOf()), S_OK);
  survey::sdr::TextLineReader lines;
  ASSERT_EQ(lines.Open(File(), 0), S_OK);
  ASSERT_EQ(reader.ReadSdrFile(lines, tracker_.Get()), S_OK);
  com::Bstr unitName;
  // The unit is known to the reader only from the header, so this checks the code the writer put
  // there.
  reader.FileDistanceUnit()->Name(&unitName);
  EXPECT_EQ(unitName.str(), "Feet");

  com::ComPtr<IDataObjectSet> coordinates;
  ASSERT_EQ(reader.GetDataSet(survey::sdr::kSdrCoordinateSet, &coordinates), S_OK);
  com::ComPtr<IDataObject> object;
  ASSERT_EQ(coordinates->Item(0, object.ReleaseAndGetAddressOf()), S_OK);
  auto coordinate = object.As<ISurveyCoordinate>();
  com::Variant northing, easting, height;
  coordinate->Northing(&northing);
  coordinate->Easting(&easting);
  coordinate->Height(&height);
  // Rounding to hundredths of a foot can cost up to 0.005 feet, about 1.5 mm. These three values
  // are exact in hundredths of a foot, which is why 1 mm is enough here.
  EXPECT_NEAR(northing.dblVal, 600000.0, 1e-3);
  EXPECT_NEAR(easting.dblVal, 1200.0, 1e-3);
  EXPECT_NEAR(height.dblVal, 12.0, 1e-3);
}

// The checks run in a fixed order: unit, target reference, then the unit converter. Each step
// below supplies what the step before lacked, so exactly one new message is due each time. The
// coordinate is there so that an empty file cannot be put down to an empty container.
TEST_F(SdrCoordinateWriterTest, a_set_up_failure_writes_nothing) {
  const auto utm = Utm32North();
  Coordinate(CoordinateSet(utm.Get()).Get(), Point("P1").Get(), 1.0, 2.0, 3.0);
  Layout(survey::sdr::kSdr20Layout);
  // No unit has been set at all, which gives the longer text with an error code.
  EXPECT_EQ(Export(), E_FAIL);
  EXPECT_EQ(Messages(), (Lines{"3 Selected coordinate unit is not supported (projected CS only). "
                               "Error: 0x80004005"}));
  EXPECT_EQ(Written(), "");

  log_->Reset();
  // A radian is a valid scalar reference but no unit of length; it is refused with a shorter text
  // that carries no code.
  OutputUnit(surveycore::kUnitRadian, 2);
  EXPECT_EQ(Export(), E_FAIL);
  EXPECT_EQ(Messages(), (Lines{"3 Selected coordinate unit is not supported"}));

  log_->Reset();
  OutputUnit(surveycore::kUnitMeter, 2);
  EXPECT_EQ(Export(), E_FAIL);
  EXPECT_EQ(Messages(), (Lines{"3 No target spatial reference found. Error: 0x80004005"}));

  log_->Reset();
  ASSERT_EQ(converter_->SetSourceSpatialReference(utm.Get()), S_OK);
  // The message keeps the code of the failed creation, 0x8007000e for E_OUTOFMEMORY, while Export
  // itself returns E_UNEXPECTED.
  com::testing::FailCreation(surveycore::ScalarValueConverter::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(Export(), E_UNEXPECTED);
  EXPECT_EQ(Messages(),
            (Lines{"3 ScalarValueConverter could not be co-created. Error: 0x8007000e"}));
  EXPECT_EQ(Written(), "");
}

TEST_F(SdrCoordinateWriterTest,
       each_point_moves_the_progress_and_a_bad_value_leaves_out_its_record) {
  const auto utm = Utm32North();
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 2, utm.Get());
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);
  const auto set = CoordinateSet(utm.Get());
  Coordinate(set.Get(), Point("P1").Get(), 1.0, 2.0, 3.0);
  // A text that is no number costs this one record, with a type mismatch in the log, while the
  // empty Variants of P3 are written as 0.00.
  Coordinate(set.Get(), Point("P2").Get(), 1.0, "abc", 3.0);
  Coordinate(set.Get(), Point("P3").Get(), 4.0, com::Variant(), com::Variant());
  ASSERT_EQ(Export(), S_OK);
  // Whole percents of three coordinates, rounded down: 100/3 is 33, 200/3 is 66, 300/3 is 100. P2
  // counts although its record is left out.
  EXPECT_EQ(progressor->Positions(), (std::vector<int32_t>{33, 66, 100}));
  EXPECT_EQ(Messages(), (Lines{"1 Line No: 4 Variant (Easting) type change to double failed. "
                               "Error: 0x80020005"}));
  EXPECT_EQ(Written(), kSdr20MeterHeader + "08NM  P1      1.00      2.00      3.00" + kRecordEnd +
                           "08NM  P3      0.00      0.00      0.00" + kRecordEnd);
}

TEST_F(SdrCoordinateWriterTest, a_stop_an_empty_container_and_a_full_disk) {
  const auto utm = Utm32North();
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 2, utm.Get());
  // Keeps the first container alive while container_ points to an empty one. points_ belongs to
  // the first, so it has to be back before Point is used again.
  com::ComPtr<IDataExchangeContainer> full = container_;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container_), S_OK);
  // Nothing to export is a success and not even the header is written.
  EXPECT_EQ(Export(), S_OK);
  EXPECT_EQ(Written(), "");

  container_ = full;
  Coordinate(CoordinateSet(utm.Get()).Get(), Point("P1").Get(), 1.0, 2.0, 3.0);
  // The tracker reports the stop at its first query, so Export ends with E_ABORT before any output
  // and without a message, a stop being no error.
  tracker_->StopAtCall(1);
  EXPECT_EQ(Export(), E_ABORT);
  EXPECT_EQ(Written(), "");
  EXPECT_TRUE(Messages().empty());

  // 0 takes the stop away again. On Linux every write to /dev/full fails for lack of space, which
  // gives the disk message without filling a real disk.
  tracker_->StopAtCall(0);
  EXPECT_EQ(Export("/dev/full"), E_FAIL);
  EXPECT_EQ(Messages(), (Lines{"2 There is not enough space on the disk."}));
}

TEST_F(SdrCoordinateWriterTest, a_projected_value_is_converted_once_from_the_target_unit) {
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 3, Utm32NorthAtZero(false).Get());
  Coordinate(CoordinateSet(Utm32NorthAtZero(true).Get()).Get(), Point("P1").Get(), 2000.0, 1000.0,
             10.0);
  ASSERT_EQ(Export(), S_OK) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Written(), kSdr20MeterHeader + "08NM  P1   609.600   304.800     3.048" + kRecordEnd);
}

// The set in feet comes first on purpose: 10 feet give 3.05 m. Were its unit kept for the second
// set, the same record would appear twice. Instead that set has no unit to convert from, its
// coordinate is reported and left out, and the export still succeeds.
TEST_F(SdrCoordinateWriterTest, a_set_without_a_unit_never_takes_an_earlier_sets) {
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 2, UnknownSystem().Get());
  const auto point = Point("P1");
  Coordinate(CoordinateSet(Utm32North(true).Get()).Get(), point.Get(), 10.0, 20.0, 30.0);
  Coordinate(CoordinateSet(UnknownSystem().Get()).Get(), point.Get(), 10.0, 20.0, 30.0);
  ASSERT_EQ(Export(), S_OK);
  EXPECT_EQ(Messages(), (Lines{"1 Line No: 4 Coordinate conversion (Easting) to target unit "
                               "failed. Error: 0x8000ffff"}));
  EXPECT_EQ(Written(), kSdr20MeterHeader + "08NM  P1      3.05      6.10      9.14" + kRecordEnd);
}

// With four decimals the largest value that fits ten columns is 99999.9999. "P1234" exceeds the
// four columns of a name, 1000000.0000 needs twelve characters and 1e300 about three hundred. A
// record written too wide would shift the fields after it, and a reader that cuts by columns would
// take wrong values without noticing.
TEST_F(SdrCoordinateWriterTest, a_record_that_would_leave_its_columns_is_left_out) {
  const auto utm = Utm32North();
  Settings(survey::sdr::kSdr20Layout, surveycore::kUnitMeter, 4, utm.Get());
  const auto set = CoordinateSet(utm.Get());
  Coordinate(set.Get(), Point("P1234").Get(), 1.0, 2.0, 3.0);
  Coordinate(set.Get(), Point("P2").Get(), 1000000.0, 2.0, 3.0);
  Coordinate(set.Get(), Point("P3").Get(), 1.0, 2.0, 3.0);
  Coordinate(set.Get(), Point("P4").Get(), 1e300, 2.0, 3.0);
  // Latitude 100 lies outside the target projection's domain.
  Coordinate(CoordinateSet(Wgs84().Get()).Get(), Point("P5").Get(), 100.0, 9.0, 3.0);
  ASSERT_EQ(Export(), S_OK);
  const std::string layout = " cannot be written in the SDR20 layout.";
  EXPECT_EQ(Messages(), (Lines{"1 Line No: 3 Coordinate of point P1234" + layout,
                               "1 Line No: 3 Coordinate of point P2" + layout,
                               "1 Line No: 4 Coordinate of point P4" + layout,
                               "1 Line No: 4 Coordinate of point P5" + layout}));
  EXPECT_EQ(Written(),
            "00NMSDR20           0000              111111\r\n06NM  1.000000\r\n"
            "08NM  P3    1.0000    2.0000    3.0000" +
                kRecordEnd);
}

}  // namespace sdr_coordinate_writer_test
