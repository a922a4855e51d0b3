// Link and connection files, UTF-16 with a byte order mark or UTF-8: their text and entries,
// and no password entry left in them once masked or dropped.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInputFile.h"
#include "PasswordFree.h"
#include "datasource/ConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = gdb::LinkFileText(fuzz::WriteInputFile(data, size));
  fuzz::RequirePasswordFree(text);
  return 0;
}
