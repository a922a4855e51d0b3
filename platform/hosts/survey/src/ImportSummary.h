// What the summary of an import is made of: the file's records counted by type, and the
// warnings and errors of the converter's log with the line each names.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hosts {

// A record's type is the text before its first comma, or, in a line without commas, its first
// four characters (a two-digit record code and its two-letter kind); a note's is "--", and a
// byte that is no printable ASCII character shows as '?'. Blank lines count for none.
std::map<std::string, int64_t> RecordsByType(const std::string& path);

struct LoggedProblem {
  int32_t level = 0;  // 1 a warning, 2 and 3 errors
  std::string text;
  std::optional<int64_t> line;  // the field file's line the text names ("Line: 12")
};

// Messages that differ only in the lines they name and in their words with digits (the names
// of numbered points, values), told once: the first of them, the lines and the first such words
// of the first few, and how many there are.
struct ProblemGroup {
  LoggedProblem first;
  std::vector<int64_t> lines;  // the first kShownLines lines named, in order
  // Where the messages differ in more than their lines: the first word with digits of each of the
  // first kShownLines that differ so (mostly the point or station each names), in order.
  std::vector<std::string> names;
  bool moreNames = false;  // other such words were left out
  int64_t count = 0;
  static constexpr size_t kShownLines = 3;
};

// Problems grouped as they come, in the order of each group's first. Only a group's first is
// kept, and at most kMostGroups groups: a book may log hundreds of thousands of warnings. A
// problem that would make a group beyond them is only counted.
class ProblemGroups {
 public:
  void Add(LoggedProblem problem);
  // The problems added.
  int64_t Count() const { return count_; }
  const std::vector<ProblemGroup>& Groups() const { return groups_; }
  // The problems counted in no group.
  int64_t Ungrouped() const { return ungrouped_; }
  static constexpr size_t kMostGroups = 1000;

 private:
  std::vector<ProblemGroup> groups_;
  std::unordered_multimap<size_t, size_t> byKey_;  // the groups by their key's hash
  int64_t count_ = 0;
  int64_t ungrouped_ = 0;
};

// The line a message names as "Line: <n>" or "Line No: <n>".
std::optional<int64_t> NamedLine(const std::string& text);

// A message without a closing " Error: 0x80004005": the code of a failure that says nothing more.
std::string WithoutFailureCode(std::string text);
// The longest text of a message the summary shows: one that names every point left without map
// geometry may name hundreds of thousands.
inline constexpr size_t kLongestShownText = 400;
// The message as the summary tells it: the count and kind, the lines and names of its group,
// then its text ("5 warnings at lines 3, 4, 5 and 2 more: Record unknown. Type: XX"), a text
// longer than `longest` cut after a word, " ..." marking the cut.
std::string GroupText(const ProblemGroup& group, size_t longest = kLongestShownText);
// A message as the summary shows it behind the lines of its group: without the line reference
// NamedLine finds (each line is said once), nor a failure code that says nothing.
std::string TextAfterItsLines(const std::string& text);

}  // namespace hosts
