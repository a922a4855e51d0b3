#include "survey/converters/FieldBookRecords.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "win/FileToOpen.h"

namespace survey::converters {
namespace {

using Counts = std::map<std::string, int64_t, std::less<>>;

bool IsControl(char c) {
  return (c >= 0 && c < 0x20) || c == 0x7f;
}

void CountRecord(std::string_view line, RecordTypeRule typeOf, Counts& counts) {
  // Blanks and control bytes around a record are none of its text (a CR before the line break,
  // the padding at the end of an SDR book).
  const auto isSpace = [](char c) { return c == ' ' || IsControl(c); };
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
  if (line.empty()) return;
  std::string_view type = typeOf(line);
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
    type.remove_suffix(1);
  // The summary is printable text: a control byte is left out, and any other byte that is no
  // ASCII character shows as '?'.
  if (std::any_of(type.begin(), type.end(), [](char c) { return c < 0x20 || c > 0x7e; })) {
    std::string shown;
    for (char c : type)
      if (!IsControl(c)) shown += c < 0x20 || c > 0x7e ? '?' : c;
    if (!shown.empty()) ++counts[shown];
    return;
  }
  auto found = counts.find(type);
  if (found == counts.end()) found = counts.emplace(std::string(type), 0).first;
  ++found->second;
}

// A line reference ("Line: 12", "Line No: 12", spaces after the colon, at most 18 digits taken):
// its length from `at` and its number, or a length of 0 where none begins there.
struct LineReference {
  size_t length = 0;
  int64_t number = 0;
};

LineReference LineReferenceAt(std::string_view text, size_t at) {
  std::string_view rest = text.substr(at);
  if (!rest.starts_with("Line")) return {};
  rest.remove_prefix(4);
  if (rest.starts_with(" No:"))
    rest.remove_prefix(4);
  else if (rest.starts_with(':'))
    rest.remove_prefix(1);
  else
    return {};
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  constexpr size_t kMostDigits = 18;
  LineReference reference;
  size_t digits = 0;
  for (; digits < kMostDigits && digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9';
       ++digits)
    reference.number = reference.number * 10 + (rest[digits] - '0');
  if (digits == 0) return {};
  reference.length = text.size() - at - rest.size() + digits;
  return reference;
}

// The first line reference of `text`: where it starts, and itself (a length of 0 for none).
std::pair<size_t, LineReference> FirstLineReference(std::string_view text) {
  for (size_t at = text.find("Line"); at != std::string_view::npos; at = text.find("Line", at + 1))
    if (const LineReference reference = LineReferenceAt(text, at); reference.length > 0)
      return {at, reference};
  return {0, {}};
}

// The point a message is about: the word after the first of the phrases that name one, without
// the comma, colon or semicolon that may close it ("CK." keeps its dot, a point's own).
std::string PointOf(std::string_view text) {
  static constexpr std::string_view kPhrases[] = {"The point ", "The setup on ",
                                                  "Point: ", "Points: "};
  size_t first = std::string_view::npos, after = 0;
  for (std::string_view phrase : kPhrases)
    if (const size_t at = text.find(phrase); at < first) {
      first = at;
      after = at + phrase.size();
    }
  if (first == std::string_view::npos) return {};
  std::string_view word = text.substr(after, text.find(' ', after) - after);
  while (!word.empty() && (word.back() == ',' || word.back() == ':' || word.back() == ';'))
    word.remove_suffix(1);
  return std::string(word);
}

}  // namespace

std::string_view CommaRecordType(std::string_view record) {
  if (record.starts_with("--")) return record.substr(0, 2);
  const size_t comma = record.find(',');
  return record.substr(0, comma != std::string_view::npos ? comma : 4);
}

std::string_view CodedRecordType(std::string_view record) {
  return record.substr(0, 4);
}

std::map<std::string, int64_t> RecordsByType(const std::string& path, RecordTypeRule typeOf) {
  Counts counts;
  // A FIFO or a device under the book's name is refused, never waited on nor read without end.
  win::FileToRead file(path);
  // Read in blocks rather than by line: a book of a hundred MB is read again here.
  constexpr size_t kBlock = size_t{1} << 20;
  std::string text;
  size_t done = 0;
  // A UTF-8 byte order mark says how the book is written, and is no part of its first record.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  for (bool first = true, more = file.IsOpen(); more; first = false) {
    const size_t kept = text.size() - done;
    text.erase(0, done);
    text.resize(kept + kBlock);
    const ssize_t read = file.Read(text.data() + kept, kBlock);
    more = read > 0;
    text.resize(kept + static_cast<size_t>(std::max<ssize_t>(read, 0)));
    done = first && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    for (size_t end; (end = text.find('\n', done)) != std::string::npos; done = end + 1)
      CountRecord(std::string_view(text).substr(done, end - done), typeOf, counts);
  }
  if (done < text.size()) CountRecord(std::string_view(text).substr(done), typeOf, counts);
  return {counts.begin(), counts.end()};
}

MessagePlace PlaceOfMessage(const std::string& text) {
  MessagePlace place{std::nullopt, PointOf(text), text};
  const auto [at, reference] = FirstLineReference(text);
  if (reference.length == 0) return place;
  place.line = reference.number;
  std::string& shown = place.shown;
  size_t end = at + reference.length;
  if (end < shown.size() && (shown[end] == ',' || shown[end] == '.' || shown[end] == ':')) ++end;
  while (end < shown.size() && shown[end] == ' ') ++end;
  // "Line No: 9 might be corrupted." reads on as "The line might be corrupted."
  const bool leads = shown.find_first_not_of(' ') == at;
  const bool goesOn = end < shown.size() && std::islower(static_cast<unsigned char>(shown[end]));
  shown.replace(at, end - at, leads && goesOn ? "The line " : "");
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return place;
}

HRESULT FieldBookRecords::CountRecords(const com::Bstr& fileName, int32_t* types) {
  if (!types) return E_POINTER;
  *types = 0;
  counted_.clear();
  if (!win::FileToRead(fileName.str()).IsOpen()) return E_FAIL;
  const std::map<std::string, int64_t> counts = RecordsByType(fileName.str(), TypeRule());
  counted_.assign(counts.begin(), counts.end());
  *types = static_cast<int32_t>(counted_.size());
  return S_OK;
}

HRESULT FieldBookRecords::RecordType(int32_t index, com::Bstr* type, int64_t* records) {
  if (!type || !records) return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= counted_.size()) return E_INVALIDARG;
  *type = com::Bstr(counted_[static_cast<size_t>(index)].first);
  *records = counted_[static_cast<size_t>(index)].second;
  return S_OK;
}

HRESULT FieldBookRecords::MessagePlace(const com::Bstr& text, int64_t* line, com::Bstr* point,
                                       com::Bstr* shown) {
  if (!line || !point || !shown) return E_POINTER;
  const converters::MessagePlace place = PlaceOfMessage(text.str());
  *line = place.line.value_or(0);
  *point = com::Bstr(place.point);
  *shown = com::Bstr(place.shown);
  return place.line || !place.point.empty() ? S_OK : S_FALSE;
}

}  // namespace survey::converters
