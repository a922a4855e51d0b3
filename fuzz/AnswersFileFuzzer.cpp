// Plexdesk's file of message box answers: read whole or refused with a reason, never in part;
// each answer read is one of the seven a message box gives, at most one a line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "AnswersFile.h"
#include "FuzzInputFile.h"
#include "ui/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const designer::AnswersFile read = designer::ReadAnswersFile(fuzz::WriteInputFile(data, size));
  if (!read.error.empty() && !read.answers.empty()) std::abort();
  const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
  if (read.answers.size() > lines) std::abort();
  for (const int16_t answer : read.answers)
    if (answer < ui::vbOK || answer > ui::vbNo) std::abort();
  return 0;
}
