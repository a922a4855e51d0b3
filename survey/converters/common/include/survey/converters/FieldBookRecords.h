// What both converters tell their host of the books they read (IFieldBookRecords), so that the
// host reads no book's layout: a book's records counted by type, by the format's own rule for a
// record's type, and where a message of an import points (the line its "Line: 12" or
// "Line No: 12" names, the point its "The point P", "The setup on P" or "Point: P" names).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "surveycore/SurveyDataConverter.h"

namespace survey::converters {

// The type of a record of a format, from its text without the blanks and control bytes around
// it.
using RecordTypeRule = std::string_view (*)(std::string_view record);

// A record of comma-separated fields (TDS): the text before its first comma, or, in a record
// without commas, its first four characters; a note's is "--", whatever follows its dashes.
std::string_view CommaRecordType(std::string_view record);
// A record of fixed columns (SDR): its first four characters, a two-digit code and its kind.
std::string_view CodedRecordType(std::string_view record);

// The records of the book at `path` by type: each line with any text but blanks and control
// bytes counts once (a UTF-8 byte order mark is no part of the first), under its type as
// printable text (a control byte left out, any other byte that is no ASCII character shown as
// '?'). Empty where the book cannot be read.
std::map<std::string, int64_t> RecordsByType(const std::string& path, RecordTypeRule typeOf);

// Where a message points, and the message as a summary tells it behind its line.
struct MessagePlace {
  std::optional<int64_t> line;  // the first line reference's, at most 18 digits taken
  std::string point;            // "" where it names none
  std::string shown;  // without that reference ("Line No: 9 might be ..." reads "The line might")
};
MessagePlace PlaceOfMessage(const std::string& text);

// A converter lists it among its interfaces and names its format's rule.
class FieldBookRecords : public IFieldBookRecords {
 public:
  HRESULT CountRecords(const com::Bstr& fileName, int32_t* types) override;
  HRESULT RecordType(int32_t index, com::Bstr* type, int64_t* records) override;
  HRESULT MessagePlace(const com::Bstr& text, int64_t* line, com::Bstr* point,
                       com::Bstr* shown) override;

 protected:
  ~FieldBookRecords() = default;
  virtual RecordTypeRule TypeRule() const = 0;

 private:
  std::vector<std::pair<std::string, int64_t>> counted_;
};

}  // namespace survey::converters
