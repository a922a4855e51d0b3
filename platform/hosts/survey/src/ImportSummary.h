// What the summary of an import is made of: the warnings and errors of the converter's log, with
// the line and the point the converter says each names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hosts {

struct LoggedProblem {
  int32_t level = 0;            // 1 a warning, 2 and 3 errors
  std::string text;             // as the summary tells it behind its line
  std::optional<int64_t> line;  // the field file's line it names
  std::string point;            // the point it is about; "" for none
};

// Messages that differ only in their lines, the points they are about and their words with digits
// (values, numbers), told once: the first of them, the lines and the points of the first few, and
// how many there are.
struct ProblemGroup {
  LoggedProblem first;
  std::vector<int64_t> lines;  // the first kShownLines lines named, in order
  // The points of the first kShownLines messages that differ in more than their lines, in order.
  std::vector<std::string> names;
  bool moreNames = false;  // other points were left out
  bool differ = false;     // its messages differ in more than their lines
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

// A message without a closing " Error: 0x80004005": the code of a failure that says nothing more.
std::string WithoutFailureCode(std::string text);
// The longest text of a message the summary shows: one that names every point left without map
// geometry may name hundreds of thousands.
inline constexpr size_t kLongestShownText = 400;
// The message as the summary tells it: the count and kind, the lines and points of its group,
// then its text without a failure code that says nothing ("5 warnings at lines 3, 4, 5 and 2
// more: Record unknown. Type: XX"), a text longer than `longest` cut after a word, " ..." marking
// the cut.
std::string GroupText(const ProblemGroup& group, size_t longest = kLongestShownText);

}  // namespace hosts
