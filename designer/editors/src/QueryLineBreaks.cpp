#include "editors/QueryLineBreaks.h"

namespace designer {

std::string FoldLineBreaks(const std::string& text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r') {
      folded += text[at];
      continue;
    }
    folded += ' ';
    // Only the LF of a pair goes with its CR: dropping any next character lost the first
    // letter of a line ended by a lone CR.
    if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return folded;
}

}  // namespace designer
