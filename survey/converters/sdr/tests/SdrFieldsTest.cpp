// The fields of SDR lines: the layout columns, a field without its blanks, its number and the
// dates of header and note texts.
#include "survey/sdr/SdrFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using survey::sdr::ExtractColumns;
using survey::sdr::ParseSdrDate;
using survey::sdr::ReadSdrNumber;
using survey::sdr::SdrField;
using survey::sdr::SdrLayoutFor;

std::vector<size_t> Starts(const survey::sdr::SdrLayout& layout) {
  return {layout.nameWidth,
          layout.valueWidth,
          layout.value[0],
          layout.value[1],
          layout.value[2],
          layout.value[3],
          layout.valueAfterTwoNames[0],
          layout.valueAfterTwoNames[1],
          layout.valueAfterTwoNames[2]};
}

TEST(SdrFields, the_header_version_chooses_the_layout_columns) {
  const auto sdr33 = SdrLayoutFor("SDR33 V04-04.02");
  ASSERT_TRUE(sdr33);
  EXPECT_EQ(sdr33->version, 3);
  EXPECT_EQ(Starts(*sdr33), (std::vector<size_t>{16, 16, 20, 36, 52, 68, 36, 52, 68}));
  const auto sdr2x = SdrLayoutFor("SDR20V03-05");
  ASSERT_TRUE(sdr2x);
  EXPECT_EQ(sdr2x->version, 2);
  EXPECT_EQ(Starts(*sdr2x), (std::vector<size_t>{4, 10, 8, 18, 28, 38, 12, 22, 32}));
  EXPECT_FALSE(SdrLayoutFor("SDR99"));
  EXPECT_FALSE(SdrLayoutFor(""));
}

TEST(SdrFields, a_field_must_lie_inside_the_line_and_loses_its_blanks) {
  struct Case {
    std::string line;
    size_t start, width;
    HRESULT result;
    const char* text;
  };
  const Case cases[] = {
      {"08KI P 1  1000.0", 4, 4, S_OK, "P1"},
      {"08KI    ", 4, 4, S_OK, ""},
      {"08KI P1", 4, 4, E_FAIL, ""},  // ends inside the field
      {"08KI", 4, 1, E_FAIL, ""},     // starts at the line's end
      {"08KI\tA\vB", 4, 4, S_OK, "AB"},
      {"02", 0, 2, S_OK, "02"},
      // Fields longer than eight columns, with blanks of every kind and bytes above 127.
      {"08KIABCDEFGH        12345678", 4, 24, S_OK, "ABCDEFGH12345678"},
      {"A B\tC\nD E\rF\vG\fH IJKLMNOPQRS", 0, 27, S_OK, "ABCDEFGHIJKLMNOPQRS"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F  x", 0, 11, S_OK, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9Fx"},
      // Values written from the left of their fields, and words whose tails are not all spaces:
      // a control character below 33 that is no blank stays.
      {"09F1123.456         90.0000         ", 4, 32, S_OK, "123.45690.0000"},
      {"1       2       ", 0, 16, S_OK, "12"},
      {"AB \x01    CD      ", 0, 16, S_OK,
       "AB\x01"
       "CD"},
      {"AB\x01     CD \t    ", 0, 16, S_OK,
       "AB\x01"
       "CD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SdrField field;
    EXPECT_EQ(ExtractColumns(c.line, c.start, c.width, &field), c.result);
    EXPECT_EQ(field.View(), c.text);
  }
}

TEST(SdrFields, a_value_reads_whole_as_a_decimal_number_or_not_at_all) {
  struct Case {
    std::string text;
    HRESULT result;
    double value;
  };
  const Case cases[] = {
      {"", S_OK, 0},       {"1000.0", S_OK, 1000}, {"-12.5", S_OK, -12.5}, {"+5", S_OK, 5},
      {"1e3", S_OK, 1000}, {".25", S_OK, 0.25},    {"12a", E_FAIL, 0},     {"1,5", E_FAIL, 0},
      {"nan", E_FAIL, 0},  {"inf", E_FAIL, 0},     {"1000.0X", E_FAIL, 0}, {"+-1", E_FAIL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SdrField field;
    const std::string padded = c.text + std::string(16 - c.text.size(), ' ');
    ASSERT_EQ(ExtractColumns(padded, 0, 16, &field), S_OK);
    double value = 99;
    EXPECT_EQ(ReadSdrNumber(field, &value), c.result);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

TEST(SdrFields, header_and_note_dates) {
  struct Case {
    const char* text;
    HRESULT result;
    double date;  // 7 for "unchanged"
  };
  const Case cases[] = {
      {"Jan-05-0714:30X", S_FALSE, 39087.0 + 14.5 / 24},  // 5 January 2007 14:30
      {"JAN-05-0714:30X", S_FALSE, 39087.0 + 14.5 / 24},
      {"Jan-05-0714:30", S_OK, 7},                        // 14 characters
      {"Jan-05-9914:30X", S_FALSE, 36165.0 + 14.5 / 24},  // 1999
      {"Jan-05-0714:3XYZ", S_FALSE, 39087.0},             // one minute digit: no time
      {"Jan-05-07XXXXXX", S_FALSE, 39087.0},
      {"Xyz-05-0714:30X", S_FALSE, 0},  // unknown month
      {"Feb-30-0714:30X", S_FALSE, 0},  // no such day
      {"Jan05-0714:30XXX", S_OK, 7},    // no "-" after the month
      {"January-05-0714", S_OK, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double date = 7;
    EXPECT_EQ(ParseSdrDate(c.text, &date), c.result);
    EXPECT_NEAR(date, c.date, 1e-9);
  }
}

}  // namespace
