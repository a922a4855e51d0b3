// The connection-text parser: entries of connection strings, link and connection files.
#include <cstdint>
#include <string>

#include "ConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gdb::ConnectionEntries(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
