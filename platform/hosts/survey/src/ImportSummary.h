// What the summary of an import is made of: the file's records counted by type, and the
// warnings and errors of the converter's log with the line each names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct IMessageLog;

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

// Messages that differ only in the line they name, told once: the first of them, the lines of
// the first few and how many there are.
struct ProblemGroup {
  LoggedProblem first;
  std::vector<int64_t> lines;  // the first kShownLines lines named, in order
  int64_t count = 0;
  static constexpr size_t kShownLines = 3;
};

// Problems grouped as they come, in the order of each group's first. Only a group's first is
// kept: a book may log hundreds of thousands of warnings that differ in more than their lines.
class ProblemGroups {
 public:
  void Add(LoggedProblem problem);
  // The problems added.
  int64_t Count() const { return count_; }
  const std::vector<ProblemGroup>& Groups() const { return groups_; }

 private:
  std::vector<ProblemGroup> groups_;
  std::unordered_multimap<size_t, size_t> byKey_;  // the groups by their key's hash
  int64_t count_ = 0;
};

// Calls `visit` with each of the log's messages of level 1 and above, in order, as
// win::EscapedText shows them.
void ForEachLoggedProblem(IMessageLog* log, const std::function<void(LoggedProblem)>& visit);
// The same messages, all at once.
std::vector<LoggedProblem> LoggedProblems(IMessageLog* log);
// The line a message names as "Line: <n>" or "Line No: <n>".
std::optional<int64_t> NamedLine(const std::string& text);

// A message without a closing " Error: 0x80004005": the code of a failure that says nothing more.
std::string WithoutFailureCode(std::string text);
// A message as the summary shows it behind the lines of its group: without the line reference
// NamedLine finds (each line is said once), nor a failure code that says nothing.
std::string TextAfterItsLines(const std::string& text);

}  // namespace hosts
