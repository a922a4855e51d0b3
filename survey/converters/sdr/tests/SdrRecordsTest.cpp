// The records of an SDR book: points, shapes, coordinates in the target's unit, the setups
// stations open, the measurements of back bearings and observations, and the messages of bad
// fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "SdrLogMessages.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/SdrBooks.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataObjects.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/MessageLog.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/TLSurveyObjects.h"
#include "surveycore/UnitCode.h"
#include "win/Locale.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using survey::sdr::SdrReader;

using survey::sdr::testing::BookHeader;
using survey::sdr::testing::FieldBook;
using survey::sdr::testing::kSdr2xBook;
using survey::sdr::testing::kSdr33Book;
using survey::sdr::testing::Sdr33;
using survey::sdr::testing::SdrBookLayout;

class SdrRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader_.container), S_OK);
    com::ComPtr<ISpatialReferenceFactory> factory;
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    com::ComPtr<IProjectedCoordinateSystem> utm;
    ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
    reader_.targetSpatialReference = utm.As<ISpatialReference>();
    reader_.originSpatialReference = reader_.targetSpatialReference;
    com::ComPtr<IScalarReferenceEnvironment> environment;
    ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment),
              S_OK);
    ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitMeter,
                                               reader_.meterBase.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitRadian,
                                               reader_.radiansBase.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(com::MakeObject(&log_), S_OK);
    reader_.log = log_;
  }

  // The header of a book in meters (distance code 1) or feet (2), read from a file.
  void Header(const std::string& version, char distanceCode) {
    std::string header = "00NM" + version;
    header.resize(40, ' ');
    header += std::string("1") + distanceCode;
    const std::string path = dir_.File("header.sdr");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << header << "\n";
    survey::sdr::TextLineReader lines;
    ASSERT_EQ(lines.Open(path, 0), S_OK);
    ASSERT_EQ(reader_.ReadSdrHeader(lines), S_OK);
  }

  com::ComPtr<IDataObject> Point(const std::string& name) {
    com::ComPtr<IDataObject> point;
    bool found = false;
    EXPECT_EQ(reader_.FindOrCreatePoint(name, &point, &found), S_OK);
    EXPECT_TRUE(found) << name;
    return point;
  }

  // "x y z" of a point's shape, or "<none>".
  std::string Shape(const std::string& name) {
    com::ComPtr<IGeometry> shape;
    Point(name).As<IPointData>()->Geometry(shape.ReleaseAndGetAddressOf());
    com::ComPtr<IPoint> point;
    if (!shape || FAILED(shape.As(&point))) return "<none>";
    double x = 0, y = 0, z = 0;
    point->X(&x);
    point->Y(&y);
    point->Z(&z);
    char text[96];
    snprintf(text, sizeof text, "%.7f %.7f %.7f", x, y, z);
    return text;
  }

  // "E N H" of every coordinate related to the point, in order.
  std::vector<std::string> Coordinates(const std::string& name) {
    std::vector<std::string> found;
    com::ComPtr<IDataObjectSet> set;
    if (FAILED(reader_.GetDataSet(survey::sdr::kSdrCoordinateSet, &set))) return found;
    com::ComPtr<IEnumDataObject> related;
    set->ObjectsOfParentInRole(Point(name).Get(), -1, related.ReleaseAndGetAddressOf());
    for (com::ComPtr<IDataObject> object;
         related && related->Next(object.ReleaseAndGetAddressOf()) == S_OK && object;) {
      com::Variant e, n, h;
      auto coordinate = object.As<ISurveyCoordinate>();
      coordinate->Easting(&e);
      coordinate->Northing(&n);
      coordinate->Height(&h);
      // An unknown value shows as "-".
      std::string text;
      for (const com::Variant* value : {&e, &n, &h}) {
        char number[32] = "-";
        if (!value->IsEmpty()) snprintf(number, sizeof number, "%.7f", value->dblVal);
        text += (text.empty() ? "" : " ") + std::string(number);
      }
      found.push_back(text);
    }
    return found;
  }

  std::vector<std::string> Messages() const { return LogMessages(*log_.Get()); }

  hosts::testing::ScopedServerRegistration fieldora_{FIELDORA_PATH};
  win::testing::ScopedTempDir dir_;
  com::ComPtr<surveycore::MessageLog> log_;
  SdrReader reader_;
};

