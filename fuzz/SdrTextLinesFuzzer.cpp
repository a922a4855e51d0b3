// The SDR converter's text line reader: every line of a file through the reader's buffer.
#include <cstdint>

#include "FuzzInputFile.h"
#include "survey/common/ServerModule.h"
#include "survey/sdr/SdrReader.h"
#include "survey/sdr/TextLineReader.h"

// The reader's library is Marlix's, whose support code names the server's texts.
const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  survey::sdr::TextLineReader lines;
  if (lines.Open(fuzz::WriteInputFile(data, size), 0) != S_OK) return 0;
  char line[survey::sdr::kSdrLineBuffer];
  size_t length = 0;
  while (SUCCEEDED(lines.ReadLine(line, sizeof line, &length))) {
  }
  lines.Close();
  return 0;
}
