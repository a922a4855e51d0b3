#include "ImportSummary.h"

#include <cctype>
#include <fstream>
#include <regex>

#include "com/Bstr.h"
#include "surveycore/MessageLog.h"

namespace hosts {

std::map<std::string, int64_t> RecordsByType(const std::string& path) {
  std::map<std::string, int64_t> counts;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const size_t comma = line.find(',', first);
    std::string type =
        comma != std::string::npos ? line.substr(first, comma - first) : line.substr(first, 4);
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    ++counts[type];
  }
  return counts;
}

std::optional<int64_t> NamedLine(const std::string& text) {
  static const std::regex kLine(R"(Line(?: No)?: *([0-9]{1,18}))");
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
    problems.push_back({level, text.str(), NamedLine(text.str())});
  }
  return problems;
}

}  // namespace hosts
