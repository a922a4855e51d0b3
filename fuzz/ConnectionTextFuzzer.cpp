// The connection-text parser: entries of connection strings, link and connection files, the
// ODBC text of a link, and no password entry left in a text once masked or dropped.
#include <cstdint>
#include <string>

#include "PasswordFree.h"
#include "datasource/ConnectionText.h"
#include "datasource/OdbcConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gdb::ConnectionEntries(text);
  gdb::OdbcTextOfDataLink(text);
  fuzz::RequirePasswordFree(text);
  return 0;
}
