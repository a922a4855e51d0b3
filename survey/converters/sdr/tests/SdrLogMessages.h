// The SDR reader tests read the import log back as "level text", one entry a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "surveycore/MessageLog.h"

inline std::vector<std::string> LogMessages(surveycore::MessageLog& log) {
  std::vector<std::string> messages;
  int32_t count = 0;
  log.MessageCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::Bstr text;
    int32_t level = 0;
    log.Message(i, &text, &level);
    messages.push_back(std::to_string(level) + " " + text.str());
  }
  return messages;
}
