// The converters' record counter, by the rule of each format: a field book's lines counted by
// type. Each line with any text but blanks and control bytes counts once (a UTF-8 byte order mark
// before the first is none of its text), under a type of printable ASCII alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInputFile.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/FieldBookRecords.h"

// The counter is compiled into each converter server, and with it the survey library, whose
// messages load the server's texts: the target stands for one server, as every program that
// links the library does, however its sources were batched.
const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

bool IsBlank(char c) {
  return c == ' ' || (c >= 0 && c < 0x20) || c == 0x7f;
}

// The lines of `text` that hold more than blanks and control bytes.
int64_t LinesWithText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int64_t lines = 0;
  bool textSeen = false;
  for (const char c : text) {
    if (c == '\n') {
      lines += textSeen;
      textSeen = false;
    } else if (!IsBlank(c)) {
      textSeen = true;
    }
  }
  return lines + textSeen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInputFile(data, size);
  const int64_t lines = LinesWithText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto rule :
       {survey::converters::CommaRecordType, survey::converters::CodedRecordType}) {
    int64_t counted = 0;
    for (const auto& [type, count] : survey::converters::RecordsByType(path, rule)) {
      if (count < 1) std::abort();
      for (const char c : type)
        if (c < 0x20 || c > 0x7e) std::abort();
      counted += count;
    }
    if (counted != lines) std::abort();
  }
  return 0;
}
