// Lines the reader takes and lines that are not text of the format: a corrupt line ends the
// import with 13022 at level 2 before anything else is read.
#include <cstdio>
#include <string>
#include <string_view>

#include "TdsImport.h"
#include "TdsLineReader.h"
#include "com/Object.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Locale.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedServices.h"

namespace {

using survey::tds::kKindCoordinate;
using survey::tds::kKindPoint;
using survey::tds::testing::TdsImportTest;

class TdsLinesTest : public TdsImportTest {
 protected:
  void SetUp() override {
    TdsImportTest::SetUp();
    // Lines, not units: without a target unit the values of a book are taken as they are.
    state_.targetLinearUnit.Reset();
  }

  double Northing(const std::string& point) {
    auto coordinates = Children(kKindCoordinate, Point(point).Get(), survey::tds::kRoleOwner);
    EXPECT_EQ(coordinates.size(), 1u);
    if (coordinates.empty()) return -1;
    com::Variant value;
    coordinates.front().As<ISurveyCoordinate>()->Northing(&value);
    return Number(value);
  }
};

TEST_F(TdsLinesTest, a_line_that_is_not_text_of_the_format_ends_the_import) {
  struct Case {
    const char* name;
    std::string content;
    int line;
  };
  const std::string okPoint = "SP,PN1,N 1.0,E 2.0\n";
  const Case cases[] = {
      {"NUL", okPoint + okPoint + std::string("SP,PN2,N 1\0.5\n", 14) + okPoint, 3},
      {"lone CR", okPoint + "SP,PN2\rSP,PN3\n", 2},
      {"CR at the end", okPoint + "SP,PN2\r", 2},
      {"499 characters", "--" + std::string(497, 'x') + "\n" + okPoint, 1},
      {"499 characters at the end", okPoint + "--" + std::string(497, 'x'), 2},
      {"cut field code", "SP,PN1,N\n", 1},
      {"cut record code", okPoint + "S\r\n", 2},
      {"ESC in a name", okPoint + "SP,PN\x1B[1m,N 1\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    EXPECT_EQ(Read(c.content), E_FAIL);
    EXPECT_TRUE(Logged("Line is corrupt: " + std::to_string(c.line), 2));
    EXPECT_EQ(state_.lineNumber, c.line);
  }
}

TEST(TdsLineText, a_byte_below_32_other_than_a_tab_anywhere_in_a_line_is_not_text) {
  // Every place of lines shorter and longer than the eight bytes looked at together.
  const unsigned char bytes[] = {0, '\t', '\r', 0x1B, 31, 32, 'x', 0x7F, 0x80, 0xFF};
  for (size_t length = 1; length <= 20; ++length)
    for (size_t at = 0; at < length; ++at)
      for (const unsigned char byte : bytes) {
        std::string line(length, 'a');
        line[at] = static_cast<char>(byte);
        EXPECT_EQ(survey::tds::IsTextOfFormat(line), byte >= 32 || byte == '\t')
            << length << " " << at << " " << int{byte};
      }
  EXPECT_TRUE(survey::tds::IsTextOfFormat(std::string(498, 'x')));
  EXPECT_FALSE(survey::tds::IsTextOfFormat(std::string(499, 'x')));
}

TEST(TdsLineReaderAhead, what_was_read_ahead_begins_behind_the_line_handed_out) {
  struct Case {
    const char* name;
    std::string content;
    std::string second;  // the second line, as handed out
    std::string after;   // what is ahead once it was handed out
  };
  const Case cases[] = {
      {"LF", "SP,PN1\nSS,FP2\nSP,PN3", "SS,FP2", "SP,PN3"},
      {"CRs before LF", "SP,PN1\r\r\nSS,FP2\r\nSP,PN3\r\n", "SS,FP2", "SP,PN3\r\n"},
      {"last line without end", "SP,PN1\nSS,FP2", "SS,FP2", ""},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "A\0\n\0B\0\n\0C\0",
                   12),
       "B", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    std::fwrite(c.content.data(), 1, c.content.size(), file);
    std::rewind(file);
    survey::tds::TdsLineReader reader(file);
    std::string_view line;
    ASSERT_EQ(reader.Next(&line), survey::tds::TdsLineReader::Result::Line);
    EXPECT_EQ(reader.Ahead().substr(0, c.second.size()), c.second);
    ASSERT_EQ(reader.Next(&line), survey::tds::TdsLineReader::Result::Line);
    EXPECT_EQ(line, c.second);
    EXPECT_EQ(reader.Ahead(), c.after);
    std::fclose(file);
  }
}

TEST_F(TdsLinesTest, lines_of_the_longest_length_blank_lines_and_a_last_line_without_end_read) {
  const std::string content =
      "\n\r\nSP,PN1,N 1.0\r\n--" + std::string(496, 'x') + "\n\nSP,PN2,N 2.0";
  ASSERT_EQ(Read(content), S_OK);
  EXPECT_EQ(state_.lineNumber, 6);
  EXPECT_TRUE(Logged("The command code/ note data are not used. Line: 4", 0));
  EXPECT_EQ(Northing("1"), 1.0);
  EXPECT_EQ(Northing("2"), 2.0);
}

// A FIFO named as the book held the reader until someone wrote to it; a device was read without
// end and a folder read as an empty book.
TEST_F(TdsLinesTest, a_book_name_that_is_no_file_does_not_open) {
  const std::string path = directory_.File("named.raw");
  win::testing::ForEachNoFileKind(path, [&](const std::string&) {
    ResetState();
    survey::tds::TdsRawReader reader(state_);
    EXPECT_EQ(reader.ReadRawFile(path, tracker_.Get()), E_UNEXPECTED);
    EXPECT_EQ(state_.lineNumber, 0);
  });
}

TEST_F(TdsLinesTest, note_and_job_lines_are_free_text_behind_their_code) {
  // A note whose last comma-separated piece is one character long.
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA,N 1,E 2,EL3\n--Equipment: X, Y, \nJB,NMSite, A, \n"
                 "SS,OPA,FPB,AR10,ZE90,SD10\n"),
            S_OK);
  EXPECT_TRUE(Logged("The command code/ note data are not used. Line: 3", 0));
  EXPECT_TRUE(Logged("The Job data are not used. Line: 4", 1));
  EXPECT_EQ(Count(survey::tds::kKindMeasurement), 1);
}