TEST_F(SdrRecordsTest, a_station_gives_its_point_shape_coordinate_and_setup) {
  Header("SDR33", '1');
  ASSERT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"})), S_OK);
  EXPECT_EQ(Shape("S1"), "2000.0000000 1000.0000000 10.0000000");
  EXPECT_EQ(Coordinates("S1"), (std::vector<std::string>{"2000.0000000 1000.0000000 10.0000000"}));
  ASSERT_TRUE(reader_.currentSetup);
  EXPECT_TRUE(reader_.newSetup);
  EXPECT_EQ(reader_.currentStationName, "S1");
  com::Variant height;
  reader_.currentSetup.As<IInstrumentSetup>()->InstrumentHeight(&height);
  EXPECT_EQ(height, com::Variant(1.5));
  com::ComPtr<IDataObject> station;
  int32_t role = 0;
  ASSERT_EQ(reader_.currentSetup->Parent(0, station.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_EQ(station.Get(), Point("S1").Get());
  EXPECT_EQ(role, 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SdrRecordsTest, coordinates_in_feet_are_stored_in_the_target_meters) {
  Header("SDR33", '2');
  ASSERT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"})), S_OK);
  // 0.3048006096012192 m to the foot, by hand.
  EXPECT_EQ(Shape("S1"), "609.6012192 304.8006096 3.0480061");
  EXPECT_EQ(Coordinates("S1"), (std::vector<std::string>{"609.6012192 304.8006096 3.0480061"}));

  // The point just observed keeps the coordinates the instrument stored for it, height and all;
  // the first shape of a name stays, and a second position far off is kept beside the first
  // (and said: the merge places the point by it).
  reader_.lastTargetName = "P1";
  ASSERT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P1", "100", "200", "10"})), S_OK);
  EXPECT_EQ(Shape("P1"), "60.9601219 30.4800610 3.0480061");
  EXPECT_EQ(Coordinates("P1"), (std::vector<std::string>{"60.9601219 30.4800610 3.0480061"}));
  reader_.lastTargetName = "P9";
  ASSERT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P1", "1000", "2000", "0"})), S_OK);
  EXPECT_EQ(Shape("P1"), "60.9601219 30.4800610 3.0480061");
  EXPECT_EQ(Coordinates("P1"), (std::vector<std::string>{"60.9601219 30.4800610 3.0480061",
                                                         "609.6012192 304.8006096 0.0000000"}));
}

TEST_F(SdrRecordsTest, target_heights_and_blank_coordinates) {
  Header("SDR33", '1');
  ASSERT_EQ(reader_.ReadTargetHeight(Sdr33("03NM", {"1.6"})), S_OK);
  EXPECT_EQ(reader_.targetHeight, 1.6);
  // A line that ends inside the field, as instruments write it: the columns past its end are
  // blank.
  ASSERT_EQ(reader_.ReadTargetHeight("03NM1.50000000"), S_OK);
  EXPECT_EQ(reader_.targetHeight, 1.5);
  ASSERT_EQ(reader_.ReadTargetHeight("03NM"), S_OK);
  EXPECT_EQ(reader_.targetHeight, 0.0);
  EXPECT_EQ(reader_.ReadTargetHeight("03NM1.5x"), E_FAIL);
  ASSERT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P5", "", "", ""})), S_OK);
  EXPECT_EQ(Shape("P5"), "<none>");
  EXPECT_TRUE(Coordinates("P5").empty());
}

TEST_F(SdrRecordsTest, a_blank_field_is_unknown_and_said_never_zero) {
  Header("SDR33", '1');
  // A station without elevation (line 2, after the header): its coordinate has none, its shape
  // no height.
  ASSERT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000", "2000", "", "1.5"})), S_OK);
  EXPECT_EQ(Coordinates("S1"), (std::vector<std::string>{"2000.0000000 1000.0000000 -"}));
  com::ComPtr<IGeometry> shape;
  Point("S1").As<IPointData>()->Geometry(shape.ReleaseAndGetAddressOf());
  ASSERT_TRUE(shape);
  double z = 0;
  shape.As<IPoint>()->Z(&z);
  EXPECT_TRUE(std::isnan(z));
  // A coordinate without northing: no shape at northing 0, the easting and height kept.
  reader_.lastTargetName = "P9";
  ASSERT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P2", "", "2100", "11"})), S_OK);
  EXPECT_EQ(Shape("P2"), "<none>");
  EXPECT_EQ(Coordinates("P2"), (std::vector<std::string>{"2100.0000000 - 11.0000000"}));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "1 Line No: 2 The height field is empty: the point is stored without it.",
                "1 Line No: 2 The northing field is empty: the point is stored without it."}));
  // A later record that gives the point a place shapes it; its first coordinate stays.
  ASSERT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P2", "1200", "2200", "12"})), S_OK);
  EXPECT_EQ(Shape("P2"), "2200.0000000 1200.0000000 12.0000000");
  EXPECT_EQ(Coordinates("P2"), (std::vector<std::string>{"2100.0000000 - 11.0000000"}));
}

