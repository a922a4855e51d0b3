// Fields of a record, numbers, packed DMS angles and quadrant bearings.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "survey/tds/TdsFields.h"

namespace {

using namespace survey::tds;

TEST(TdsFields, packed_dms_turns_into_decimal_degrees) {
  // By hand: 45 + 30/60 + 15/3600; -(12 + 30/60); 60 seconds are not normalised.
  const std::pair<double, double> cases[] = {
      {45.3015, 45.5041666667}, {-12.3000, -12.5}, {0.0060, 0.0166666667},
      {90.0000, 90.0},          {0.0, 0.0},        {359.5959, 359.9997222222},
  };
  for (auto [packed, degrees] : cases)
    EXPECT_NEAR(PackedDmsToDegrees(packed), degrees, 1e-9) << packed;
}

TEST(TdsFields, packed_dms_read_from_its_digits_is_the_number_read_and_turned_bit_for_bit) {
  // Signs, blanks, up to four whole digits and fourteen behind the point, so that both ways of
  // reading are taken often.
  std::mt19937_64 random(20261217);
  std::uniform_int_distribution<int> wholeLength(0, 4), fractionLength(-1, 14), digit(0, 9),
      form(0, 7);
  auto expect = [](const std::string& text) {
    const std::optional<double> number = ReadNumber(text);
    const std::optional<double> read = ReadPackedDms(text);
    ASSERT_EQ(read.has_value(), number.has_value()) << text;
    if (read) {
      EXPECT_EQ(std::bit_cast<uint64_t>(*read),
                std::bit_cast<uint64_t>(PackedDmsToDegrees(*number)))
          << text;
    }
  };
  for (const char* text : {"", " ", "-", "+", ".", "-0", "-0.0000", "+45.3015", " 359.5959 ", "1.",
                           ".5", "0045.3015", "1e2", "12a", "45.30.15", "999.999999999999"})
    expect(text);
  for (int i = 0; i < 100000; ++i) {
    const int shape = form(random);
    std::string text = shape == 0 ? "-" : shape == 1 ? "+" : shape == 2 ? " " : "";
    for (int d = wholeLength(random); d > 0; --d) text += static_cast<char>('0' + digit(random));
    if (const int fraction = fractionLength(random); fraction >= 0) {
      text += '.';
      for (int d = fraction; d > 0; --d) text += static_cast<char>('0' + digit(random));
    }
    expect(text);
  }
}

TEST(TdsFields, quadrant_bearings_become_azimuths) {
  struct Case {
    const char* text;
    double halfCircle;
    double azimuth;
  };
  const Case cases[] = {
      {"S10.0000E", 180, 170}, {"N10.0000W", 180, 350}, {"S10.0000W", 180, 190},
      {"N10.0000E", 180, 10},  {"S10.0000E", 200, 190}, {"N10.0000W", 200, 390},
      {"S10.0000W", 200, 210}, {"N10.0000E", 200, 10},
  };
  for (const Case& c : cases) {
    std::optional<QuadrantBearing> bearing = ReadBearing(c.text);
    ASSERT_TRUE(bearing) << c.text;
    EXPECT_DOUBLE_EQ(BearingToAzimuth(*bearing, c.halfCircle), c.azimuth) << c.text;
  }
  for (const char* bad : {"", "N", "NE", "N.E", "N10x0E"}) EXPECT_FALSE(ReadBearing(bad)) << bad;
}

TEST(TdsFields, numbers_read_a_point_as_decimal_mark_and_empty_as_zero) {
  EXPECT_EQ(ReadNumber("5000.000"), 5000.0);
  EXPECT_EQ(ReadNumber(""), 0.0);
  EXPECT_EQ(ReadNumber("  "), 0.0);
  EXPECT_EQ(ReadNumber(" -1.5 "), -1.5);
  EXPECT_EQ(ReadNumber("+2"), 2.0);
  for (const char* bad : {"12a", "5000,000", "1.2.3", "nan", "inf", "-"})
    EXPECT_FALSE(ReadNumber(bad)) << bad;
  EXPECT_EQ(ReadShort("2"), int16_t{2});
  for (const char* bad : {"1.5", "70000", "x"}) EXPECT_FALSE(ReadShort(bad)) << bad;
}

TEST(TdsFields, fields_are_a_code_and_the_value_up_to_the_next_comma) {
  const std::string_view line = "SP,PN101,N ,E 3000.000,--kerb";
  size_t position = 0;
  FieldRecord field;
  std::vector<std::pair<std::string_view, std::string_view>> read;
  while (NextField(line, position, field) == FieldResult::Field)
    read.emplace_back(field.code, field.value);
  const std::vector<std::pair<std::string_view, std::string_view>> expected = {
      {"SP", ""}, {"PN", "101"}, {"N ", ""}, {"E ", "3000.000"}, {"--", "kerb"}};
  EXPECT_EQ(read, expected);
  // All of them at once, from the record code on.
  std::vector<FieldRecord> fields;
  ASSERT_TRUE(ReadFields(line, 0, fields));
  read.clear();
  for (const FieldRecord& f : fields) read.emplace_back(f.code, f.value);
  EXPECT_EQ(read, expected);
  // A code the line end cuts: the line is corrupt.
  EXPECT_FALSE(ReadFields("S", 0, fields));
  EXPECT_FALSE(ReadFields("SP,PN1,N", 0, fields));
  EXPECT_TRUE(ReadFields("SP,PN1,N ", 0, fields));
  // Commas inside codes are part of them; a comma right behind a code ends an empty value.
  const std::pair<const char*, bool> cases[] = {
      {"SP,,A", true}, {"SP,,,A", true},   {"SP,A,,", true}, {"SP,A,", true}, {"SP,AB,C", false},
      {"SP,,,", true}, {"SP,,A,B", false}, {"SP", true},     {"SP,", true},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(ReadFields(text, 0, fields), whole) << text;
  // A comma in a note is part of it unless a field's code follows.
  ASSERT_TRUE(ReadFields("SS,FP5,--TREE, oak,5/,--FENCE,SD10", 0, fields));
  read.clear();
  for (const FieldRecord& f : fields) read.emplace_back(f.code, f.value);
  EXPECT_EQ(read,
            (std::vector<std::pair<std::string_view, std::string_view>>{
                {"SS", ""}, {"FP", "5"}, {"--", "TREE, oak,5/"}, {"--", "FENCE"}, {"SD", "10"}}));
  // Given the record's field codes, only those end a note: a shot has no BS field.
  ASSERT_TRUE(ReadFields("SS,FP5,--CK.,BS,SD10", 0, fields, "FPSD"));
  read.clear();
  for (const FieldRecord& f : fields) read.emplace_back(f.code, f.value);
  EXPECT_EQ(read, (std::vector<std::pair<std::string_view, std::string_view>>{
                      {"SS", ""}, {"FP", "5"}, {"--", "CK.,BS"}, {"SD", "10"}}));
}

}  // namespace
