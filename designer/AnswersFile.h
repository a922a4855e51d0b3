// The file of message box answers Plexdesk takes from PLEXDESK_ANSWERS: one answer a line (OK,
// Cancel, Abort, Retry, Ignore, Yes or No, in any letter case, blanks around it), blank lines and
// lines starting with "#" left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

struct AnswersFile {
  std::vector<int16_t> answers;  // ui::vbOK ... ui::vbNo, in the file's order
  std::string error;             // why the file was refused ("" when read); no answers then
};

AnswersFile ReadAnswersFile(const std::string& path);

// The answer's word as the file writes it; "?" for a value no answer has.
const char* AnswerName(int16_t answer);

}  // namespace designer