TEST_F(SdrRecordsTest, a_bad_field_fails_the_record_with_its_message) {
  Header("SDR33", '1');
  EXPECT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000.0X", "2000", "10", "1.5"})),
            E_FAIL);
  EXPECT_EQ(reader_.ReadCoordinateRecord(Sdr33("08KI", {"P1", "1", "2,5", "3"})), E_FAIL);
  // An SDR2x 08 of 37 characters: its height field ends outside the line.
  SdrReader sdr2x;
  sdr2x.log = log_;
  sdr2x.container = reader_.container;
  ASSERT_EQ(sdr2x.ParseSdrHeader("00NMSDR20           1234567890123456789011"), S_OK);
  EXPECT_EQ(sdr2x.ReadCoordinateRecord("08KIP2  1000.000002000.0000010.000000"), E_FAIL);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "3 Failed to get QMXSetup Point northing data. Error: 0x80004005",
                            "3 Failed to get easting data. Error; 0x80004005",
                            "3 Failed to get height data. Error: 0x80004005"}));
}

// The parents of a data object as "role name" (a setup's name is "setup").
std::vector<std::string> Parents(IDataObject* object) {
  std::vector<std::string> parents;
  int32_t count = 0;
  object->ParentCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> parent;
    int32_t role = 0;
    object->Parent(i, parent.ReleaseAndGetAddressOf(), &role);
    com::ComPtr<ITLSurveyPoint> point;
    com::Bstr name;
    if (SUCCEEDED(parent.As(&point))) point->Name(&name);
    parents.push_back(std::to_string(role) + " " + (point ? name.str() : "setup"));
  }
  return parents;
}

TEST_F(SdrRecordsTest, a_station_its_back_bearing_and_observations) {
  Header("SDR33", '1');
  ASSERT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"})), S_OK);
  ASSERT_EQ(reader_.ReadBackBearingRecord(Sdr33("07TP", {"S1", "49", "45", "0"})), S_OK);
  ASSERT_EQ(reader_.ReadTargetHeight(Sdr33("03NM", {"1.6"})), S_OK);
  ASSERT_EQ(reader_.ReadObservationRecord(Sdr33("09MC", {"S1", "P1", "100", "90", "30"})), S_OK);
  // The setup's kind is fixed: an observation of the other kind is skipped, with a warning.
  ASSERT_EQ(reader_.ReadObservationRecord(Sdr33("09F1", {"S1", "P3", "50", "90", "60"})), S_OK);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"1 Line No: 2 The observation is not used: the setup's first "
                                      "observation is 09MC, this one 09F1."}));
  EXPECT_EQ(reader_.lastTargetName, "P1");

  com::ComPtr<IDataObjectSet> points, setups, measurements;
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrPointSet, &points), S_OK);
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrSetupSet, &setups), S_OK);
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrMeasurementSet, &measurements), S_OK);
  int32_t count = 0;
  points->Count(&count);
  EXPECT_EQ(count, 3);  // S1, 49, P1
  setups->Count(&count);
  EXPECT_EQ(count, 1);
  measurements->Count(&count);
  ASSERT_EQ(count, 2);

  com::ComPtr<IDataObject> backBearing, observation;
  measurements->Item(0, backBearing.ReleaseAndGetAddressOf());
  measurements->Item(1, observation.ReleaseAndGetAddressOf());
  com::Variant hz, rodHeight;
  int32_t hzType = 0;
  // The "MC" observation after the setup gives the back bearing its azimuth.
  backBearing.As<IPolarMeasurement>()->HzAngle(&hz);
  EXPECT_EQ(hz, com::Variant(45.0));
  EXPECT_EQ(Parents(backBearing.Get()), (std::vector<std::string>{"2 setup", "2 49", "1 S1"}));
  // Its azimuth, which orients the setup where 49 has no position, in radians.
  double azimuth = 0;
  ASSERT_EQ(backBearing.As<IBacksightAzimuth>()->BacksightAzimuth(&azimuth), S_OK);
  EXPECT_DOUBLE_EQ(azimuth, std::numbers::pi / 4);
  auto polar = observation.As<IPolarMeasurement>();
  polar->HzAngle(&hz);
  polar->RodHeight(&rodHeight);
  polar->HzAngleType(&hzType);
  EXPECT_EQ(hz, com::Variant(30.0));
  EXPECT_EQ(rodHeight, com::Variant(1.6));
  EXPECT_EQ(hzType, survey::kHzAngleClockwise);  // an MC azimuth, clockwise from north
  EXPECT_EQ(Parents(observation.Get()), (std::vector<std::string>{"2 setup", "2 P1", "1 S1"}));
}

