// The fields of a TDS raw record and their values.
//
// A record is a line: a two-character record code, then fields, each a comma, a two-character
// field code and a value running up to the next comma or the end of the line. Codes are compared
// whole, blanks included ("N ", "E "). Numbers use "." as the decimal point whatever the user's
// locale; an empty value reads 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace survey::tds {

// One field of a line: views into the line.
struct FieldRecord {
  std::string_view code;
  std::string_view value;
};

enum class FieldResult {
  Field,    // a field was read
  End,      // the end of the line was reached
  CutCode,  // the line ends inside a code: the line is corrupt
};

// A two-character code as one number, so that a switch can choose by it; 0 for another length.
constexpr uint16_t CodeKey(std::string_view code) {
  return code.size() == 2 ? static_cast<uint16_t>(static_cast<unsigned char>(code[0]) << 8 |
                                                  static_cast<unsigned char>(code[1]))
                          : 0;
}

// Reads the field at `position` of `line` (without its end) into `field` and moves the position
// behind it.
FieldResult NextField(std::string_view line, size_t& position, FieldRecord& field);

// The fields of `line` from `position` on, as NextField reads them, into `fields`; false when
// the line ends inside a code. A comma in a note ends it only where one of the record's field
// `codes` (two characters each; empty: any field code) or another note follows.
bool ReadFields(std::string_view line, size_t position, std::vector<FieldRecord>& fields,
                std::string_view codes = {});

// A number value: blanks around it are ignored, empty is 0; nullopt for anything else.
std::optional<double> ReadNumber(std::string_view value);
// Whether a value holds nothing but blanks.
bool IsEmptyValue(std::string_view value);
// A 16-bit integer value, as ReadNumber; nullopt for a fraction or a value out of range.
std::optional<int16_t> ReadShort(std::string_view value);

// A packed DDD.MMSSsss angle in decimal degrees (45.3015 is 45 deg 30 min 15 sec). Minutes and
// seconds are not normalised: 0.0060 is 60 seconds.
double PackedDmsToDegrees(double packed);
// A packed DMS value in decimal degrees: PackedDmsToDegrees of its ReadNumber, bit for bit, read
// from its digits where they say it without the steps between.
std::optional<double> ReadPackedDms(std::string_view value);

// A quadrant bearing "N45.3020E": its first character, number and last character.
struct QuadrantBearing {
  char from;
  double angle;
  char to;
};
std::optional<QuadrantBearing> ReadBearing(std::string_view value);

// The azimuth of a bearing whose angle is in a unit with `halfCircle` (180 degrees, 200 gon):
// N..W full circle - angle, N..E angle, S..E half circle - angle, S..W angle + half circle.
double BearingToAzimuth(const QuadrantBearing& bearing, double halfCircle);

}  // namespace survey::tds
