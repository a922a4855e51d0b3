// Server connection texts and connection files (.sde): what reads is written back to the same
// connection, a refusal is a ComError, and no password is ever taken in.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInputFile.h"
#include "com/ComError.h"
#include "gdb/Engines.h"
#include "gdb/ServerConnection.h"

namespace {

void RequireRoundTrip(const gdb::ServerConnection& connection) {
  if (gdb::ReadServerConnection(gdb::ServerConnectionText(connection)) != connection) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gdb::EngineOf(text);
  try {
    RequireRoundTrip(gdb::ReadServerConnection(text));
  } catch (const com::ComError&) {
  }
  try {
    RequireRoundTrip(gdb::ReadServerConnectionFile(fuzz::WriteInputFile(data, size)));
  } catch (const com::ComError&) {
  }
  return 0;
}