TEST_F(SdrRecordsTest, the_code_a_point_record_ends_with_is_the_points_code) {
  // The point's code, "" for none.
  auto codeOf = [&](const std::string& name) {
    com::Bstr code;
    Point(name).As<ISurveyPointDescription>()->Code(&code);
    return code.str();
  };
  struct Case {
    SdrBookLayout layout;
    const char* version;
  };
  for (const Case& c : {Case{kSdr33Book, "SDR33"}, Case{kSdr2xBook, "SDR20"}}) {
    SCOPED_TRACE(c.version);
    Header(c.version, '1');
    const std::string n = c.version + 3;  // names of their own for each layout
    auto record = [&](const std::string& code, const std::vector<std::string>& names,
                      const std::vector<std::string>& values, const std::string& pointCode) {
      return survey::sdr::testing::BookRecord(c.layout, code, names, values) + pointCode;
    };
    ASSERT_EQ(reader_.ReadStationRecord(
                  record("02NM", {"S" + n}, {"1000", "2000", "10", "1.5"}, "CP 1            ")),
              S_OK);
    ASSERT_EQ(reader_.ReadObservationRecord(
                  record("09F1", {"S" + n, "T" + n}, {"50", "90", "60"}, "  TREE OAK")),
              S_OK);
    ASSERT_EQ(reader_.ReadCoordinateRecord(record("08KI", {"C" + n}, {"1", "2", "3"}, "IP")), S_OK);
    // No code field, or a blank one.
    ASSERT_EQ(reader_.ReadCoordinateRecord(record("08KI", {"N" + n}, {"1", "2", "3"}, "")), S_OK);
    ASSERT_EQ(reader_.ReadCoordinateRecord(
                  record("08KI", {"B" + n}, {"1", "2", "3"}, std::string(16, ' '))),
              S_OK);
    EXPECT_EQ(codeOf("S" + n), "CP 1");
    EXPECT_EQ(codeOf("T" + n), "TREE OAK");
    EXPECT_EQ(codeOf("C" + n), "IP");
    EXPECT_EQ(codeOf("N" + n), "");
    EXPECT_EQ(codeOf("B" + n), "");
    // An observation's code replaces another observation's, never the one a station or
    // coordinate record gave.
    ASSERT_EQ(
        reader_.ReadObservationRecord(record("09F1", {"S" + n, "C" + n}, {"50", "90", "70"}, "BS")),
        S_OK);
    ASSERT_EQ(reader_.ReadObservationRecord(
                  record("09F1", {"S" + n, "T" + n}, {"50", "90", "60"}, "POLE")),
              S_OK);
    EXPECT_EQ(codeOf("C" + n), "IP");
    EXPECT_EQ(codeOf("T" + n), "POLE");
    // The observation keeps its code as its remarks, as a TDS shot keeps its note: C's is not
    // lost where the point has its own.
    com::ComPtr<IDataObjectSet> measurements;
    ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrMeasurementSet, &measurements), S_OK);
    int32_t count = 0;
    measurements->Count(&count);
    ASSERT_GE(count, 2);
    for (auto [index, remarks] : {std::pair{count - 2, "BS"}, std::pair{count - 1, "POLE"}}) {
      com::ComPtr<IDataObject> observation;
      measurements->Item(index, observation.ReleaseAndGetAddressOf());
      com::Bstr text;
      ASSERT_TRUE(observation);
      observation.As<IQMXObjectInfo>()->Remarks(&text);
      EXPECT_EQ(text.str(), remarks);
    }
  }
}

TEST_F(SdrRecordsTest, an_observation_from_another_station_opens_a_setup_with_a_warning) {
  Header("SDR33", '1');
  ASSERT_EQ(reader_.ReadObservationRecord(Sdr33("09F1", {"S2", "P1", "100", "90", "30"})), S_OK);
  EXPECT_EQ(reader_.currentStationName, "S2");
  EXPECT_EQ(reader_.observationKind, 5);
  EXPECT_EQ(
      Messages(),
      (std::vector<std::string>{"1 Can not find current QMXSetup. Data might not be correct"}));
  EXPECT_EQ(reader_.ReadObservationRecord(Sdr33("09F1", {"S2", "P2", "1.0X", "90", "30"})), E_FAIL);
  EXPECT_EQ(Messages().back(), "3 Failed to get slope distance data. Error: 0x80004005");
}

// Guards a fault: a blank slope distance was read as 0.0, which put the target on its station.
TEST_F(SdrRecordsTest, a_blank_slope_distance_is_left_out_and_said) {
  Header("SDR33", '1');
  ASSERT_EQ(reader_.ReadStationRecord(Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"})), S_OK);
  ASSERT_EQ(reader_.ReadObservationRecord(Sdr33("09F1", {"S1", "P1", "", "90.25", "114.5"})), S_OK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "1 Line No: 2 The distance field is empty: the measurement is "
                            "stored without it and places no point."}));
  com::ComPtr<IDataObjectSet> measurements;
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrMeasurementSet, &measurements), S_OK);
  com::ComPtr<IDataObject> observation;
  ASSERT_EQ(measurements->Item(0, observation.ReleaseAndGetAddressOf()), S_OK);
  com::Variant slope, vertical, hz;
  auto polar = observation.As<IPolarMeasurement>();
  polar->SlopeDistance(&slope);
  polar->VAngle(&vertical);
  polar->HzAngle(&hz);
  EXPECT_TRUE(slope.IsEmpty());
  EXPECT_EQ(vertical, com::Variant(90.25));
  EXPECT_EQ(hz, com::Variant(114.5));
}