// The UTF-16 text of `text` (ASCII and the degree sign here) after its byte-order mark.
std::string Utf16Book(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST_F(TdsLinesTest, a_utf16_book_with_its_byte_order_mark_is_read) {
  for (const bool littleEndian : {true, false}) {
    SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
    ResetState();
    ASSERT_EQ(Read(Utf16Book(u"SP,PN1,N 1.0\r\nSP,PN2\u00b0,N 2.0\r\n", littleEndian)), S_OK);
    EXPECT_EQ(state_.lineNumber, 2);
    EXPECT_EQ(Northing("1"), 1.0);
    EXPECT_EQ(Northing("2\u00b0"), 2.0);
  }
}

TEST_F(TdsLinesTest, a_run_of_crs_before_lf_is_one_line_end) {
  // As a total station's own export ends its lines.
  const std::string content = "SP,PN1,N 1.0\r\r\r\nSP,PN2,N 2.0\r\r\r\n--" + std::string(496, 'x') +
                              "\r\r\r\nSP,PN3,N 3.0\r\r\n";
  ASSERT_EQ(Read(content), S_OK);
  EXPECT_EQ(state_.lineNumber, 4);
  EXPECT_EQ(Northing("1"), 1.0);
  EXPECT_EQ(Northing("2"), 2.0);
  EXPECT_EQ(Northing("3"), 3.0);
}

TEST_F(TdsLinesTest, a_line_end_read_in_two_parts_is_one_line_end) {
  // The reader reads 64 KiB at a time: a short note puts the CRs of the 131st long note across
  // the end of the first read.
  std::string content = "--" + std::string(36, 'x') + "\n";
  for (int i = 0; i < 131; ++i) content += "--" + std::string(494, 'x') + "\r\r\r\n";
  ASSERT_EQ(content.find("\r\r", 65535), 65535u);
  ASSERT_EQ(Read(content + "SP,PN1,N 1.0\n"), S_OK);
  EXPECT_EQ(state_.lineNumber, 133);
  EXPECT_EQ(Northing("1"), 1.0);
}

TEST_F(TdsLinesTest, a_utf8_byte_order_mark_is_skipped_and_texts_read_as_utf8) {
  ASSERT_EQ(Read("\xEF\xBB\xBFMO,UN1,AU1\nSP,PN"
                 "M\xC3\xBCller,N 5\n"),
            S_OK);
  EXPECT_TRUE(state_.distanceUnitGiven);
  EXPECT_EQ(state_.angleFormat, survey::tds::kAngleGon);
  EXPECT_TRUE(Point("M\xC3\xBCller"));
  EXPECT_FALSE(state_.distanceConverter);  // metres into metres
}

TEST_F(TdsLinesTest, texts_without_a_byte_order_mark_are_in_the_ansi_code_page) {
  ASSERT_EQ(Read("SP,PNM\xFCller,N 5\n"), S_OK);
  EXPECT_TRUE(Point("M\xC3\xBCller"));
}

TEST_F(TdsLinesTest, numbers_read_the_same_in_a_decimal_comma_locale) {
  win::testing::ScopedServices services;
  constexpr win::LCID kGerman = 0x0407;
  win::GetServices().userLocale = kGerman;
  win::GetServices().threadLocale = kGerman;
  win::GetServices().systemLocale = kGerman;
  ASSERT_EQ(Read("SP,PN1,N 5000.000,E 3000.5\nSP,PN2,N ,E 1\n"), S_OK);
  EXPECT_EQ(Northing("1"), 5000.0);
  EXPECT_EQ(Northing("2"), 0.0);  // an empty value reads 0
}

TEST_F(TdsLinesTest, unknown_records_and_fields_are_skipped_with_a_warning) {
  ASSERT_EQ(Read("XX,PN1\nSP,PN1,QQ7,N 1\nGPS,PN2,LA40.0\nX\xB0,PN3\nSP,PN4,\xB0Q7\n"), S_OK);
  EXPECT_TRUE(Logged("Record unknown. Line: 1, Type: XX", 1));
  EXPECT_TRUE(Logged("Field is unknown. Line: 2, Type: QQ", 1));
  // A record by its whole first field, and codes in the book's characters.
  EXPECT_TRUE(Logged("Record unknown. Line: 3, Type: GPS", 1));
  EXPECT_TRUE(Logged("Record unknown. Line: 4, Type: X\xC2\xB0", 1));
  EXPECT_TRUE(Logged("Field is unknown. Line: 5, Type: \xC2\xB0Q", 1));
  EXPECT_EQ(Northing("1"), 1.0);
}

TEST_F(TdsLinesTest, a_point_record_with_a_bad_number_leaves_its_point_but_no_coordinate) {
  ASSERT_EQ(Read("SP,PN1,E 12a\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the point record failed. Line: 1", 1));
  EXPECT_TRUE(Point("1"));
  EXPECT_EQ(Count(kKindCoordinate), 0);
  EXPECT_EQ(Count(kKindPoint), 1);
}

TEST_F(TdsLinesTest, reading_needs_a_name_a_container_and_a_file) {
  survey::tds::TdsRawReader reader(state_);
  EXPECT_EQ(reader.ReadRawFile("", nullptr), E_INVALIDARG);
  EXPECT_EQ(reader.ReadRawFile(directory_.File("missing.raw"), nullptr), E_UNEXPECTED);
  state_.container.Reset();
  EXPECT_EQ(reader.ReadRawFile(WriteFile("SP,PN1\n"), nullptr), E_FAIL);
}

TEST_F(TdsLinesTest, the_tracker_hears_of_the_progress_and_stops_the_import) {
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);
  ASSERT_EQ(Read("SP,PN1\nSP,PN2\nSP,PN3\n"), S_OK);  // 7 bytes a line
  EXPECT_EQ(progressor->Messages(), std::vector<std::string>{"Analyzing File"});
  EXPECT_EQ(progressor->Positions(), (std::vector<int32_t>{33, 66, 100}));

  tracker_->StopAtCall(tracker_->ContinueCalls() + 2);
  EXPECT_EQ(Read("SP,PN1\nSP,PN2\nSP,PN3\n"), E_ABORT);
  EXPECT_EQ(state_.lineNumber, 2);
}

}  // namespace
