// What a converter tells its host of a book: its records counted by its format's rule, and the
// line and point of a message.
#include "survey/converters/FieldBookRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace field_book_records {

using namespace survey::converters;

std::map<std::string, int64_t> CountedIn(const std::string& book, RecordTypeRule typeOf) {
  win::testing::ScopedTempDir dir;
  std::ofstream(dir.File("book"), std::ios::binary) << book;
  return RecordsByType(dir.File("book"), typeOf);
}

// A FIFO named as the book held the count until someone wrote to it; a device was read without
// end.
TEST(FieldBookRecordsTest, a_book_name_that_is_no_file_counts_nothing) {
  win::testing::ScopedTempDir dir;
  const std::string path = dir.File("book.raw");
  win::testing::ForEachNoFileKind(
      path, [&](const std::string&) { EXPECT_TRUE(RecordsByType(path, CommaRecordType).empty()); });
}

TEST(FieldBookRecordsTest, comma_records_are_counted_by_the_text_before_their_first_comma) {
  EXPECT_EQ(CountedIn("SS,OP1,FP2\r\n  SS ,x\n\n \t \n-- a note, with commas\nBK\nMO12345\n"
                      "S\xe9,1\nTR,last without a line break",
                      CommaRecordType),
            (std::map<std::string, int64_t>{
                {"--", 1}, {"BK", 1}, {"MO12", 1}, {"S?", 1}, {"SS", 2}, {"TR", 1}}));
}

// Guards a fault: a note of an SDR book holding a comma was counted under the text before it.
TEST(FieldBookRecordsTest, coded_records_are_counted_by_their_code_and_kind) {
  EXPECT_EQ(CountedIn("13NMSunny, light wind\r\n13NMshort\r\n08KI1,2\r\n", CodedRecordType),
            (std::map<std::string, int64_t>{{"08KI", 1}, {"13NM", 2}}));
}

TEST(FieldBookRecordsTest, record_types_are_printable_text_without_byte_order_mark_or_controls) {
  EXPECT_EQ(CountedIn("\xEF\xBB\xBFMO,UN1\r\n\x03\r\n08KI\x02P1\n\x1a\x1a\x1a", CommaRecordType),
            (std::map<std::string, int64_t>{{"08KI", 1}, {"MO", 1}}));
}

TEST(FieldBookRecordsTest, a_message_points_at_its_first_line_reference_and_its_point) {
  const struct {
    std::string text;
    std::optional<int64_t> line;
    const char* point;
    const char* shown;
  } cases[] = {
      {"Not used. Line: 28", 28, "", "Not used."},
      {"Line No:   7 and Line: 9", 7, "", "The line and Line: 9"},
      {"Line No 5, then Line:12", 12, "", "Line No 5, then"},
      {"Line: ", std::nullopt, "", "Line: "},
      {"Lines: 4", std::nullopt, "", "Lines: 4"},
      {"Line: 1234567890123456789", 123456789012345678, "", "9"},
      {"Record unknown. Line: 3, Type: XX", 3, "", "Record unknown. Type: XX"},
      {"Line No: 6 The observation is not used: the setup's first observation is 09MC.", 6, "",
       "The observation is not used: the setup's first observation is 09MC."},
      {"Line No: 9 might be corrupted. Failed to read record line.", 9, "",
       "The line might be corrupted. Failed to read record line."},
      // A name without a digit, one with a dot of its own, and a list of points.
      {"The point CK. is shot twice from one setup, at lines 547 and 548, which place it 0.050 m "
       "apart: the first shot places it. Line: 548",
       548, "CK.",
       "The point CK. is shot twice from one setup, at lines 547 and 548, which place it 0.050 m "
       "apart: the first shot places it."},
      {"The setup on S1 is not oriented: its backsight CP1 was measured 46.600 away.", std::nullopt,
       "S1", "The setup on S1 is not oriented: its backsight CP1 was measured 46.600 away."},
      {"A point got no map geometry. (\u00D73) Points: 49, P2, P3", std::nullopt, "49",
       "A point got no map geometry. (\u00D73) Points: 49, P2, P3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MessagePlace place = PlaceOfMessage(c.text);
    EXPECT_EQ(place.line, c.line);
    EXPECT_EQ(place.point, c.point);
    EXPECT_EQ(place.shown, c.shown);
  }
}

}  // namespace field_book_records
