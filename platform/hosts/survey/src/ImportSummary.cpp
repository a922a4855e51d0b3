#include "ImportSummary.h"

#include <cctype>
#include <fstream>
#include <regex>

#include "com/Bstr.h"
#include "surveycore/MessageLog.h"
#include "win/Text.h"

namespace hosts {

std::map<std::string, int64_t> RecordsByType(const std::string& path) {
  std::map<std::string, int64_t> counts;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    // A note's text is free: its type is its two dashes, whatever follows them.
    if (line.compare(first, 2, "--") == 0) {
      ++counts["--"];
      continue;
    }
    const size_t comma = line.find(',', first);
    std::string type =
        comma != std::string::npos ? line.substr(first, comma - first) : line.substr(first, 4);
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    // The summary is text: a byte that is no printable ASCII character shows as '?'.
    for (char& c : type)
      if (c < 0x20 || c > 0x7e) c = '?';
    ++counts[type];
  }
  return counts;
}

namespace {

const std::regex& LineReference() {
  static const std::regex kLine(R"(Line(?: No)?: *([0-9]{1,18}))");
  return kLine;
}

}  // namespace

std::vector<ProblemGroup> GroupedProblems(const std::vector<LoggedProblem>& problems) {
  std::vector<ProblemGroup> groups;
  std::map<std::pair<int32_t, std::string>, size_t> groupOf;
  for (const LoggedProblem& problem : problems) {
    const std::string key = std::regex_replace(problem.text, LineReference(), "Line: #");
    auto [at, made] = groupOf.try_emplace({problem.level, key}, groups.size());
    if (made) groups.push_back({problem, {}, 0});
    ProblemGroup& group = groups[at->second];
    ++group.count;
    if (problem.line && group.lines.size() < ProblemGroup::kShownLines)
      group.lines.push_back(*problem.line);
  }
  return groups;
}

std::optional<int64_t> NamedLine(const std::string& text) {
  const std::regex& kLine = LineReference();
  std::smatch match;
  if (!std::regex_search(text, match, kLine)) return std::nullopt;
  return std::stoll(match[1].str());
}

std::vector<LoggedProblem> LoggedProblems(IMessageLog* log) {
  std::vector<LoggedProblem> problems;
  int32_t count = 0;
  if (!log || FAILED(log->MessageCount(&count))) return problems;
  for (int32_t i = 0; i < count; ++i) {
    com::Bstr text;
    int32_t level = 0;
    if (FAILED(log->Message(i, &text, &level)) || level < 1) continue;
    // A converter may quote a book's bytes as they are: they are shown, not sent to the terminal.
    problems.push_back({level, win::EscapedText(text.str()), NamedLine(text.str())});
  }
  return problems;
}

}  // namespace hosts
