// The header of an SDR field book: where the reader finds it, what it takes from it (layout,
// date, file units, the converter into the target unit) and how a bad one fails.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdrLogMessages.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/sdr/SdrReader.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using survey::sdr::SdrReader;
using survey::sdr::TextLineReader;

// A header of the SDR33 layout with the angle and distance codes at columns 40 and 41.
std::string Header(const std::string& version, const std::string& codes) {
  // The version starts at column 4 and is padded or cut to end at column 24, where the date
  // begins. The date text is 16 characters long and ends exactly at column 40. Its final X
  // matters: without blanks the text has 15 characters, and one of 14 is not taken as a date.
  std::string line = "00NM" + version;
  line.resize(24, ' ');
  line += "Jan-05-07 14:30X";
  line.resize(40, ' ');
  return line + codes;
}

// Reads headers from small books written to a temporary directory, or hands a header line straight
// to ParseSdrHeader, and compares layout, date, units and log. No container is set, as these tests
// go no further than the header.
class SdrHeaderTest : public ::testing::Test {
 protected:
  // Angles and distances are expressed against these two units, so both have to be set before a
  // header is parsed.
  void SetUp() override {
    ASSERT_EQ(com::MakeObject(&log_), S_OK);
    reader_.log = log_;
    com::ComPtr<IScalarReferenceEnvironment> environment;
    ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment),
              S_OK);
    ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitMeter,
                                               reader_.meterBase.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitRadian,
                                               reader_.radiansBase.ReleaseAndGetAddressOf()),
              S_OK);
  }

  HRESULT Read(const std::string& content) {
    const std::string path = dir_.File("book.sdr");
    // The temporary stream closes at the end of this statement, so the whole content is on disk
    // before Open. Truncating lets a test call Read again with another book, but reader_ keeps its
    // state between the calls.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    TextLineReader lines;
    EXPECT_EQ(lines.Open(path, 0), S_OK);
    return reader_.ReadSdrHeader(lines);
  }

  std::vector<std::string> Messages() const { return LogMessages(*log_.Get()); }

  static std::string Describe(IScalarReference* unit) {
    if (!unit) return "<none>";
    com::Bstr name;
    double factor = 0;
    unit->Name(&name);
    unit->Factor(&factor);
    return name.str() + " " + std::to_string(factor);
  }

  static com::ComPtr<ISpatialReference> UtmInMeters() {
    com::ComPtr<ISpatialReferenceFactory> factory;
    EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    com::ComPtr<IProjectedCoordinateSystem> projected;
    EXPECT_EQ(factory->CreateProjectedCoordinateSystem(32632, projected.ReleaseAndGetAddressOf()),
              S_OK);
    return projected.As<ISpatialReference>();
  }

  win::testing::ScopedTempDir dir_;
  com::ComPtr<surveycore::MessageLog> log_;
  SdrReader reader_;
};

TEST_F(SdrHeaderTest, the_header_after_other_lines_gives_layout_date_and_units) {
  reader_.targetSpatialReference = UtmInMeters();
  ASSERT_EQ(Read("10 job\r\n\r\n" + Header("SDR33 V04", "12") + "\r\n02 S1\r\n"), S_OK);
  // The header is the third line, the blank one counted, and the number has already moved on to
  // the line to be read next.
  EXPECT_EQ(reader_.LineNumber(), 4);
  ASSERT_TRUE(reader_.Layout());
  EXPECT_EQ(reader_.Layout()->version, 3);
  EXPECT_NEAR(reader_.currentDate, 39087.0 + 14.5 / 24, 1e-9);
  EXPECT_EQ(Describe(reader_.FileAngleUnit()), "Degree 0.017453");
  EXPECT_EQ(Describe(reader_.FileDistanceUnit()), "Feet 0.304801");
  EXPECT_EQ(Describe(reader_.TargetUnit()), "Meter 1.000000");
  ASSERT_TRUE(reader_.UnitConverter());
  double converted = 0;
  ASSERT_EQ(reader_.UnitConverter()->Convert(com::Variant(), 1000.0, &converted), S_OK);
  // 1000 feet of 1200/3937 m. The tolerance is tight enough to refuse 304.8, the result of the
  // other common foot.
  EXPECT_NEAR(converted, 304.8006096, 1e-7);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SdrHeaderTest, file_units_by_code) {
  struct Case {
    const char* codes;
    const char* angle;
    const char* distance;
  };
  // The first digit is the angle (1 degrees, 2 gon, 3 mils), the second the distance (1 metres, 2
  // feet). "32" thus means mils and feet.
  for (const Case& c :
       {Case{"11", "Degree 0.017453", "Meter 1.000000"},
        Case{"31", "Mil 0.000982", "Meter 1.000000"}, Case{"21", "Gon 0.015708", "Meter 1.000000"},
        Case{"12", "Degree 0.017453", "Feet 0.304801"},
        Case{"32", "Mil 0.000982", "Feet 0.304801"}}) {
    SCOPED_TRACE(c.codes);
    // A new reader for each case, so that a unit left from the case before cannot hide one that
    // was not set.
    SdrReader reader;
    reader.meterBase = reader_.meterBase;
    reader.radiansBase = reader_.radiansBase;
    ASSERT_EQ(reader.ParseSdrHeader(Header("SDR20V03", c.codes)), S_OK);
    EXPECT_EQ(reader.Layout()->version, 2);
    EXPECT_EQ(Describe(reader.FileAngleUnit()), c.angle);
    EXPECT_EQ(Describe(reader.FileDistanceUnit()), c.distance);
  }
  // The file in the target's unit needs no converter.
  reader_.targetSpatialReference = UtmInMeters();
  ASSERT_EQ(Read(Header("SDR33", "11") + "\n"), S_OK);
  // Callers have to expect a null converter: it means that the distances are already in the
  // target's unit.
  EXPECT_FALSE(reader_.UnitConverter());
}

