// The fields of an SDR field book line: the layout columns of the SDR2x and SDR33 records, a
// field taken from its columns without its blanks, its number, and the dates of the header and
// the note records.
//
// Columns count from 0: bytes, or characters in a UTF-8 book. A field must lie wholly inside the
// line. Texts are the file's bytes; a field is copied (without blanks) into a small buffer of its
// own, never the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "com/HResult.h"

namespace survey::sdr {

// The record layout a header chooses.
struct SdrLayout {
  int32_t version;  // 2 for SDR2x, 3 for SDR33
  size_t nameWidth;
  size_t valueWidth;
  size_t nameStart;
  // Starts of values 1 to 4 after one point name, and of values 1 to 3 after two; a second point
  // name starts where value 1 does.
  size_t value[4];
  size_t valueAfterTwoNames[3];
};

// The layout of a header's version text: SDR33 when it holds "SDR33", else SDR2x when it holds
// "SDR2"; none else.
std::optional<SdrLayout> SdrLayoutFor(std::string_view versionText);

// The widest field a record has: the note text.
inline constexpr size_t kWidestSdrField = 60;

class SdrField;

// The field of columns start .. start + width - 1 without its blanks (white space of the C
// locale); columns are characters of UTF-8 when `byCharacter`, else bytes. E_FAIL when the field
// does not lie wholly inside the line or holds more than kWidestSdrField characters.
HRESULT ExtractColumns(std::string_view line, size_t start, size_t width, SdrField* field,
                       bool byCharacter = false);
// The number of columns of a line, counted as ExtractColumns counts them.
size_t SdrColumnCount(std::string_view line, bool byCharacter);

// A field's text without its blanks.
class SdrField {
 public:
  std::string_view View() const { return {text_, length_}; }
  bool Blank() const { return length_ == 0; }

 private:
  friend HRESULT ExtractColumns(std::string_view line, size_t start, size_t width, SdrField* field,
                                bool byCharacter);
  // Room for the widest field in UTF-8.
  char text_[kWidestSdrField * 4];
  size_t length_ = 0;
};

// A value field as a number: blank is 0; else it must read whole as a finite decimal number with
// "." as its separator, whatever the locale (E_FAIL: "12a", "1,5", "nan").
HRESULT ReadSdrNumber(const SdrField& field, double* value);

// The date of a header or note text without blanks ("Jan-05-07" then "14:30", the month in
// any case): S_OK and `date` unchanged for a text of under 15 characters or one that does not
// read as far as the year; else S_FALSE with `date` the OLE date read, or 0 when the month is
// unknown or the date does not exist. Years under 50 are 2000 and later. Hour and minute count
// only with two minute digits after the ":".
HRESULT ParseSdrDate(std::string_view text, double* date);

}  // namespace survey::sdr
