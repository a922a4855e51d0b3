/*
 * Converts answer words to message box codes and back through one table indexed by code. Reading
 * is all or nothing: the first unknown word discards the answers already collected and leaves only
 * the error.
 */
#include "AnswersFile.h"

#include <optional>
#include <sstream>

#include "ui/MessageBox.h"
#include "win/FileToOpen.h"
#include "win/Text.h"

namespace designer {
namespace {

// The order must follow the codes from ui::vbOK (1) to ui::vbNo (7), so "Retry" gives 4; the empty
// entry only fills index 0.
const char* const kAnswerNames[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};

std::optional<int16_t> ParseAnswer(const std::string& word) {
  for (int16_t answer = ui::vbOK; answer <= ui::vbNo; ++answer) {
    if (win::EqualsNoCase(word, kAnswerNames[answer])) return answer;
  }
  return std::nullopt;
}

}  // namespace

AnswersFile ReadAnswersFile(const std::string& path) {
  AnswersFile read;
  std::string text;
  if (const std::string why = win::ReadFileToOpen(path, text); !why.empty()) {
    read.error = "cannot read the answers file " + path + ": " + why;
    return read;
  }
  std::istringstream file(text);
  std::string line;
  // Skipped lines count too, so the error names the line's real position.
  for (int64_t number = 1; std::getline(file, line); ++number) {
    // Including "\r" lets files with CRLF line ends match.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string word = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    const std::optional<int16_t> answer = ParseAnswer(word);
    if (!answer) {
      read.error = path + ":" + std::to_string(number) + ": unknown answer " + word;
      read.answers.clear();
      return read;
    }
    read.answers.push_back(*answer);
  }
  return read;
}

const char* AnswerName(int16_t answer) {
  // The range check keeps the index inside the table.
  return answer >= ui::vbOK && answer <= ui::vbNo ? kAnswerNames[answer] : "?";
}

}  // namespace designer