class SdrReadFileTest : public SdrRecordsTest {
 protected:
  // `stopAtCall` > 0: the tracker says stop from that call of Continue on.
  HRESULT ReadFile(const std::string& content, int stopAtCall = 0) {
    const std::string path = dir_.File("book.sdr");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    survey::sdr::TextLineReader lines;
    EXPECT_EQ(lines.Open(path, 0), S_OK);
    com::ComPtr<surveycore::CancelTracker> tracker;
    EXPECT_EQ(com::MakeObject(&tracker), S_OK);
    tracker->StopAtCall(stopAtCall);
    const HRESULT read = reader_.ReadSdrFile(lines, tracker.Get());
    continueCalls_ = tracker->ContinueCalls();
    return read;
  }

  int32_t Count(int32_t kind) {
    com::ComPtr<IDataObjectSet> set;
    int32_t count = 0;
    if (SUCCEEDED(reader_.GetDataSet(kind, &set))) set->Count(&count);
    return count;
  }

  int continueCalls_ = 0;
};

// The messages that name a point given twice.
std::vector<std::string> SaidTwice(const std::vector<std::string>& messages) {
  std::vector<std::string> said;
  for (const std::string& message : messages)
    if (message.find(" The point ") != std::string::npos) said.push_back(message);
  return said;
}

// Guards faults: a coordinate record giving a point only a height again was dropped without a
// word; one within 1 cm kept the earlier height where a TDS book takes the later.
TEST_F(SdrReadFileTest, a_height_given_again_is_kept_and_said_where_it_differs) {
  auto record = [](const std::string& name, const std::vector<std::string>& values) {
    return survey::sdr::testing::BookRecord(kSdr33Book, "08KI", {name}, values) + "\r\n";
  };
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\r\n" +
                     record("Z", {"1010", "2020", "5"}) + record("Z", {"", "", "7"}) +
                     record("Y", {"1010", "2020", "5"}) + record("Y", {"", "", "5.005"}) +
                     record("X", {"1010", "2020", ""}) + record("X", {"", "", "3"})),
            S_OK);
  EXPECT_EQ(Coordinates("Z"),
            (std::vector<std::string>{"2020.0000000 1010.0000000 5.0000000", "- - 7.0000000"}));
  // Within 1 cm the later counts too, unsaid, as in a TDS book; a point without a height takes
  // one given alone.
  EXPECT_EQ(Coordinates("Y"),
            (std::vector<std::string>{"2020.0000000 1010.0000000 5.0000000", "- - 5.0050000"}));
  EXPECT_EQ(Coordinates("X"),
            (std::vector<std::string>{"2020.0000000 1010.0000000 -", "- - 3.0000000"}));
  EXPECT_EQ(SaidTwice(Messages()),
            (std::vector<std::string>{"1 Line No: 3 The point Z is given two heights, at lines 2 "
                                      "and 3, 2.000 m apart: the later one counts."}));
}

// Guards faults: a point observed twice was placed by its first observation without a word; one
// that a later station record positions was said to be placed by its first observation; two within
// the instrument's noise (0.1 and 2 parts in a thousand of the distance) were said. By hand: the
// second observation of 2 is 0.5 m longer along the same line; 3's lies 0.15 m off at 40 m.
TEST_F(SdrReadFileTest, a_point_shot_twice_from_one_setup_is_said_where_the_shots_differ) {
  auto record = [](const std::string& code, const std::vector<std::string>& names,
                   const std::vector<std::string>& values) {
    return survey::sdr::testing::BookRecord(kSdr33Book, code, names, values) + "\r\n";
  };
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\r\n" +
                     record("02NM", {"S1"}, {"1000", "2000", "10", "1.5"}) +
                     record("09F1", {"S1", "2"}, {"50", "90", "30"}) +
                     record("09F1", {"S1", "3"}, {"40", "90", "60"}) +
                     record("09F1", {"S1", "2"}, {"50.5", "90", "30"}) +
                     record("09F1", {"S1", "3"}, {"40.15", "90", "60.01"}) +
                     record("02NM", {"S2"}, {"1100", "2000", "10", "1.5"}) +
                     record("09F1", {"S2", "3"}, {"10", "90", "60"}) +
                     // 4, shot twice and then occupied with its coordinates, is placed by them.
                     record("09F1", {"S2", "4"}, {"30", "90", "0"}) +
                     record("09F1", {"S2", "4"}, {"30.5", "90", "0"}) +
                     record("02NM", {"4"}, {"1130", "2000", "10", "1.5"})),
            S_OK);
  EXPECT_EQ(SaidTwice(Messages()),
            (std::vector<std::string>{
                "1 Line No: 5 The point 2 is shot twice from one setup, at lines 3 and 5, which "
                "place it 0.500 m apart in position and 0.000 m in height: the first shot places "
                "it."}));
}