// A unit code the reader does not know is said, with the unit the book is then read in.
TEST_F(SdrHeaderTest, an_unknown_unit_code_is_said_with_the_unit_taken) {
  struct Case {
    const char* codes;
    const char* angle;
    const char* distance;
    std::vector<std::string> messages;
  };
  // Each case has one unknown digit beside a known one. "23" keeps its gon and falls back to
  // metres for the distance alone, and reading the header still succeeds.
  const Case cases[] = {
      {"41",
       "Degree 0.017453",
       "Meter 1.000000",
       {"1 Line No: 1 The header's angle unit code 4 is none the reader knows (1 degrees, 2 gon, "
        "3 mils): the angles are read in degrees."}},
      {"23",
       "Gon 0.015708",
       "Meter 1.000000",
       {"1 Line No: 1 The header's distance unit code 3 is none the reader knows (1 meters, 2 "
        "feet): the distances are read in meters."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    // The readers are new for each case but share this log, so it is emptied to keep the messages
    // apart.
    log_->Reset();
    SdrReader reader;
    reader.log = log_;
    reader.meterBase = reader_.meterBase;
    reader.radiansBase = reader_.radiansBase;
    TextLineReader lines;
    const std::string path = dir_.File(std::string(c.codes) + ".sdr");
    std::ofstream(path, std::ios::binary) << Header("SDR33", c.codes) << "\r\n";
    ASSERT_EQ(lines.Open(path, 0), S_OK);
    ASSERT_EQ(reader.ReadSdrHeader(lines), S_OK);
    EXPECT_EQ(Describe(reader.FileAngleUnit()), c.angle);
    EXPECT_EQ(Describe(reader.FileDistanceUnit()), c.distance);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST_F(SdrHeaderTest, a_bad_header_fails_with_its_message) {
  struct Case {
    std::string content;
    std::vector<std::string> messages;
  };
  // Cut to 39 characters below, the line ends before column 40, so both codes are absent. Unlike
  // an unknown code, an absent one makes the header fail, even though the two warnings name
  // default units.
  const std::string noUnits = Header("SDR33", "");
  const Case cases[] = {
      {"10 job\n02 S1\n",
       {"3 Line No: 3. Failed to read header line from file. Error: 0x80004005"}},
      {Header("SDR99", "11") + "\n", {"3 Failed to parse header data. Error: 0x080004005"}},
      {noUnits.substr(0, 39) + "\n",
       {"1 Failed to get angle unit. Please check the header file. Default angular unit is set to "
        "Gon",
        "1 Failed to get distance unit. Please check the header file.Default distance unit is set "
        "to Meter",
        "3 Failed to parse metric units from header file. Error: 0x0"}},
      {std::string(600, 'x').append("\n").append(Header("SDR33", "11")),
       {"3 Line No: 1. Failed to read header line from file. Error: 0x8007007a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 48));
    log_->Reset();
    // Any failure code will do; the exact messages tell which step failed.
    EXPECT_TRUE(FAILED(Read(c.content)));
    EXPECT_EQ(Messages(), c.messages);
  }
}

// A FIFO named as the book held the reader until someone wrote to it; a device was read without
// end.
TEST_F(SdrHeaderTest, a_book_name_that_is_no_file_does_not_open) {
  const std::string path = dir_.File("named.sdr");
  // The path is an ordinary book name, so the refusal must come from what lies there. Open has to
  // return by itself for each kind; if it waited for a writer, the test would hang instead of
  // failing.
  win::testing::ForEachNoFileKind(path, [&](const std::string&) {
    TextLineReader lines;
    EXPECT_EQ(lines.Open(path, 0), E_FAIL);
  });
}

}  // namespace
