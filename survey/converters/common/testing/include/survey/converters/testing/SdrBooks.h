// SDR field books for the tests: records in the columns of either layout, SDR33 books made of
// records, and one whole book with every record kind (a station, its back bearing, a target
// height, two observations, two coordinates, a note with a date and a short one, three kinds of
// line end and end-of-file padding).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace survey::sdr::testing {

// The columns of a layout: its header version and the widths of its name and value fields.
struct SdrBookLayout {
  const char* version;
  size_t nameWidth, valueWidth;
};
inline constexpr SdrBookLayout kSdr33Book{"SDR33 V04", 16, 16};
inline constexpr SdrBookLayout kSdr2xBook{"SDR20 V03", 4, 10};

// A record of a layout: the code, its names, then its values, each in its field's width.
inline std::string BookRecord(const SdrBookLayout& layout, const std::string& code,
                              const std::vector<std::string>& names,
                              const std::vector<std::string>& values) {
  std::string line = code;
  for (const std::string& name : names)
    line += name + std::string(layout.nameWidth - name.size(), ' ');
  for (const std::string& value : values)
    line += value + std::string(layout.valueWidth - value.size(), ' ');
  return line;
}

// An SDR33 record whose fields all take 16 columns.
inline std::string Sdr33(const std::string& code, const std::vector<std::string>& fields) {
  return BookRecord(kSdr33Book, code, {}, fields);
}

// The header of a layout with its angle and distance unit codes.
inline std::string BookHeader(const SdrBookLayout& layout, char angleCode, char distanceCode) {
  std::string header = std::string("00NM") + layout.version;
  header.resize(40, ' ');
  return header + angleCode + distanceCode;
}

// An SDR33 record as a line of a book.
inline std::string Sdr33Line(const std::string& code, const std::vector<std::string>& fields) {
  return Sdr33(code, fields) + "\r\n";
}

// An SDR33 book in meters and degrees: its header line, then `records`.
inline std::string Sdr33Book(const std::string& records) {
  return BookHeader(kSdr33Book, '1', '1') + "\r\n" + records;
}

// Station S1 (N 1000, E 2000, H 10, instrument height 1.5) with a back bearing to 49 (azimuth
// 45, Hz 0), target height 1.6, an "MC" observation to P1 and an "F1" one to P3, coordinates of
// P1 and P2 with the note "Jan-05-07 14:30X" between them, in meters and degrees.
inline std::string FieldBook(const SdrBookLayout& layout) {
  std::string note = "13NMJan-05-07 14:30X";
  note.resize(64, ' ');
  auto record = [&layout](const std::string& code, const std::vector<std::string>& names,
                          const std::vector<std::string>& values) {
    return BookRecord(layout, code, names, values);
  };
  return BookHeader(layout, '1', '1') + "\r\n" +
         record("02NM", {"S1"}, {"1000", "2000", "10", "1.5"}) + "\r\n" +
         record("07TP", {"S1", "49"}, {"45", "0"}) + "\r\n" + record("03NM", {}, {"1.6"}) + "\r\n" +
         record("09MC", {"S1", "P1"}, {"100", "90", "30"}) + "\r\n" +
         record("09F1", {"S1", "P3"}, {"50", "90", "60"}) + "\r" +
         record("08KI", {"P1"}, {"1100", "2100", "11"}) + "\n" + note + "\n" + "13NMshort\n" +
         record("08KI", {"P2"}, {"1200", "2200", "12"}) + "\n\x1a\x1a\x1a";
}

}  // namespace survey::sdr::testing