// The field book in every layout, and read in a decimal comma locale (1031), where the numbers
// still read "." and the dates English month names.
struct SdrBookCase {
  const char* name;
  SdrBookLayout layout;
  win::LCID locale;
};

class SdrBookTest : public SdrReadFileTest, public ::testing::WithParamInterface<SdrBookCase> {};

TEST_P(SdrBookTest, a_book_is_read_record_by_record) {
  const SdrBookLayout& layout = GetParam().layout;
  win::testing::ScopedServices services;
  win::GetServices().userLocale = GetParam().locale;
  win::GetServices().threadLocale = GetParam().locale;
  win::GetServices().systemLocale = GetParam().locale;
  ASSERT_EQ(ReadFile(FieldBook(layout)), S_OK);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"1 Line No: 6 The observation is not used: the setup's "
                                      "first observation is 09MC, this one 09F1."}));

  com::ComPtr<IDataObjectSet> points, setups, measurements;
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrPointSet, &points), S_OK);
  std::vector<std::string> names;
  int32_t count = 0;
  points->Count(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> point;
    com::Bstr name;
    points->Item(i, point.ReleaseAndGetAddressOf());
    point.As<ITLSurveyPoint>()->Name(&name);
    names.push_back(name.str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"S1", "49", "P1", "P2"}));
  EXPECT_EQ(Coordinates("S1"), (std::vector<std::string>{"2000.0000000 1000.0000000 10.0000000"}));
  // P1's 08KI, just after its observation, is its position and height.
  EXPECT_EQ(Coordinates("P1"), (std::vector<std::string>{"2100.0000000 1100.0000000 11.0000000"}));
  EXPECT_EQ(Coordinates("P2"), (std::vector<std::string>{"2200.0000000 1200.0000000 12.0000000"}));
  EXPECT_EQ(Count(survey::sdr::kSdrCoordinateSet), 3);
  EXPECT_EQ(Shape("P1"), "2100.0000000 1100.0000000 11.0000000");

  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrSetupSet, &setups), S_OK);
  setups->Count(&count);
  ASSERT_EQ(count, 1);
  com::ComPtr<IDataObject> setup;
  setups->Item(0, setup.ReleaseAndGetAddressOf());
  com::Variant instrumentHeight;
  setup.As<IInstrumentSetup>()->InstrumentHeight(&instrumentHeight);
  EXPECT_EQ(instrumentHeight, com::Variant(1.5));
  EXPECT_EQ(Parents(setup.Get()), (std::vector<std::string>{"1 S1"}));

  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrMeasurementSet, &measurements), S_OK);
  measurements->Count(&count);
  ASSERT_EQ(count, 2);
  com::ComPtr<IDataObject> backBearing, observation;
  measurements->Item(0, backBearing.ReleaseAndGetAddressOf());
  measurements->Item(1, observation.ReleaseAndGetAddressOf());
  com::Variant hz, rodHeight, slope;
  int32_t hzType = 0;
  backBearing.As<IPolarMeasurement>()->HzAngle(&hz);
  EXPECT_EQ(hz, com::Variant(45.0));
  auto polar = observation.As<IPolarMeasurement>();
  polar->RodHeight(&rodHeight);
  polar->HzAngleType(&hzType);
  polar->SlopeDistance(&slope);
  EXPECT_EQ(rodHeight, com::Variant(1.6));
  EXPECT_EQ(hzType, survey::kHzAngleClockwise);  // an MC azimuth, clockwise from north
  EXPECT_EQ(slope, com::Variant(100.0));
  EXPECT_EQ(Parents(observation.Get()), (std::vector<std::string>{"2 setup", "2 P1", "1 S1"}));

  com::Variant date;
  Point("P2").As<ITLSurveyPoint>()->Date(&date);
  EXPECT_NEAR(date.dblVal, 39087.6041667, 1e-7);  // 5 January 2007 14:30, by hand
}

INSTANTIATE_TEST_SUITE_P(Layouts, SdrBookTest,
                         ::testing::Values(SdrBookCase{"Sdr33", kSdr33Book, 0x0409},
                                           SdrBookCase{"Sdr2x", kSdr2xBook, 0x0409},
                                           SdrBookCase{"Sdr33InGerman", kSdr33Book, 0x0407}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdrReadFileTest, a_failing_record_or_line_ends_the_reading_with_its_failure) {
  EXPECT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\n" +
                     Sdr33("02NM", {"S1", "1000.0X", "2000", "10", "1.5"}) + "\n"),
            E_FAIL);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "3 Failed to get QMXSetup Point northing data. Error: 0x80004005",
                            "1 Line No: 2. Failed to create QMXSetup. Error: 0x80004005"}));
  log_->Reset();
  // A line too long ends the book there: what came before it is kept.
  EXPECT_EQ(
      ReadFile(BookHeader(kSdr33Book, '1', '1') + "\n" + Sdr33("08KI", {"P1", "1", "2", "3"}) +
               "\n02" + std::string(510, ' ') + "\n" + Sdr33("08KI", {"P2", "1", "2", "3"}) + "\n"),
      S_OK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"1 Line No: 3 is longer than 511 characters. "
                                                  "The reading stopped at this line."}));
  EXPECT_EQ(Coordinates("P1").size(), 1u);
  EXPECT_EQ(Count(survey::sdr::kSdrPointSet), 2);  // S1 of the first book and P1, not P2
  EXPECT_EQ(reader_.ReadSdrFile(survey::sdr::TextLineReader(), nullptr), E_INVALIDARG);
}

TEST_F(SdrReadFileTest, a_note_shorter_than_its_field_is_whole) {
  // Field books write a note as long as its text; one without text is an empty note.
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\n13F1Jan-05-07 14:30X\n13NM\n" +
                     Sdr33("08KI", {"P1", "1", "2", "3"}) + "\n"),
            S_OK);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  com::Variant date;
  Point("P1").As<ITLSurveyPoint>()->Date(&date);
  EXPECT_NEAR(date.dblVal, 39087.6041667, 1e-7);  // 5 January 2007 14:30
}

// Guards a fault: a point given a second position kept its first without a word. One within
// 1 cm is the same position and is not kept again.
TEST_F(SdrReadFileTest, a_second_position_of_a_point_is_kept_and_said) {
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\n" +
                     Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"}) + "\n" +
                     Sdr33("02NM", {"S1", "1000.005", "2000", "10", "1.5"}) + "\n" +
                     Sdr33("08KI", {"S1", "1000.3", "2000.4", "11"}) + "\n"),
            S_OK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "1 Line No: 4 The point S1 is given two coordinates, at lines 2 and 4, "
                            "0.500 m apart in position and 1.000 m in height: the later one "
                            "places it."}));
  EXPECT_EQ(Count(survey::sdr::kSdrCoordinateSet), 2);
}

TEST_F(SdrReadFileTest, the_tracker_is_asked_as_the_reading_moves_on_and_stops_it) {
  std::string book = BookHeader(kSdr33Book, '1', '1') + "\n";
  for (const char* name : {"P1", "P2", "P3", "P4"})
    book += Sdr33("08KI", {name, "1", "2", "3"}) + "\n";
  // Every record moves the reading on by more than a percent: one question each.
  EXPECT_EQ(ReadFile(book, 2), E_ABORT);
  EXPECT_EQ(continueCalls_, 2);
  EXPECT_EQ(Count(survey::sdr::kSdrCoordinateSet), 2);  // P1 and P2

  // Read again to its end, the points of the first reading kept: P3 and P4 come on.
  ASSERT_EQ(ReadFile(book), S_OK);
  EXPECT_EQ(continueCalls_, 4);
  EXPECT_EQ(Count(survey::sdr::kSdrCoordinateSet), 4);
}

// The name of the unit a set's field is declared in.
std::string DeclaredUnit(SdrReader& reader, int32_t kind, const char* field) {
  com::ComPtr<IDataObjectSet> set;
  if (FAILED(reader.GetDataSet(kind, &set))) return "<no set>";
  auto schema = set.As<IDataSetSchema>();
  int32_t index = -1;
  com::ComPtr<IScalarReference> unit;
  com::Bstr name;
  if (schema->FindField(field, &index) != S_OK ||
      FAILED(schema->FieldScalarReference(index, unit.ReleaseAndGetAddressOf(), nullptr)) || !unit)
    return "<none>";
  unit->Name(&name);
  return name.str();
}

TEST_F(SdrReadFileTest, converted_coordinates_are_declared_in_the_targets_unit) {
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '2', '2') + "\n" +
                     Sdr33("02NM", {"S1", "1000", "2000", "10", "1.5"}) + "\n" +
                     Sdr33("09F1", {"S1", "P1", "100", "90", "30"}) + "\n"),
            S_OK);
  ASSERT_EQ(reader_.SetFieldUnits(), S_OK);
  using survey::sdr::kSdrCoordinateSet;
  using survey::sdr::kSdrMeasurementSet;
  using survey::sdr::kSdrSetupSet;
  const std::string meter = DeclaredUnit(reader_, kSdrCoordinateSet, "Northing");
  EXPECT_NE(meter, "Feet");
  EXPECT_EQ(DeclaredUnit(reader_, kSdrCoordinateSet, "Height"), meter);
  // Measured lengths are kept in the coordinates' unit, angles in radians.
  EXPECT_EQ(DeclaredUnit(reader_, kSdrMeasurementSet, "SlopeDistance"), meter);
  EXPECT_EQ(DeclaredUnit(reader_, kSdrMeasurementSet, "HzAngle"), "Radian");
  EXPECT_EQ(DeclaredUnit(reader_, kSdrSetupSet, "InstrumentHeight"), meter);
  com::ComPtr<IDataObjectSet> measurements, setups;
  ASSERT_EQ(reader_.GetDataSet(kSdrMeasurementSet, &measurements), S_OK);
  ASSERT_EQ(reader_.GetDataSet(kSdrSetupSet, &setups), S_OK);
  com::ComPtr<IDataObject> observation, setup;
  ASSERT_EQ(measurements->Item(0, observation.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(setups->Item(0, setup.ReleaseAndGetAddressOf()), S_OK);
  com::Variant slope, horizontal, instrumentHeight;
  observation.As<IPolarMeasurement>()->SlopeDistance(&slope);
  observation.As<IPolarMeasurement>()->HzAngle(&horizontal);
  setup.As<IInstrumentSetup>()->InstrumentHeight(&instrumentHeight);
  // The book's foot in the target's unit, by the station's northing of 1000 feet.
  double easting = 0, northing = 0;
  std::istringstream(Coordinates("S1").at(0)) >> easting >> northing;
  const double foot = northing / 1000;
  EXPECT_NEAR(slope.dblVal, 100 * foot, 1e-9);
  EXPECT_NEAR(instrumentHeight.dblVal, 1.5 * foot, 1e-9);
  EXPECT_NEAR(horizontal.dblVal, 30 * std::numbers::pi / 200, 1e-12);
}

TEST_F(SdrReadFileTest, a_book_in_the_targets_unit_declares_the_files) {
  ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "\n" +
                     Sdr33("08KI", {"P1", "1", "2", "3"}) + "\n"),
            S_OK);
  ASSERT_EQ(reader_.SetFieldUnits(), S_OK);
  EXPECT_EQ(DeclaredUnit(reader_, survey::sdr::kSdrCoordinateSet, "Easting"), "Meter");
}

TEST_F(SdrReadFileTest, a_header_of_coordinate_order_e_n_z_gives_easting_first) {
  // The fifth of the header's six flags: 1 N-E-Z, 2 E-N-Z.
  struct Order {
    char flag;
    std::string station, point, value1, value2;
  };
  const Order orders[] = {{'1', "S1", "P1", "1000", "2000"}, {'2', "S2", "P2", "2000", "1000"}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.flag);
    ASSERT_EQ(ReadFile(BookHeader(kSdr33Book, '1', '1') + "11" + o.flag + "1\n" +
                       Sdr33("02NM", {o.station, o.value1, o.value2, "10", "1.5"}) + "\n" +
                       Sdr33("08KI", {o.point, o.value1, o.value2, "11"}) + "\n"),
              S_OK);
    EXPECT_EQ(Shape(o.station), "2000.0000000 1000.0000000 10.0000000");
    EXPECT_EQ(Coordinates(o.station),
              (std::vector<std::string>{"2000.0000000 1000.0000000 10.0000000"}));
    EXPECT_EQ(Coordinates(o.point),
              (std::vector<std::string>{"2000.0000000 1000.0000000 11.0000000"}));
  }
}

TEST_F(SdrReadFileTest, a_utf8_book_has_columns_of_characters_and_utf8_names) {
  // A month name of two bytes in the header's date, a name of seven bytes in a 16-column field.
  std::string header =
      "\xEF\xBB\xBF"
      "00NMSDR33 V04";
  header += std::string(24 - 13, ' ') + "M\xC3\xA4r-05-07 14:30" + std::string(40 - 39, ' ');
  const std::string name = "M\xC3\xBCller";
  ASSERT_EQ(ReadFile(header + "1211\n08KI" + name + std::string(10, ' ') +
                     Sdr33("", {"1000", "2000", "10"}) + "\n"),
            S_OK)
      << ::testing::PrintToString(Messages());
  com::Bstr unit;
  reader_.FileAngleUnit()->Name(&unit);
  EXPECT_EQ(unit, "Degree");
  reader_.FileDistanceUnit()->Name(&unit);
  EXPECT_EQ(unit, "Feet");
  EXPECT_EQ(Coordinates(name).size(), 1u);
}

}  // namespace
